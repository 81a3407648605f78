/*
 * Reads the first worksheet of an .xlsx file into a SheetData grid, and writes a SheetData grid
 * back out as a one-sheet workbook. Reading opens the zip through zipLibrary() and finds the first
 * sheet through workbook.xml and its relationships. It loads shared strings and cell styles first,
 * then walks the sheet XML once, turning each cell's raw text into a typed QVariant chosen by its
 * type attribute and by its style's number format kind. Writing goes through xlsxLibrary() to a
 * hidden temporary file in the target folder, making one format per kind and weight, and renames
 * that file over the target only after the workbook closes without error. Failures at either end
 * are thrown as Error, with a Portuguese message naming the file.
 */
#include "platform/report/XlsxSheet.h"
#include "platform/Error.h"
#include "platform/report/LateXlsx.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Message for read failures: the file name without its folder, then the reason on the next line.
QString cannotRead(const QString &fileName, const QString &why)
{
    return QStringLiteral("Não foi possível ler a planilha \"%1\".\r%2").arg(QFileInfo(fileName).fileName(), why);
}

QString cannotWrite(const QString &fileName, const QString &why)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(QFileInfo(fileName).fileName(), why);
}

// Owns an open zip handle; the destructor discards it, so every path out of read, a throw
// included, closes the archive without writing to it.
struct Archive
{
    zip_t *z = nullptr;
    ~Archive()
    {
        if (z)
            zipLibrary().zip_discard(z);
    }
    // An empty array when the entry is missing.
    QByteArray entry(const QString &name) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zipLibrary().zip_stat_init(&st);
        // The size comes from zip_stat, and without a known size nothing is read.
        if (zipLibrary().zip_stat(z, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return {};
        zip_file_t *f = zipLibrary().zip_fopen(z, n.constData(), 0);
        if (!f)
            return {};
        // The buffer is sized from the stat result; a shorter read shrinks it to the bytes
        // actually got, and a failed read yields an empty array.
        QByteArray out(qsizetype(st.size), '\0');
        const zip_int64_t got = zipLibrary().zip_fread(f, out.data(), st.size);
        zipLibrary().zip_fclose(f);
        if (got < 0)
            return {};
        out.resize(qsizetype(got));
        return out;
    }
};

// Kind of a number format code: money, date, time, date and time, number with places, or general.
SheetCell::Format formatOfCode(const QString &code)
{
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return SheetCell::Format::General;
    // Any dollar sign counts as money before the code is scanned further, so "$#,##0.00" is
    // Currency even though it also holds digits.
    if (code.contains(QLatin1String("R$")) || code.contains('$'))
        return SheetCell::Format::Currency;
    // Quoted literals, escaped characters and bracketed parts say nothing of the kind.
    QString plain;
    bool quoted = false;
    int bracket = 0;
    // Example: "[Red]#,##0.00" loses its bracketed part, so the d in Red does not make it a Date,
    // and it reads as Number. In "0.00\"h\"" the quoted h is dropped, leaving "0.00", so it is not
    // taken for a Time.
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '"') { quoted = !quoted; continue; }
        if (quoted) continue;
        if (c == '\\') { ++i; continue; }
        if (c == '[') { ++bracket; continue; }
        if (c == ']') { bracket = std::max(0, bracket - 1); continue; }
        if (bracket == 0)
            plain += c.toLower();
    }
    // An m counts on neither side because it means months in dates and minutes in times; a code
    // with only m, like "mm", falls through to General unless it holds 0 or #.
    const bool date = plain.contains('y') || plain.contains('d');
    const bool time = plain.contains('h') || plain.contains('s');
    if (date && time)
        return SheetCell::Format::DateTime;
    if (date)
        return SheetCell::Format::Date;
    if (time)
        return SheetCell::Format::Time;
    if (plain.contains('0') || plain.contains('#'))
        return SheetCell::Format::Number;
    return SheetCell::Format::General;
}

// Built-in number format ids, used when styles.xml declares no numFmt with that id; any id not
// listed here reads as General.
SheetCell::Format formatOfBuiltIn(int id)
{
    if (id >= 14 && id <= 17)
        return SheetCell::Format::Date;
    if (id == 22)
        return SheetCell::Format::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return SheetCell::Format::Time;
    if (id >= 5 && id <= 8)
        return SheetCell::Format::Currency;
    if (id == 2 || id == 4 || id == 10 || id == 11 || (id >= 37 && id <= 44))
        return SheetCell::Format::Number;
    return SheetCell::Format::General;
}

