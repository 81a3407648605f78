/*
 * Builds a modal, maximised spreadsheet window with a tab strip used as a ribbon above the
 * spreadsheet control. The ribbon's buttons call the window's file, edit and zoom methods, and
 * each action runs inside ErrorReport::guarded. The "Editar" tab mirrors the control's own cell
 * menu, so its buttons follow whatever actions that menu holds when the window is built. Printing
 * turns the grid into a band report and prints it on the printer chosen in the print dialog.
 */
#include "finance/Unt_Excel.h"
#include "platform/report/BandReport.h"
#include "platform/report/GridExport.h"
#include "platform/report/ReportExport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Spreadsheet.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Appends a text-only tool button to the parent's layout, so the parent must already have a
// layout, as grupo gives it. The parent is the connection's context, so the connection ends when
// the group widget is destroyed.
QToolButton *botao(QWidget *parent, const QString &name, const QString &text, std::function<void()> acao)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QObject::connect(b, &QToolButton::clicked, parent, [acao] { ErrorReport::guarded(acao); });
    parent->layout()->addWidget(b);
    return b;
}

// Each group is one ribbon tab: a widget with a horizontal layout and small margins, which botao
// then fills.
QWidget *grupo(QTabWidget *ribbon, const QString &caption)
{
    auto *w = new QWidget(ribbon);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(4, 2, 4, 2);
    ribbon->addTab(w, caption);
    return w;
}

const QString Filtro = QStringLiteral("Planilhas (*.xlsx *.XLSX)");
const QString FiltroSalvar =
    QStringLiteral("Planilha XLSX (*.xlsx);;Planilha XLS (*.xls);;Página HTML (*.html);;Texto (*.txt);;Documento PDF (*.pdf)");

} // namespace

TFrm_Excel::TFrm_Excel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Excel"));
    setWindowTitle(QStringLiteral("Visualizador de Planilhas"));
    setModal(true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Rbn_Planilha = new QTabWidget(this);
    Rbn_Planilha->setObjectName(QStringLiteral("Rbn_Planilha"));
    // The ribbon is capped at 70 pixels, and the sheet is added with stretch 1, so the sheet takes
    // the rest of the height.
    Rbn_Planilha->setMaximumHeight(70);
    root->addWidget(Rbn_Planilha);
    Report = new Spreadsheet(this);
    Report->setObjectName(QStringLiteral("Report"));
    root->addWidget(Report, 1);

    QWidget *arquivo = grupo(Rbn_Planilha, QStringLiteral("Arquivo"));
    botao(arquivo, QStringLiteral("Btn_Novo"), QStringLiteral("Novo"), [this] { novo(); });
    botao(arquivo, QStringLiteral("Btn_Abrir"), QStringLiteral("Abrir"), [this] { abrir(); });
    botao(arquivo, QStringLiteral("Btn_SalvarComo"), QStringLiteral("Salvar Como"), [this] { salvarComo(); });
    botao(arquivo, QStringLiteral("Btn_Imprimir"), QStringLiteral("Imprimir"), [this] { imprimir(); });
    // The spacer pushes the buttons to the left of the tab.
    arquivo->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    QWidget *editar = grupo(Rbn_Planilha, QStringLiteral("Editar"));
    // Adds one button per non-separator action of the cell menu, with the '&' mnemonic marks
    // removed. For example, an action titled "&Copiar" would become a button "Copiar" named
    // "Btn_Copiar".
    for (QAction *a : Report->cellMenu()->actions()) {
        if (a->isSeparator())
            continue;
        const QString texto = a->text().remove(QLatin1Char('&'));
        botao(editar, QStringLiteral("Btn_") + texto, texto, [a] { a->trigger(); });
    }
    editar->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    QWidget *zoomGrupo = grupo(Rbn_Planilha, QStringLiteral("Zoom"));
    botao(zoomGrupo, QStringLiteral("Btn_ZoomMais"), QStringLiteral("Aumentar"), [this] { zoom(1); });
    botao(zoomGrupo, QStringLiteral("Btn_ZoomMenos"), QStringLiteral("Diminuir"), [this] { zoom(-1); });
    zoomGrupo->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    setWindowState(windowState() | Qt::WindowMaximized);
}

TFrm_Excel::~TFrm_Excel() = default;

// Clears the sheet and drops the file name from the title.
void TFrm_Excel::novo()
{
    Report->clear();
    setWindowTitle(QStringLiteral("Visualizador de Planilhas"));
}

void TFrm_Excel::abrir()
{
    const QString f = DialogLayer::instance().openFileName(QStringLiteral("Abrir Planilha"), QString(), Filtro);
    if (!f.isEmpty())
        abrirArquivo(f);
}

// The title shows the path of the file that was opened.
void TFrm_Excel::abrirArquivo(const QString &arquivo)
{
    Report->loadFromFile(arquivo);
    setWindowTitle(QStringLiteral("Visualizador de Planilhas - ") + arquivo);
}

bool TFrm_Excel::salvarComo()
{
    // Suggests the sheet's current file name, or "Planilha.xlsx" when the sheet has none yet.
    const QString f = DialogLayer::instance().saveFileName(QStringLiteral("Salvar Planilha Como"),
                                                         Report->fileName().isEmpty() ? QStringLiteral("Planilha.xlsx") : Report->fileName(),
                                                         FiltroSalvar);
    if (f.isEmpty())
        return false;
    Report->saveToFile(f);
    return true;
}

void TFrm_Excel::imprimir()
{
    GridPrintLink link;
    link.documentCaption = windowTitle();
    link.pdfTitle = QStringLiteral("Planilha");
    // The report document is prepared before the dialog opens; a cancel returns without printing.
    const std::unique_ptr<BandReport> rel = GridExport::report(Report->gridSource(), link);
    const ReportDocument doc = rel->prepare();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    if (DialogLayer::instance().exec(&dlg) != QDialog::Accepted)
        return;
    ReportExport::print(doc, printer);
}

void TFrm_Excel::zoom(int passos)
{
    QFont f = Report->view()->font();
    // Each step changes the size by one point, kept between 6 and 28. For example, 27.5 plus one
    // gives 28, and a further step stays at 28. The rows are then resized to fit the new font.
    f.setPointSizeF(qBound(6.0, f.pointSizeF() + passos, 28.0));
    Report->view()->setFont(f);
    Report->view()->resizeRowsToContents();
}

// Rounded to whole points, so 10.5 gives 11.
int TFrm_Excel::tamanhoFonte() const { return qRound(Report->view()->font().pointSizeF()); }
