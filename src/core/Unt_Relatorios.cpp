/*
 * Builds the report preview dialog in code: a toolbar strip, the ReportPreview that fills the
 * rest, a search box floating over the preview's top right corner, and a view menu. Each toolbar
 * button calls its handler through ErrorReport::guarded, and the handlers act on Visao. The dialog
 * keeps little state of its own: the export folder read once at construction, and whether the last
 * search found anything. ShowReport renders a report into Visao and runs the dialog modally.
 * Salvar and every export build their file name with exportName, from PastaExportacao and the
 * report's title.
 */
#include "core/Unt_Relatorios.h"
#include "core/Icones.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Exporta.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "platform/db/Connection.h"
#include "platform/report/BandReport.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Title shared by the information boxes of the search and page fields; the leading blank is part
// of the text.
const QString Atencao = QStringLiteral(" Atenção");
// Filter shared by Abrir and Salvar, so a saved rendering is offered again when opening.
const QString FiltroRelatorio = QStringLiteral("Relatório preparado (*.zrp)");

// A name the file systems accept, from the report's title.
QString nomeDeArquivo(const QString &titulo)
{
    QString nome = titulo.trimmed();
    // Each character some file systems refuse in a name, and each control character below 32,
    // becomes an underscore, so "Lista: Membros/2" gives "Lista_ Membros_2".
    for (QChar &c : nome)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = '_';
    // A blank title would leave only the extension, so it falls back to a fixed name; a title made
    // only of refused characters still gives underscores, not the fallback.
    return nome.isEmpty() ? QStringLiteral("Relatorio") : nome;
}

} // namespace