// What read needs from one cellXfs entry: the kind of its number format and whether its font is
// bold.
struct Style
{
    SheetCell::Format format = SheetCell::Format::General;
    bool bold = false;
};

// Relies on the file's element order: numFmt codes and fonts must come before cellXfs, since each
// xf is resolved as soon as it is met. xf elements outside cellXfs, such as those in cellStyleXfs,
// and font elements outside fonts are ignored, because section is None there.
QVector<Style> readStyles(const QByteArray &xml)
{
    QHash<int, QString> codes;
    QVector<bool> fontBold;
    QVector<Style> styles;
    QXmlStreamReader r(xml);
    enum { None, Fonts, CellXfs } section = None;
    bool inFont = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("numFmt"))
                codes.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                             r.attributes().value(QLatin1String("formatCode")).toString());
            else if (name == QLatin1String("fonts"))
                section = Fonts;
            else if (name == QLatin1String("cellXfs"))
                section = CellXfs;
            else if (name == QLatin1String("font") && section == Fonts) {
                inFont = true;
                fontBold.append(false);
            } else if (name == QLatin1String("b") && inFont) {
                const QString val = r.attributes().value(QLatin1String("val")).toString();
                // A b element with no val means bold; val "0" or "false" leaves the font not bold.
                fontBold.last() = val.isEmpty() || val == QLatin1String("1") || val == QLatin1String("true");
            } else if (name == QLatin1String("xf") && section == CellXfs) {
                Style s;
                const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
                // A custom code with the same id wins over the built-in meaning.
                s.format = codes.contains(id) ? formatOfCode(codes.value(id)) : formatOfBuiltIn(id);
                const int font = r.attributes().value(QLatin1String("fontId")).toInt();
                // A fontId out of range gives a non-bold style rather than failing.
                s.bold = font >= 0 && font < fontBold.size() && fontBold[font];
                styles.append(s);
            }
        } else if (r.isEndElement()) {
            const auto name = r.name();
            if (name == QLatin1String("font"))
                inFont = false;
            else if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs"))
                section = None;
        }
    }
    // Indexed by a cell's s attribute, so the order is the order of xf elements within cellXfs.
    return styles;
}

// Yields one string per si element, in order, since cells refer to them by index. Rich text splits
// an item into runs, each with its own t, so the runs' texts are joined; a t inside rPh holds a
// phonetic reading and is skipped.
QStringList readSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false, inPhonetic = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (r.name() == QLatin1String("rPh")) {
                inPhonetic = true;
            } else if (r.name() == QLatin1String("t") && inItem && !inPhonetic) {
                current += r.readElementText();
            }
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("si")) {
                strings.append(current);
                inItem = false;
            } else if (r.name() == QLatin1String("rPh")) {
                inPhonetic = false;
            }
        }
    }
    return strings;
}

// "xl/worksheets/sheet1.xml" or wherever the workbook's first sheet lives.
QString firstSheetPath(const Archive &a)
{
    // The id of the first sheet element's relationship; the attribute is matched by its local
    // name, so the namespace prefix does not matter.
    QString id;
    {
        QXmlStreamReader r(a.entry(QStringLiteral("xl/workbook.xml")));
        while (!r.atEnd() && id.isEmpty()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute &attr : r.attributes())
                    if (attr.name() == QLatin1String("id"))
                        id = attr.value().toString();
        }
    }
    if (!id.isEmpty()) {
        QXmlStreamReader r(a.entry(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("Relationship")
                && r.attributes().value(QLatin1String("Id")) == id) {
                QString target = r.attributes().value(QLatin1String("Target")).toString();
                // An absolute target is rooted at the top of the archive; a relative one is
                // resolved against xl/, with cleanPath folding any "../".
                if (target.startsWith('/'))
                    return target.mid(1);
                return QDir::cleanPath(QStringLiteral("xl/") + target);
            }
        }
    }
    // Used when workbook.xml or its relationships are missing or do not name the sheet.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// "B12" as 0-based row and column.
