#pragma once
// The grid export popup: a small frame shown in a callout under a screen's export button, with the
// formats to choose from; "Exportar" writes the list grid, pivot or sheet through TExporta.
#include "core/Cls_Exporta.h"

#include <QFrame>
#include <QPointer>

class Callout;
struct ExportRequest;
class QButtonGroup;
class QGroupBox;
class QToolButton;

class TFrma_Exporta : public QFrame
{
    Q_OBJECT
public:
    explicit TFrma_Exporta(QWidget *parent = nullptr);

    // Set by the screen before the frame is shown.
    QString ExpTituloDlg;
    QString ExpDiretorioDlg;
    QString ExpFileNameDlg;       // base name, usually ending with a blank
    int ExpTipo = ExportSource::Grid;
    GridPrintLink LinkPDF;        // the exported control's report link
    GridSource ExpGRD_Exportar;
    GridSource ExpPVT_Exportar;
    SelfSavingSheet *ExpPLAN_Exportar = nullptr;
    QPointer<Callout> ExpPopUP;

    QGroupBox *RdGr_Exporta;
    QToolButton *Btn_Exporta;
    QToolButton *Btn_CancExporta;

    // 0 "PDF", 1 "XLSX", 2 "HTML", 3 "TXT", 4 "XLS".
    int itemIndex() const;
    void setItemIndex(int index);

    // Returns the file written, empty when the save dialog was cancelled; a write failure throws Error.
    QString Btn_ExportaClick();
    void Btn_CancExportaClick();

    // The frame a record screen's export button shows for its list grid (RecordScreen::setExportFactory).
    static TFrma_Exporta *paraGrade(const ExportRequest &request);

    // "dd-mm-yyyy hh¨mm¨ss" of the clock's now.
    static QString carimbo();
    static TSupportedExportType tipoDoItem(int index);

private:
    QButtonGroup *m_itens;
};

// The exporter of the export that is running, none otherwise.
extern TExporta *Exportacao;