// The export folder is read only when both a connection and a user code are given; otherwise
// m_pasta stays empty and PastaExportacao falls back to TExporta::pastaInicial.
TFrm_Relatorios::TFrm_Relatorios(Connection *conexao, const QString &cdUsuario, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Relatorios"));
    setWindowTitle(QStringLiteral("Relatórios"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The toolbar is one widget, so the full-screen menu item can hide and show all its controls
    // at once.
    Pnl_Botoes = new QWidget(this);
    Pnl_Botoes->setObjectName(QStringLiteral("Pnl_Botoes"));
    Pnl_Botoes->setFixedHeight(42);
    auto *bar = new QHBoxLayout(Pnl_Botoes);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    // Builds one toolbar button: a given text replaces the standard icon, so the text buttons
    // (Imprimir, zoom, the export formats) show no icon.
    auto button = [&](const char *name, const QString &hint, QStyle::StandardPixmap icon, const QString &text = {}) {
        auto *b = new QToolButton(Pnl_Botoes);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setIconSize(QSize(24, 24));
        if (text.isEmpty())
            b->setIcon(style()->standardIcon(icon));
        else
            b->setText(text);
        bar->addWidget(b);
        return b;
    };
    Btn_Imprimir = button("Btn_Imprimir", QStringLiteral("Imprimir"), QStyle::SP_DialogApplyButton, QStringLiteral("Imprimir"));
    Btn_Abrir = button("Btn_Abrir", QStringLiteral("Abrir"), QStyle::SP_DialogOpenButton);
    Btn_Salvar = button("Btn_Salvar", QStringLiteral("Salvar"), QStyle::SP_DialogSaveButton);
    Btn_Buscar = button("Btn_Buscar", QStringLiteral("Buscar"), QStyle::SP_FileDialogContentsView);
    Btn_PorceIn = button("Btn_PorceIn", QStringLiteral("Zoom +"), QStyle::SP_ArrowUp, QStringLiteral("+"));
    Btn_PorceOut = button("Btn_PorceOut", QStringLiteral("Zoom -"), QStyle::SP_ArrowDown, QStringLiteral("-"));
    Btn_ExpPdf = button("Btn_ExpPdf", QStringLiteral("Exportar para PDF"), QStyle::SP_FileIcon, QStringLiteral("PDF"));
    Btn_ExpExcel = button("Btn_ExpExcel", QStringLiteral("Exportar para XLS (Excel)"), QStyle::SP_FileIcon, QStringLiteral("XLS"));
    Btn_ExpImg = button("Btn_ExpImg", QStringLiteral("Exportar para Imagem"), QStyle::SP_FileIcon, QStringLiteral("JPG"));
    Btn_ExpHtml = button("Btn_ExpHtml", QStringLiteral("Exportar para HTML"), QStyle::SP_FileIcon, QStringLiteral("HTML"));
    btn_TelaInteira = button("btn_TelaInteira", QStringLiteral("Opções da Tela (Botão Direito na Pagina)"), QStyle::SP_TitleBarMaxButton);
    Btn_Miniaturas = button("Btn_Miniaturas", QStringLiteral("Miniaturas"), QStyle::SP_FileDialogListView);
    Btn_PageEdit = button("Btn_PageEdit", QStringLiteral("Editar Pagina"), QStyle::SP_FileDialogDetailedView);
    // The stretch pushes the page navigation and Fechar to the right end of the strip.
    bar->addStretch(1);
    Btn_Primeiro = button("Btn_Primeiro", QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward);
    Btn_Anterior = button("Btn_Anterior", QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward);
    Edt_Pagina = new QLineEdit(QStringLiteral("1"), Pnl_Botoes);
    Edt_Pagina->setObjectName(QStringLiteral("Edt_Pagina"));
    Edt_Pagina->setFixedWidth(50);
    Edt_Pagina->setAlignment(Qt::AlignCenter);
    // The dialog filters this field's keys in eventFilter: only digits can be typed, and Enter
    // jumps to the page.
    Edt_Pagina->installEventFilter(this);
    bar->addWidget(Edt_Pagina);
    auto *de = new QLabel(QStringLiteral("de"), Pnl_Botoes);
    bar->addWidget(de);
    Lbl_TotPage = new QLabel(QStringLiteral("0"), Pnl_Botoes);
    Lbl_TotPage->setObjectName(QStringLiteral("Lbl_TotPage"));
    Lbl_TotPage->setMinimumWidth(30);
    bar->addWidget(Lbl_TotPage);
    Btn_Proximo = button("Btn_Proximo", QStringLiteral("Proxima"), QStyle::SP_MediaSeekForward);
    Btn_Ultimo = button("Btn_Ultimo", QStringLiteral("Ultima"), QStyle::SP_MediaSkipForward);
    Btn_Sair = button("Btn_Sair", QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton);
    layout->addWidget(Pnl_Botoes);

    Visao = new ReportPreview(this);
    Visao->setObjectName(QStringLiteral("Visao"));
    layout->addWidget(Visao, 1);

    // The search box is a child of the dialog but not in any layout, so it floats over the
    // preview; placeSearchBox sets its place, and it stays hidden until Buscar.
    GrpBx_Busca = new QGroupBox(QStringLiteral(" Buscar Texto "), this);
    GrpBx_Busca->setObjectName(QStringLiteral("GrpBx_Busca"));
    GrpBx_Busca->setAutoFillBackground(true);
    auto *busca = new QVBoxLayout(GrpBx_Busca);
    busca->addWidget(new QLabel(QStringLiteral("Texto para Busca:"), GrpBx_Busca));
    Edt_Busca = new QLineEdit(GrpBx_Busca);
    Edt_Busca->setObjectName(QStringLiteral("Edt_Busca"));
    busca->addWidget(Edt_Busca);
    ChkBx_MaiMin = new QCheckBox(QStringLiteral("Diferenciar Maiuscula / Minuscula"), GrpBx_Busca);
    ChkBx_MaiMin->setObjectName(QStringLiteral("ChkBx_MaiMin"));
    busca->addWidget(ChkBx_MaiMin);
    auto *buscaBotoes = new QHBoxLayout;
    Btn_BOk = new QPushButton(QStringLiteral("OK"), GrpBx_Busca);
    Btn_BOk->setObjectName(QStringLiteral("Btn_BOk"));
    Btn_BPro = new QPushButton(QStringLiteral("  Proxima"), GrpBx_Busca);
    Btn_BPro->setObjectName(QStringLiteral("Btn_BPro"));
    Btn_BFecha = new QPushButton(QStringLiteral("Fechar"), GrpBx_Busca);
    Btn_BFecha->setObjectName(QStringLiteral("Btn_BFecha"));
    buscaBotoes->addWidget(Btn_BOk);
    buscaBotoes->addWidget(Btn_BPro);
    buscaBotoes->addWidget(Btn_BFecha);
    busca->addLayout(buscaBotoes);
    GrpBx_Busca->adjustSize();
    GrpBx_Busca->hide();

    // Shown both from btn_TelaInteira at the cursor and from the preview's context menu signal;
    // the latter stays reachable while the toolbar is hidden.
    Pmn_Visao = new QMenu(this);
    Pmn_Visao->setObjectName(QStringLiteral("Pmn_Visao"));
    PmnI_SairTelaInt = Pmn_Visao->addAction(QStringLiteral("Tela Inteira"));
    PmnI_PgWidth = Pmn_Visao->addAction(QStringLiteral("Na Largura da Pagina"));
    PmnI_PageWhole = Pmn_Visao->addAction(QStringLiteral("Ver em duas Pagina"));
    PmnI_Normal = Pmn_Visao->addAction(QStringLiteral("Zoom Normal"));

    // Connects a button to a member handler wrapped in ErrorReport::guarded, so a handler's throw
    // is handed to ErrorReport rather than left to the signal connection.
    auto on = [this](QAbstractButton *b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { ErrorReport::guarded([this, handler] { (this->*handler)(); }); });
    };
    on(Btn_Imprimir, &TFrm_Relatorios::Btn_ImprimirClick);
    on(Btn_Abrir, &TFrm_Relatorios::Btn_AbrirClick);
    on(Btn_Salvar, &TFrm_Relatorios::Btn_SalvarClick);
    on(Btn_Buscar, &TFrm_Relatorios::Btn_BuscarClick);
    on(Btn_BOk, &TFrm_Relatorios::Btn_BOkClick);
    on(Btn_BPro, &TFrm_Relatorios::Btn_BProClick);
    on(Btn_BFecha, &TFrm_Relatorios::Btn_BFechaClick);
    on(Btn_PorceIn, &TFrm_Relatorios::Btn_PorceInClick);
    on(Btn_PorceOut, &TFrm_Relatorios::Btn_PorceOutClick);
    on(Btn_ExpPdf, &TFrm_Relatorios::Btn_ExpPdfClick);
    on(Btn_ExpExcel, &TFrm_Relatorios::Btn_ExpExcelClick);
    on(Btn_ExpImg, &TFrm_Relatorios::Btn_ExpImgClick);
    on(Btn_ExpHtml, &TFrm_Relatorios::Btn_ExpHtmlClick);
    on(btn_TelaInteira, &TFrm_Relatorios::btn_TelaInteiraClick);
    on(Btn_Miniaturas, &TFrm_Relatorios::Btn_MiniaturasClick);
    on(Btn_PageEdit, &TFrm_Relatorios::Btn_PageEditClick);
    on(Btn_Primeiro, &TFrm_Relatorios::Btn_PrimeiroClick);
    on(Btn_Anterior, &TFrm_Relatorios::Btn_AnteriorClick);
    on(Btn_Proximo, &TFrm_Relatorios::Btn_ProximoClick);
    on(Btn_Ultimo, &TFrm_Relatorios::Btn_UltimoClick);
    on(Btn_Sair, &TFrm_Relatorios::Btn_SairClick);
    // The menu items call their handlers directly, without the guard the buttons get.
    connect(PmnI_SairTelaInt, &QAction::triggered, this, [this] { PmnI_SairTelaIntClick(); });
    connect(PmnI_PgWidth, &QAction::triggered, this, [this] { PmnI_PgWidthClick(); });
    connect(PmnI_PageWhole, &QAction::triggered, this, [this] { PmnI_PageWholeClick(); });
    connect(PmnI_Normal, &QAction::triggered, this, [this] { PmnI_NormalClick(); });
    // Keeps the page field and the page total in step with the preview.
    connect(Visao, &ReportPreview::pageChanged, this, [this](int page) { VisaoPageChanged(page); });
    // A group opened or folded changes the number of pages.
    connect(Visao, &ReportPreview::documentChanged, this, [this] { VisaoPageChanged(Visao->currentPage()); });
    connect(Visao, &ReportPreview::contextMenuRequested, this, [this](const QPoint &pos) { Pmn_Visao->popup(pos); });
    // Enter in the search text runs the same search as OK.
    connect(Edt_Busca, &QLineEdit::returnPressed, this, [this] { ErrorReport::guarded([this] { Btn_BOkClick(); }); });

    // FormCreate: the export folder of the user's settings row.
    if (conexao && !cdUsuario.isEmpty())
        m_pasta = conexao->scalar(QStringLiteral("SELECT P.PHATEXPREL FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO"),
                                  {{QStringLiteral("CDUSUARIO"), cdUsuario}})
                      .toString()
                      .trimmed();
    resize(1000, 700);
    Icones::aplicar(this);
}

// Delegates with a null connection when the login has none, which skips the folder query; the skin
// is applied after the whole dialog exists.
TFrm_Relatorios::TFrm_Relatorios(const ScreenLogin &login, QWidget *parent)
    : TFrm_Relatorios(login.Conexao ? login.Conexao->Conexao : nullptr, login.CodUsuario, parent)
{
    AplicaSkin(this, login.Skin_Uso, login.UsaSkin);
}

TFrm_Relatorios::~TFrm_Relatorios() = default;

int TFrm_Relatorios::ShowReport(BandReport &report)
{
    {
        // The busy cursor lives only while rendering and is restored before the modal loop starts.
        BusyCursor espera;
        Visao->showReport(&report);
    }
    // Adds the maximized state to whatever state the window already has.
    setWindowState(windowState() | Qt::WindowMaximized);
    return DialogLayer::instance().exec(this);
}

QString TFrm_Relatorios::PastaExportacao() const
{
    // A folder that is set but does not exist (yet) is still the user's choice; the dialog shows what it can.
    return m_pasta.isEmpty() ? TExporta::pastaInicial(QString()) : m_pasta;
}

QString TFrm_Relatorios::exportName(const QString &caption, const QString &extension, const QString &filter)
{
    // The suggestion is the folder, the cleaned title and the extension; for example, folder
    // C:/Rel, title "Membros: Ativos" and pdf give C:/Rel/Membros_ Ativos.pdf.
    const QString sugestao = QDir(PastaExportacao()).filePath(nomeDeArquivo(Visao->document().title) + '.' + extension);
    QString file = DialogLayer::instance().saveFileName(caption, sugestao, filter);
    // A name typed with no suffix gets the expected extension, so "lista" becomes "lista.pdf". A
    // name with another suffix, such as "lista.txt", is kept as typed. A cancelled dialog gives an
    // empty name, which every caller takes as cancel.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += '.' + extension;
    return file;
}

void TFrm_Relatorios::Btn_ImprimirClick() { Visao->print(); }

void TFrm_Relatorios::Btn_AbrirClick()
{
    // Starts in the export folder itself rather than at a suggested file, offering only what the
    // report filter matches.
    const QString file = DialogLayer::instance().openFileName(QStringLiteral("Abrir"), PastaExportacao(), FiltroRelatorio);
    if (!file.isEmpty())
        Visao->loadFromFile(file);
}

void TFrm_Relatorios::Btn_SalvarClick()
{
    const QString file = exportName(QStringLiteral("Salvar"), QStringLiteral("zrp"), FiltroRelatorio);
    if (!file.isEmpty())
        Visao->saveToFile(file);
}

void TFrm_Relatorios::Btn_BuscarClick()
{
    // Placed before showing, so it appears at the preview's current corner.
    placeSearchBox();
    GrpBx_Busca->show();
    GrpBx_Busca->raise();
    Edt_Busca->setFocus();
}

void TFrm_Relatorios::Btn_BOkClick()
{
    // Only a text of blanks is refused; the search itself uses the text untrimmed, spaces
    // included.
    if (Edt_Busca->text().trimmed().isEmpty()) {
        Dialogs::information(Atencao, QStringLiteral("Por favor, informe o Texto para a Busca !"));
        return;
    }
    // The result gates Proxima, so findNext never runs before a successful find; it keeps the last
    // search's result until OK is pressed again.
    m_achou = Visao->find(Edt_Busca->text(), ChkBx_MaiMin->isChecked());
}

void TFrm_Relatorios::Btn_BProClick()
{
    if (m_achou)
        Visao->findNext();
}

void TFrm_Relatorios::Btn_BFechaClick() { GrpBx_Busca->hide(); }

// Steps of 0.2 from the zoom in effect: after a page-width fit shows 0.85, one click asks for
// 1.05.
void TFrm_Relatorios::Btn_PorceInClick() { Visao->setZoom(Visao->effectiveZoom() + 0.2); }
void TFrm_Relatorios::Btn_PorceOutClick() { Visao->setZoom(Visao->effectiveZoom() - 0.2); }

// Each export follows the same pattern: the name from exportName, a busy cursor only while
// writing, and the name returned, empty when cancelled.
QString TFrm_Relatorios::Btn_ExpPdfClick()
{
    const QString file = exportName(QStringLiteral("Exportar para PDF"), QStringLiteral("pdf"), QStringLiteral("Documentos PDF (*.pdf)"));
    if (!file.isEmpty()) {
        BusyCursor espera;
        ReportExport::toPdf(Visao->document(), file);
    }
    return file;
}

QString TFrm_Relatorios::Btn_ExpExcelClick()
{
    // The Excel button writes CSV, with a .csv name and filter.
    const QString file = exportName(QStringLiteral("Exportar para XLS (Excel)"), QStringLiteral("csv"), QStringLiteral("Arquivos CSV (*.csv)"));
    if (!file.isEmpty()) {
        BusyCursor espera;
        ReportExport::toCsv(Visao->document(), file);
    }
    return file;
}

QString TFrm_Relatorios::Btn_ExpImgClick()
{
    const QString file = exportName(QStringLiteral("Exportar para Imagem"), QStringLiteral("jpg"), QStringLiteral("Imagens JPEG (*.jpg)"));
    if (!file.isEmpty()) {
        BusyCursor espera;
        ReportExport::toJpeg(Visao->document(), file);
    }
    return file;
}

QString TFrm_Relatorios::Btn_ExpHtmlClick()
{
    const QString file = exportName(QStringLiteral("Exportar para HTML"), QStringLiteral("html"), QStringLiteral("Arquivos HTML (*.html)"));
    if (!file.isEmpty()) {
        BusyCursor espera;
        ReportExport::toHtml(Visao->document(), file);
    }
    return file;
}

// Opens the view menu at the mouse, since the button has no menu of its own.
void TFrm_Relatorios::btn_TelaInteiraClick() { Pmn_Visao->popup(QCursor::pos()); }

void TFrm_Relatorios::Btn_MiniaturasClick() { Visao->setThumbnailsVisible(!Visao->thumbnailsVisible()); }

void TFrm_Relatorios::Btn_PageEditClick() { Visao->pageSetup(); }

void TFrm_Relatorios::Btn_PrimeiroClick() { Visao->first(); }
void TFrm_Relatorios::Btn_AnteriorClick() { Visao->prior(); }
void TFrm_Relatorios::Btn_ProximoClick() { Visao->next(); }
void TFrm_Relatorios::Btn_UltimoClick() { Visao->last(); }

void TFrm_Relatorios::VisaoPageChanged(int page)
{
    // Both are rewritten on each change, because opening or folding groups also changes the total.
    Edt_Pagina->setText(QString::number(page));
    Lbl_TotPage->setText(QString::number(Visao->pageCount()));
}

void TFrm_Relatorios::PmnI_SairTelaIntClick()
{
    // Toggles by the toolbar's state: a hidden toolbar means show it and the thumbnails, otherwise
    // hide both. The preview's context menu remains the way back.
    const bool mostrar = Pnl_Botoes->isHidden();
    Pnl_Botoes->setVisible(mostrar);
    Visao->setThumbnailsVisible(mostrar);
}

void TFrm_Relatorios::PmnI_PgWidthClick() { Visao->setZoomMode(ReportPreview::ZoomMode::PageWidth); }
void TFrm_Relatorios::PmnI_PageWholeClick() { Visao->setZoomMode(ReportPreview::ZoomMode::WholePage); }
// A fixed zoom of 1.0, unlike the two fit modes above.
void TFrm_Relatorios::PmnI_NormalClick() { Visao->setZoom(1.0); }

void TFrm_Relatorios::Btn_SairClick() { reject(); }

void TFrm_Relatorios::Edt_PaginaEnter()
{
    const QString text = Edt_Pagina->text().trimmed();
    // An empty field shows a message and resets the text to 1 without moving.
    if (text.isEmpty()) {
        Dialogs::information(Atencao, QStringLiteral("Por favor, informe o Numero da Pagina !"));
        Edt_Pagina->setText(QStringLiteral("1"));
        return;
    }
    // toInt gives 0 for text that is not a number, such as pasted text; the next check drops that
    // silently, as it does 0 or a negative.
    const int page = text.toInt();
    if (page <= 0)
        return;
    Visao->setPage(page);
    // The field is rewritten from the preview's page, so a number past the end shows the page the
    // preview actually went to.
    Edt_Pagina->setText(QString::number(Visao->currentPage()));
}

bool TFrm_Relatorios::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the page field are judged; other events and widgets go to the base
    // filter.
    if (watched == Edt_Pagina && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ErrorReport::guarded([this] { Edt_PaginaEnter(); });
            // Consumed, so Enter does nothing else in the field or the dialog.
            return true;
        }
        // Backspace is let through before the text check, so it deletes even where the platform
        // gives it key text.
        if (key->key() == Qt::Key_Backspace)
            return false;
        // Only keys that type a character are judged; moving keys work as in any field.
        const QString typed = key->text();
        // Typed text other than a single digit beeps and is dropped: "7" passes, while "a" or a
        // space is refused. Keys with no text, such as the arrows or Home, fall through.
        if (!typed.isEmpty() && !(typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9')) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrm_Relatorios::placeSearchBox()
{
    GrpBx_Busca->adjustSize();
    const QRect area = Visao->geometry();
    // Top right of the preview: its right edge minus the box width minus 24, and 8 below its top.
    // A preview spanning x 0..999 and a box 260 wide puts the box at x 715.
    GrpBx_Busca->move(area.right() - GrpBx_Busca->width() - 24, area.top() + 8);
}

void TFrm_Relatorios::resizeEvent(QResizeEvent *event)
{
    // Base first, then the box is moved so it keeps to the corner as the window grows or shrinks.
    QDialog::resizeEvent(event);
    placeSearchBox();
}