bool parseReference(QStringView ref, int &row, int &column)
{
    // Letters are read as base 26 with A=1: "B12" gives c=2 and r=12, so row 11, column 1; "AA3"
    // gives c=1*26+1=27, so column 26.
    int i = 0, c = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    // No letters, or no digits after them, is not a reference.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

// Day zero of serial dates: serial 2 becomes 1900-01-01 here.
const QDate SerialZero(1899, 12, 30);

// Converts a cell's raw number text by its style's kind; for the date and number kinds, text that
// does not parse is returned unchanged as a string.
QVariant numberValue(const QString &text, SheetCell::Format format)
{
    switch (format) {
    case SheetCell::Format::Date:
    case SheetCell::Format::DateTime:
    case SheetCell::Format::Time: {
        bool ok = false;
        const double serial = text.toDouble(&ok);
        if (!ok)
            return text;
        // The whole part counts days and the fraction is a share of a day in ms: 45000.75 gives
        // 45000 days after day zero and 64800000 ms, which is 18:00:00.
        const double days = std::floor(serial);
        const qint64 ms = qint64(std::llround((serial - days) * 86400000.0));
        const QDate date = SerialZero.addDays(qint64(days));
        // A fraction that rounds up to a full day, such as 0.9999999999, is held at 23:59:59.999,
        // so the time never wraps to midnight of the same date.
        const QTime time = QTime(0, 0).addMSecs(int(std::min<qint64>(ms, 86399999)));
        if (format == SheetCell::Format::Date)
            return date;
        if (format == SheetCell::Format::Time)
            return time;
        return QDateTime(date, time);
    }
    case SheetCell::Format::Number:
    case SheetCell::Format::Currency:
        if (auto d = Decimal::parse(text))
            return QVariant::fromValue(*d);
        return text;
    case SheetCell::Format::General: {
        bool ok = false;
        // Integers are tried first, so "42" stays an exact integer; text with an exponent skips
        // Decimal and becomes a double.
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        // Written numbers come as their shortest decimal text ("1234.5", "1E-3"); only what four places
        // hold exactly stays exact.
        if (!text.contains('E', Qt::CaseInsensitive))
            if (auto d = Decimal::parse(text))
                return QVariant::fromValue(*d);
        return text.toDouble();
    }
    }
    return text;
}

} // namespace

// Display text in Brazilian style: comma decimals and day-first dates.
QString SheetCell::text() const
{
    if (isEmpty())
        return {};
    // Decimal is checked by user type before the switch, since it is not a built-in type id.
    if (value.userType() == qMetaTypeId<Decimal>()) {
        const Decimal d = value.value<Decimal>();
        if (format == Format::Currency)
            return d.toCurrencyString();
        if (format == Format::Number)
            return d.toLocaleString(2);
        QString s = d.toString();
        return s.replace('.', ',');
    }
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    // Up to 15 significant digits with a comma: 0.001 gives "0,001".
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15).replace('.', ',');
    default: return value.toString();
    }
}

// Widths may cover more columns than any row holds, and rows differ in length, so the largest of
// all wins.
int SheetData::columnCount() const
{
    int n = int(columnWidths.size());
    for (const auto &r : rows)
        n = std::max(n, int(r.size()));
    return n;
}

const SheetCell *SheetData::cell(int row, int column) const
{
    // Null for any position beyond what was stored, short rows included.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return nullptr;
    return &rows[row][column];
}

// Grows the rows and the target row as needed, so cells can be set in any order; the rows in
// between stay empty.
SheetCell &SheetData::cellRef(int row, int column)
{
    if (rows.size() <= row)
        rows.resize(row + 1);
    if (rows[row].size() <= column)
        rows[row].resize(column + 1);
    return rows[row][column];
}

