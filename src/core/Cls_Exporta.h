#pragma once
// The exporter of the grid export popup: asks for the file name in a save dialog, writes the grid, pivot or
// sheet in the chosen format and offers to open the file.
#include "platform/report/GridExport.h"

#include <QString>
#include <QStringList>
#include <array>

enum TSupportedExportType { exHTML, exXML, exExcel97, exExcel, exPDF, exText };

// Indexed by TSupportedExportType.
extern const std::array<QString, 6> Extensoes;
extern const std::array<QString, 6> Filtros; // "description|pattern", as the save dialogs take them

// What the save dialog is asked with (kept for the caller to see).
struct TSaveDialog
{
    QString Title;
    QString InitialDir;
    QString FileName;
    QString Filter;
};

// What an export writes (TExporta::Exportar's Tipo, the frame's ExpTipo).
namespace ExportSource {
constexpr int Grid = 0;  // a list grid
constexpr int Pivot = 1; // a pivot grid
constexpr int Sheet = 2; // a spreadsheet
} // namespace ExportSource

class TExporta
{
public:
    TExporta();

    QString TituloDlg() const { return V_TituloDlg; }
    void setTituloDlg(const QString &v) { V_TituloDlg = v; }
    QString DiretorioDlg() const { return V_DiretorioDlg; }
    void setDiretorioDlg(const QString &v) { V_DiretorioDlg = v; }
    QString FileNameDlg() const { return V_FileNameDlg; }
    void setFileNameDlg(const QString &v) { V_FileNameDlg = v; }
    const GridSource &GRD_Exportar() const { return V_GRD_Exportar; }
    void setGRD_Exportar(const GridSource &v) { V_GRD_Exportar = v; }
    const GridSource &PVT_Exportar() const { return V_PVT_Exportar; }
    void setPVT_Exportar(const GridSource &v) { V_PVT_Exportar = v; }
    SelfSavingSheet *PLAN_Exportar() const { return V_PLAN_Exportar; }
    void setPLAN_Exportar(SelfSavingSheet *v) { V_PLAN_Exportar = v; }
    // The PDF layout of the grid's report link.
    const GridPrintLink &LinkPDF() const { return V_LinkPDF; }
    void setLinkPDF(const GridPrintLink &v) { V_LinkPDF = v; }
    const TSaveDialog &SvDialogo() const { return V_SvDialogo; }

    // Asks for the file, writes it (Tipo 0 grid, 1 pivot, 2 sheet) and offers to open it. Returns the file
    // written, empty when the dialog was cancelled; a failure to write throws Error and asks nothing.
    QString Exportar(TSupportedExportType AExportType, int Tipo);

    // The folder the save dialog starts in: the one given when it can be written to, else the user's documents.
    static QString pastaInicial(const QString &pasta);

private:
    TSaveDialog V_SvDialogo;
    QString V_TituloDlg, V_DiretorioDlg, V_FileNameDlg;
    GridSource V_GRD_Exportar, V_PVT_Exportar;
    SelfSavingSheet *V_PLAN_Exportar = nullptr;
    GridPrintLink V_LinkPDF;
};
