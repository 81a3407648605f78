/*
 * Writes a grid, pivot grid or spreadsheet to a file the user picks. Exportar fills the kept
 * dialog description from the title, folder and base name set on the object. It asks for a path
 * through the save dialog, then hands the data to the matching GridExport writer or to the sheet's
 * own saver while a busy cursor shows, and finally offers to open the file. The extension and
 * filter tables are indexed by the export type enum, so their order must follow it.
 */
#include "core/Cls_Exporta.h"
#include "core/Funcoes.h"
#include "platform/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

const std::array<QString, 6> Extensoes = {
    QStringLiteral("html"), QStringLiteral("xml"), QStringLiteral("xls"),
    QStringLiteral("xlsx"), QStringLiteral("pdf"), QStringLiteral("txt")};

const std::array<QString, 6> Filtros = {
    QStringLiteral("Arquivos HTML (*.html)|*.html"),
    QStringLiteral("Arquivos XML (*.xml)|*.xml"),
    QStringLiteral("Microsoft Excel 97-2003 (*.xls)|*.xls"),
    QStringLiteral("Microsoft Excel 2007 ou superior (*.xlsx)|*.xlsx"),
    QStringLiteral("Documentos PDF (*.pdf)|*.pdf"),
    QStringLiteral("Arquivos Texto (*.txt)|*.txt")};

TExporta::TExporta() = default;

// Falls back in order: the given folder when it is a writable directory, then the documents
// location when it exists as a directory, then the home folder. For example, an empty pasta goes
// straight to the documents check.
QString TExporta::pastaInicial(const QString &pasta)
{
    const QFileInfo info(pasta);
    if (!pasta.isEmpty() && info.isDir() && info.isWritable())
        return QDir::cleanPath(info.absoluteFilePath());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString TExporta::Exportar(TSupportedExportType AExportType, int Tipo)
{
    const QString ext = Extensoes[AExportType];
    V_SvDialogo.Title = V_TituloDlg;
    V_SvDialogo.InitialDir = pastaInicial(V_DiretorioDlg);
    // The suggested name gets the chosen type's extension; for example, base name "Vendas" with
    // exXML gives "Vendas.xml".
    V_SvDialogo.FileName = V_FileNameDlg + '.' + ext;
    V_SvDialogo.Filter = Filtros[AExportType];

    // Only the description before '|' is passed as the filter, for example "Documentos PDF
    // (*.pdf)".
    QString file = DialogLayer::instance().saveFileName(V_SvDialogo.Title, V_SvDialogo.InitialDir + '/' + V_SvDialogo.FileName,
                                                        V_SvDialogo.Filter.section('|', 0, 0));
    if (file.isEmpty())
        return {};
    // A name typed without a suffix gets the type's extension, while a name with some other suffix
    // is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += '.' + ext;

    // The busy cursor lives in an optional so that it can be dropped before the open question; on
    // a throw it goes away with the stack frame.
    std::optional<BusyCursor> espera(std::in_place);
    if (Tipo == ExportSource::Sheet) {
        if (!V_PLAN_Exportar)
            throw Error(QStringLiteral("Não há planilha para exportar."));
        // The sheet picks its format from the extension; only PDF goes through its print link.
        if (AExportType == exPDF) {
            GridPrintLink link = V_LinkPDF;
            link.sheetHeadings = true;
            GridExport::toPdf(V_PLAN_Exportar->gridSource(), file, link);
        } else {
            V_PLAN_Exportar->saveToFile(file);
        }
    } else {
        // Any Tipo other than Sheet or Pivot reads the list grid.
        const GridSource &grid = Tipo == ExportSource::Pivot ? V_PVT_Exportar : V_GRD_Exportar;
        if (grid.isNull())
            throw Error(QStringLiteral("Não há grade para exportar."));
        switch (AExportType) {
        case exHTML:
            // The HTML title is the report link's caption, or the dialog title when that caption
            // is empty.
            GridExport::toHtml(grid, file, V_LinkPDF.documentCaption.isEmpty() ? V_TituloDlg : V_LinkPDF.documentCaption);
            break;
        case exXML: // the Excel 2003 XML spreadsheet is the grid's XML form
        case exExcel97: GridExport::toXls(grid, file); break;
        case exExcel: GridExport::toXlsx(grid, file); break;
        case exPDF: GridExport::toPdf(grid, file, V_LinkPDF); break;
        case exText: GridExport::toText(grid, file); break;
        }
    }

    // Reset before asking, so the question is not shown under a busy cursor.
    espera.reset();
    if (Dialogs::confirm(QStringLiteral("Abrir Arquivo:|"), QStringLiteral("Deseja Abrir o Arquivo %1?").arg(QDir::toNativeSeparators(file)), true))
        AbreArquivoSalvo(file);
    return file;
}