SheetData XlsxSheet::read(const QString &fileName)
{
    Archive a;
    int err = 0;
    // Opened read-only; from here the Archive owns the handle.
    a.z = zipLibrary().zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &err);
    if (!a.z) {
        // Turns libzip's error code into its message text.
        zip_error_t e;
        zipLibrary().zip_error_init_with_code(&e, err);
        const QString why = QString::fromUtf8(zipLibrary().zip_error_strerror(&e));
        zipLibrary().zip_error_fini(&e);
        throw Error(cannotRead(fileName, why));
    }
    const QByteArray sheetXml = a.entry(firstSheetPath(a));
    if (sheetXml.isEmpty())
        throw Error(cannotRead(fileName, QStringLiteral("O arquivo não contém uma planilha.")));
    // Both parts are optional: a missing entry yields an empty array, and so no shared strings or
    // no styles.
    const QStringList shared = readSharedStrings(a.entry(QStringLiteral("xl/sharedStrings.xml")));
    const QVector<Style> styles = readStyles(a.entry(QStringLiteral("xl/styles.xml")));

    SheetData sheet;
    QXmlStreamReader r(sheetXml);
    // Position of the last cell seen; a row or cell without an r attribute continues from here.
    int row = -1, column = -1;
    QString type, valueText, inlineText;
    int styleIndex = 0;
    bool inCell = false, haveValue = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("col")) {
                const int min = r.attributes().value(QLatin1String("min")).toInt();
                // Column ranges are capped at 1024; a missing min reads as 0, but the loop needs c
                // >= 1, so the range then sets nothing.
                const int max = std::min(r.attributes().value(QLatin1String("max")).toInt(), 1024);
                const double width = r.attributes().value(QLatin1String("width")).toDouble();
                for (int c = min; c >= 1 && c <= max; ++c) {
                    if (sheet.columnWidths.size() < c)
                        sheet.columnWidths.resize(c);
                    sheet.columnWidths[c - 1] = width;
                }
            } else if (name == QLatin1String("row")) {
                const int number = r.attributes().value(QLatin1String("r")).toInt();
                // Without a row number the row follows the previous one; the column restarts, so
                // the first unreferenced cell lands in column 0.
                row = number > 0 ? number - 1 : row + 1;
                column = -1;
            } else if (name == QLatin1String("c")) {
                inCell = true;
                haveValue = false;
                valueText.clear();
                inlineText.clear();
                type = r.attributes().value(QLatin1String("t")).toString();
                styleIndex = r.attributes().value(QLatin1String("s")).toInt();
                // By default the cell takes the next column on the current row; a valid r
                // overrides both, and a malformed one aborts the read.
                int rr = row, cc = column + 1;
                const QStringView ref = r.attributes().value(QLatin1String("r"));
                if (!ref.isEmpty() && !parseReference(ref, rr, cc))
                    throw Error(cannotRead(fileName, QStringLiteral("Referência de célula inválida.")));
                // A cell met before any row element has row -1, so it is put on row 0.
                row = std::max(rr, 0);
                column = cc;
            } else if (name == QLatin1String("v") && inCell) {
                valueText = r.readElementText();
                haveValue = true;
            } else if (name == QLatin1String("t") && inCell) {
                inlineText += r.readElementText();
                haveValue = true;
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("c") && inCell) {
            inCell = false;
            // A style index out of range falls back to General and not bold.
            const Style style = styleIndex >= 0 && styleIndex < styles.size() ? styles[styleIndex] : Style();
            SheetCell cell;
            cell.bold = style.bold;
            cell.format = style.format;
            if (haveValue) {
                if (type == QLatin1String("s")) {
                    // Index into the shared strings; an out-of-range index gives an empty string
                    // from QStringList::value.
                    cell.value = shared.value(valueText.toInt());
                    cell.format = SheetCell::Format::General;
                } else if (type == QLatin1String("inlineStr")) {
                    cell.value = inlineText;
                    cell.format = SheetCell::Format::General;
                } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                    cell.value = valueText;
                    cell.format = SheetCell::Format::General;
                } else if (type == QLatin1String("b")) {
                    // Booleans become these words as text, not bool values.
                    cell.value = valueText == QLatin1String("1") ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
                    cell.format = SheetCell::Format::General;
                } else {
                    // Any other type, none included, is numeric text read by its style's kind.
                    cell.value = numberValue(valueText, style.format);
                }
            }
            // Cells with no value are kept only when bold, so a bold blank survives a trip through
            // write and back.
            if (!cell.isEmpty() || cell.bold)
                sheet.cellRef(row, column) = cell;
        }
    }
    // hasError covers malformed XML, which ends the loop early through atEnd.
    if (r.hasError())
        throw Error(cannotRead(fileName, r.errorString()));
    return sheet;
}

