/*
 * Implements the export frame: five radio choices map by index to export types, and the export
 * button copies the frame's settings into a TExporta made for that one click. The file name gets a
 * time stamp, and ExpTipo chooses the source: a grid, a pivot or a sheet. The global Exportacao
 * points to the exporter only while it runs. paraGrade builds a frame for a grid from an
 * ExportRequest, and Cancelar closes the frame's callout.
 */
#include "core/Unt_Exporta.h"
#include "core/RecordScreen.h"
#include "platform/os/Clock.h"
#include "platform/ui/Callout.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Non-null only while Btn_ExportaClick runs; Publicado sets and clears it.
TExporta *Exportacao = nullptr;

namespace {

struct Item
{
    const char *caption;
    QStyle::StandardPixmap icon;
};
// The array index is the radio button's id that tipoDoItem maps, so the order of these entries
// must match that switch.
const Item Itens[] = {{"PDF", QStyle::SP_FileIcon},
                      {"XLSX", QStyle::SP_FileDialogDetailedView},
                      {"HTML", QStyle::SP_FileLinkIcon},
                      {"TXT", QStyle::SP_FileDialogContentsView},
                      {"XLS", QStyle::SP_FileDialogListView}};

// The running export's exporter is published in the global while it runs, also when it fails.
struct Publicado
{
    explicit Publicado(TExporta *e) { Exportacao = e; }
    ~Publicado() { Exportacao = nullptr; }
};

} // namespace

TFrma_Exporta::TFrma_Exporta(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frma_Exporta"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    RdGr_Exporta = new QGroupBox(QStringLiteral("Exportar  Para:"), this);
    RdGr_Exporta->setObjectName(QStringLiteral("RdGr_Exporta"));
    auto *itens = new QVBoxLayout(RdGr_Exporta);
    m_itens = new QButtonGroup(this);
    // The count matches the five entries of Itens, and the loop index becomes the button id that
    // itemIndex answers.
    for (int i = 0; i < 5; ++i) {
        auto *linha = new QHBoxLayout;
        auto *radio = new QRadioButton(QString::fromLatin1(Itens[i].caption), RdGr_Exporta);
        radio->setObjectName(QStringLiteral("RdGr_Exporta_%1").arg(i));
        m_itens->addButton(radio, i);
        auto *icone = new QLabel(RdGr_Exporta);
        icone->setPixmap(style()->standardIcon(Itens[i].icon).pixmap(16, 16));
        linha->addWidget(radio, 1);
        linha->addWidget(icone);
        itens->addLayout(linha);
    }
    layout->addWidget(RdGr_Exporta, 1);

    auto *botoes = new QHBoxLayout;
    Btn_Exporta = new QToolButton(this);
    Btn_Exporta->setObjectName(QStringLiteral("Btn_Exporta"));
    Btn_Exporta->setToolTip(QStringLiteral("Exportar"));
    Btn_Exporta->setText(QStringLiteral("Exportar"));
    Btn_Exporta->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Btn_Exporta->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Btn_CancExporta = new QToolButton(this);
    Btn_CancExporta->setObjectName(QStringLiteral("Btn_CancExporta"));
    Btn_CancExporta->setToolTip(QStringLiteral("Cancelar"));
    Btn_CancExporta->setText(QStringLiteral("Cancelar"));
    Btn_CancExporta->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    Btn_CancExporta->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botoes->addWidget(Btn_Exporta);
    botoes->addWidget(Btn_CancExporta);
    layout->addLayout(botoes);
    // The frame's own size, grown where the font needs more room for a whole caption.
    setFixedSize(QSize(143, 254).expandedTo(minimumSizeHint()));

    // PDF is checked at start; the group is exclusive, so a click moves the check and never clears
    // it.
    setItemIndex(0);
    // The export runs inside ErrorReport::guarded and its result text is discarded; cancelling
    // needs no such wrapper.
    connect(Btn_Exporta, &QToolButton::clicked, this, [this] { ErrorReport::guarded([this] { Btn_ExportaClick(); }); });
    connect(Btn_CancExporta, &QToolButton::clicked, this, [this] { Btn_CancExportaClick(); });
}

TFrma_Exporta *TFrma_Exporta::paraGrade(const ExportRequest &r)
{
    auto *frame = new TFrma_Exporta(r.screen);
    frame->ExpTituloDlg = r.title;
    frame->ExpDiretorioDlg = r.folder;
    frame->ExpFileNameDlg = r.baseName;
    frame->ExpTipo = ExportSource::Grid;
    frame->LinkPDF.documentCaption = r.linkCaption;
    frame->LinkPDF.pdfTitle = r.pdfTitle;
    frame->LinkPDF.pdfFileName = r.pdfFileName;
    // A request without a grid gives an empty GridSource.
    frame->ExpGRD_Exportar = r.grid ? GridSource(r.grid->view()) : GridSource();
    frame->ExpPopUP = r.callout;
    return frame;
}

int TFrma_Exporta::itemIndex() const { return m_itens->checkedId(); }

// An index without a button leaves the current choice unchanged.
void TFrma_Exporta::setItemIndex(int index)
{
    if (QAbstractButton *b = m_itens->button(index))
        b->setChecked(true);
}

// Day, month, year, hour, minute and second of the clock, appended straight to the base name; two
// exports in the same second get the same name.
QString TFrma_Exporta::carimbo()
{
    return Clock::now().toString(QStringLiteral("dd-MM-yyyy hh") + QChar(0xA8) + QStringLiteral("mm") + QChar(0xA8) + QStringLiteral("ss"));
}

// Indexes follow Itens; 0 and any index outside 1 to 4 give PDF.
TSupportedExportType TFrma_Exporta::tipoDoItem(int index)
{
    switch (index) {
    case 1: return exExcel;
    case 2: return exHTML;
    case 3: return exText;
    case 4: return exExcel97;
    default: return exPDF;
    }
}

QString TFrma_Exporta::Btn_ExportaClick()
{
    // The stamped name is computed once, so the exported file and the PDF link share it.
    const QString nome = ExpFileNameDlg + carimbo();
    // A fresh exporter for each click, destroyed when the function returns.
    TExporta exporta;
    Publicado publicado(&exporta);
    exporta.setTituloDlg(ExpTituloDlg);
    exporta.setDiretorioDlg(ExpDiretorioDlg);
    exporta.setFileNameDlg(nome);
    // Any type other than Pivot or Sheet, Grid included, exports the grid.
    switch (ExpTipo) {
    case ExportSource::Pivot: exporta.setPVT_Exportar(ExpPVT_Exportar); break;
    case ExportSource::Sheet: exporta.setPLAN_Exportar(ExpPLAN_Exportar); break;
    default: exporta.setGRD_Exportar(ExpGRD_Exportar); break;
    }
    // A copy, so the stamped name does not stay in LinkPDF for the next export.
    GridPrintLink link = LinkPDF;
    if (itemIndex() == 0)
        link.pdfFileName = nome; // the link's PDF goes out under the stamped name
    exporta.setLinkPDF(link);
    // Answers the exporter's result text for the chosen format and source.
    return exporta.Exportar(tipoDoItem(itemIndex()), ExpTipo);
}

void TFrma_Exporta::Btn_CancExportaClick()
{
    // Without a callout the button does nothing.
    if (ExpPopUP)
        ExpPopUP->closeUp();
}
