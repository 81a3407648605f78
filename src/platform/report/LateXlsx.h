/*
 * Two tables of function pointers, one per library, are each filled once on first use through
 * LateLibrary's bind calls and kept in a function-local static. xlsxLibrary and zipLibrary never
 * retry a load: a failure is remembered as the table's error text and turned into an Error on
 * every later call, so each caller must expect a throw before it uses any pointer. xlsxFailure
 * turns the result of workbook_close, plus the errno read right after it, into a message for the
 * user.
 */
#pragma once
// libxlsxwriter and libzip, opened on the first spreadsheet written or read (see LateLibrary): linked, they
// and their own libraries would load at every start of the program.
#include "platform/Error.h"
#include "platform/os/FileSwap.h"
#include "platform/os/LateLibrary.h"

#include <cerrno>

#include <xlsxwriter.h>
#include <zip.h>

// Each pointer has the exact type of the library function of the same name through decltype, so
// calls through it are checked against the header's signatures; error is set only when lib.ok()
// failed.
struct XlsxLibrary
{
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_bg_color) format_set_bg_color = nullptr;
    decltype(&::format_set_border) format_set_border = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    QString error;
};

// Why workbook_close failed, for the user: its zip errors leave the system's error number behind
// (`error`, errno read right after the call, cleared before it).
inline QString xlsxFailure(lxw_error result, int error)
{
    // System errors are checked before the library's code, since a full disk or a denied directory
    // explains a failed zip better than a result number; only these seven get FileSwap's wording,
    // and any other errno falls through.
    for (int known : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, ENOENT, ENOTDIR})
        if (error == known)
            return FileSwap::reason(error);
    if (result == LXW_ERROR_MEMORY_MALLOC_FAILED)
        return QStringLiteral("Memória insuficiente para gravar a planilha.");
    // Any other failure is reported by its numeric code, e.g. a result of 3 gives "erro 3".
    return QStringLiteral("A planilha não pôde ser gravada por completo (erro %1 da biblioteca de planilhas).").arg(int(result));
}

// The spreadsheet writer; throws when the library cannot be opened.
inline const XlsxLibrary &xlsxLibrary()
{
    // The lambda runs once, under the language's rules for static locals; its outcome, success or
    // failure, lasts for the life of the program, so a library missing at the first export is
    // never looked for again.
    static const XlsxLibrary x = [] {
        XlsxLibrary r;
        LateLibrary lib(QStringLiteral("xlsxwriter"), 4);
        // All binds are attempted and ok() is checked once after the last of them.
        lib.bind(r.workbook_new, "workbook_new");
        lib.bind(r.workbook_new_opt, "workbook_new_opt");
        lib.bind(r.workbook_add_worksheet, "workbook_add_worksheet");
        lib.bind(r.workbook_add_format, "workbook_add_format");
        lib.bind(r.workbook_close, "workbook_close");
        lib.bind(r.format_set_bold, "format_set_bold");
        lib.bind(r.format_set_bg_color, "format_set_bg_color");
        lib.bind(r.format_set_border, "format_set_border");
        lib.bind(r.format_set_num_format, "format_set_num_format");
        lib.bind(r.worksheet_freeze_panes, "worksheet_freeze_panes");
        lib.bind(r.worksheet_set_column, "worksheet_set_column");
        lib.bind(r.worksheet_write_string, "worksheet_write_string");
        lib.bind(r.worksheet_write_number, "worksheet_write_number");
        lib.bind(r.worksheet_write_datetime, "worksheet_write_datetime");
        lib.bind(r.worksheet_write_blank, "worksheet_write_blank");
        lib.bind(r.lxw_strerror, "lxw_strerror");
        if (!lib.ok())
            r.error = lib.errorString();
        return r;
    }();
    // The check runs on every call, not just the first, so each later export throws the same
    // message instead of calling through null pointers; "\r" puts the loader's detail after the
    // user text.
    if (!x.error.isEmpty())
        throw Error(QStringLiteral("A biblioteca de planilhas não pôde ser carregada.\r") + x.error);
    return x;
}

// Same scheme as XlsxLibrary for the reading side: opening, stating, reading and closing archive
// members, plus the calls that turn a libzip code into text.
struct ZipLibrary
{
    decltype(&::zip_open) zip_open = nullptr;
    decltype(&::zip_discard) zip_discard = nullptr;
    decltype(&::zip_stat_init) zip_stat_init = nullptr;
    decltype(&::zip_stat) zip_stat = nullptr;
    decltype(&::zip_fopen) zip_fopen = nullptr;
    decltype(&::zip_fread) zip_fread = nullptr;
    decltype(&::zip_fclose) zip_fclose = nullptr;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code = nullptr;
    decltype(&::zip_error_strerror) zip_error_strerror = nullptr;
    decltype(&::zip_error_fini) zip_error_fini = nullptr;
    QString error;
};

// The archive reader behind spreadsheets read back; throws when the library cannot be opened.
inline const ZipLibrary &zipLibrary()
{
    // Cached separately from the spreadsheet writer's table, so loading one library never loads
    // the other.
    static const ZipLibrary z = [] {
        ZipLibrary r;
        LateLibrary lib(QStringLiteral("zip"), 4);
        lib.bind(r.zip_open, "zip_open");
        lib.bind(r.zip_discard, "zip_discard");
        lib.bind(r.zip_stat_init, "zip_stat_init");
        lib.bind(r.zip_stat, "zip_stat");
        lib.bind(r.zip_fopen, "zip_fopen");
        lib.bind(r.zip_fread, "zip_fread");
        lib.bind(r.zip_fclose, "zip_fclose");
        lib.bind(r.zip_error_init_with_code, "zip_error_init_with_code");
        lib.bind(r.zip_error_strerror, "zip_error_strerror");
        lib.bind(r.zip_error_fini, "zip_error_fini");
        if (!lib.ok())
            r.error = lib.errorString();
        return r;
    }();
    if (!z.error.isEmpty())
        throw Error(QStringLiteral("A biblioteca de arquivos compactados não pôde ser carregada.\r") + z.error);
    return z;
}