void XlsxSheet::write(const SheetData &sheet, const QString &fileName, const QString &sheetName)
{
    const QFileInfo target(fileName);
    if (!QFileInfo(target.absolutePath()).isDir())
        throw Error(cannotWrite(fileName, QStringLiteral("A pasta \"%1\" não existe.").arg(target.absolutePath())));
    // The temporary name lives in the same folder, hidden by a leading dot and made unique with
    // eight hex characters of a fresh UUID, so the final rename stays within one folder.
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName() + '.'
                         + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".tmp");
    const XlsxLibrary &xl = xlsxLibrary();
    lxw_workbook *book = xl.workbook_new(QFile::encodeName(temp).constData());
    if (!book)
        throw Error(cannotWrite(fileName, QStringLiteral("A planilha não pôde ser criada.")));
    // Sheet names longer than 31 characters, the workbook limit, are cut.
    lxw_worksheet *ws = xl.workbook_add_worksheet(book, sheetName.left(31).toUtf8().constData());

    // One format per kind and weight, made as the cells ask for them.
    QHash<int, lxw_format *> formats;
    auto formatFor = [&](SheetCell::Format kind, bool bold) -> lxw_format * {
        // Each kind has two keys: a bold Date is int(Date)*2+1. Plain General gets no format at
        // all and uses the sheet default.
        const int key = int(kind) * 2 + (bold ? 1 : 0);
        if (kind == SheetCell::Format::General && !bold)
            return nullptr;
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = xl.workbook_add_format(book);
        if (bold)
            xl.format_set_bold(f);
        switch (kind) {
        case SheetCell::Format::Number: xl.format_set_num_format(f, "#,##0.00"); break;
        case SheetCell::Format::Currency: xl.format_set_num_format(f, "\"R$\" #,##0.00"); break;
        case SheetCell::Format::Date: xl.format_set_num_format(f, "dd/mm/yyyy"); break;
        case SheetCell::Format::DateTime: xl.format_set_num_format(f, "dd/mm/yyyy hh:mm:ss"); break;
        case SheetCell::Format::Time: xl.format_set_num_format(f, "hh:mm:ss"); break;
        case SheetCell::Format::General: break;
        }
        formats.insert(key, f);
        return f;
    };

    // Only positive widths are set; other columns keep the default width.
    for (int c = 0; c < sheet.columnWidths.size(); ++c)
        if (sheet.columnWidths[c] > 0)
            xl.worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.columnWidths[c], nullptr);
    for (int r = 0; r < sheet.rows.size(); ++r) {
        for (int c = 0; c < sheet.rows[r].size(); ++c) {
            const SheetCell &cell = sheet.rows[r][c];
            const auto row = lxw_row_t(r);
            const auto col = lxw_col_t(c);
            if (cell.isEmpty()) {
                // A blank is written only when bold, matching what read keeps.
                if (cell.bold)
                    xl.worksheet_write_blank(ws, row, col, formatFor(cell.format, true));
                continue;
            }
            const QVariant &v = cell.value;
            if (v.userType() == qMetaTypeId<Decimal>()) {
                // A Decimal goes out as a double, and the cell's own kind chooses its number
                // format.
                xl.worksheet_write_number(ws, row, col, v.value<Decimal>().toDouble(), formatFor(cell.format, cell.bold));
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::LongLong: case QMetaType::Int: case QMetaType::Double:
                xl.worksheet_write_number(ws, row, col, v.toDouble(), formatFor(cell.format, cell.bold));
                break;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                // Dates, times and date-times take the format that matches their value type,
                // whatever kind the cell carries.
                xl.worksheet_write_datetime(ws, row, col, &dt, formatFor(SheetCell::Format::Date, cell.bold));
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime t = v.toDateTime();
                lxw_datetime dt{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                                t.time().second() + t.time().msec() / 1000.0};
                xl.worksheet_write_datetime(ws, row, col, &dt, formatFor(SheetCell::Format::DateTime, cell.bold));
                break;
            }
            case QMetaType::QTime: {
                const QTime t = v.toTime();
                // The date parts are left at zero, so only the time of day is given.
                lxw_datetime dt{0, 0, 0, t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                xl.worksheet_write_datetime(ws, row, col, &dt, formatFor(SheetCell::Format::Time, cell.bold));
                break;
            }
            default:
                // Text longer than 32767 characters, the cell limit, is cut before it is written.
                xl.worksheet_write_string(ws, row, col, v.toString().left(32767).toUtf8().constData(),
                                       formatFor(SheetCell::Format::General, cell.bold));
            }
        }
    }
    // errno is cleared before the close and read right after it, so the reason reported comes from
    // writing this file and not from an older failure.
    errno = 0;
    const lxw_error result = xl.workbook_close(book);
    const int error = errno;
    if (result != LXW_NO_ERROR) {
        // The partial temporary file is removed, and the target stays untouched because only the
        // rename would replace it.
        QFile::remove(temp);
        throw Error(cannotWrite(fileName, xlsxFailure(result, error)));
    }
    // rename() replaces the earlier file in one step, so it is never lost half-way.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(fileName).constData()) != 0) {
        QFile::remove(temp);
        throw Error(cannotWrite(fileName, QStringLiteral("O arquivo existente não pôde ser substituído.")));
    }
}
