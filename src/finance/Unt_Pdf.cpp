/*
 * A modal PDF viewer. The constructor builds a toolbar with actions, a search box, a zoom menu and
 * a page label, then a splitter holding a "Página n" list and the PdfPane that draws the document.
 * Every move between pages goes through irPara, which clamps the page number; atualizar then
 * brings the page label and the list selection in line with the pane. carregar and fechar rebuild
 * or empty the list model, and imprimir renders each chosen page as an image scaled to the
 * printer's page.
 */
#include "finance/Unt_Pdf.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PdfPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStringListModel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Zoom step per click, as a factor: from 100% aumentar gives 125%, then 156.25%; diminuir divides
// by the same factor.
constexpr double Passo = 1.25;
} // namespace

TFrm_Pdf::TFrm_Pdf(QWidget *parent) : QDialog(parent), m_lista(new QStringListModel(this))
{
    setObjectName(QStringLiteral("Frm_Pdf"));
    setWindowTitle(QStringLiteral("Visualizador de PDF"));
    setModal(true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Rbn_Pdf"));
    root->addWidget(barra);

    // Adds a named toolbar action wired to the given slot; it captures the local toolbar by
    // reference and is used only while the constructor runs.
    auto acao = [&](const QString &name, const QString &text, auto slot) {
        QAction *a = barra->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    acao(QStringLiteral("Act_Abrir"), QStringLiteral("Abrir"), [this] { abrir(); });
    acao(QStringLiteral("Act_Fechar"), QStringLiteral("Fechar"), [this] { fechar(); });
    acao(QStringLiteral("Act_Imprimir"), QStringLiteral("Imprimir"), [this] { imprimir(); });
    barra->addSeparator();
    m_texto = new QLineEdit(barra);
    m_texto->setObjectName(QStringLiteral("Edt_Busca"));
    m_texto->setPlaceholderText(QStringLiteral("Localizar"));
    m_texto->setMaximumWidth(180);
    barra->addWidget(m_texto);
    connect(m_texto, &QLineEdit::returnPressed, this, [this] { buscar(m_texto->text()); });
    barra->addSeparator();
    acao(QStringLiteral("Act_Primeira"), QStringLiteral("Primeira"), [this] { primeira(); });
    acao(QStringLiteral("Act_Anterior"), QStringLiteral("Anterior"), [this] { anterior(); });
    acao(QStringLiteral("Act_Proxima"), QStringLiteral("Próxima"), [this] { proxima(); });
    acao(QStringLiteral("Act_Ultima"), QStringLiteral("Última"), [this] { ultima(); });
    barra->addSeparator();
    acao(QStringLiteral("Act_Diminuir"), QStringLiteral("Diminuir"), [this] { diminuir(); });
    acao(QStringLiteral("Act_Aumentar"), QStringLiteral("Aumentar"), [this] { aumentar(); });
    auto *zoomMenu = new QMenu(QStringLiteral("Zoom"), this);
    // Fixed zoom levels; each calls zoom with its percentage, so 150 sets the factor 1.5.
    for (int p : {10, 25, 50, 75, 100, 125, 150, 200, 400, 500})
        zoomMenu->addAction(QStringLiteral("%1%").arg(p), this, [this, p] { zoom(p); });
    zoomMenu->addSeparator();
    zoomMenu->addAction(QStringLiteral("Tamanho Real"), this, [this] { tamanhoReal(); });
    zoomMenu->addAction(QStringLiteral("Página Inteira"), this, [this] { paginaInteira(); });
    zoomMenu->addAction(QStringLiteral("Largura da Página"), this, [this] { larguraDaPagina(); });
    auto *zoomBotao = new QToolButton(barra);
    zoomBotao->setText(QStringLiteral("Zoom"));
    zoomBotao->setMenu(zoomMenu);
    zoomBotao->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(zoomBotao);
    m_info = new QLabel(barra);
    barra->addWidget(m_info);

    auto *split = new QSplitter(this);
    m_paginas = new QListView(split);
    m_paginas->setObjectName(QStringLiteral("Lst_Paginas"));
    m_paginas->setModel(m_lista);
    m_paginas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_paginas->setMaximumWidth(140);
    m_pane = PdfPane::create(split);
    // A second, non-owning pointer to the pane owned by m_pane, valid as long as the dialog lives.
    PDFView = m_pane.get();
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);
    // The list is built in page order, so a clicked row equals the 0-based page number.
    connect(m_paginas, &QListView::clicked, this, [this](const QModelIndex &i) { irPara(i.row()); });
    // Page changes that start in the pane itself, such as scrolling, also refresh the label and
    // the list.
    m_pane->onPageChanged([this] { atualizar(); });
    setWindowState(windowState() | Qt::WindowMaximized);
}

TFrm_Pdf::~TFrm_Pdf() = default;

bool TFrm_Pdf::carregar(const QString &arquivo)
{
    const bool ok = m_pane->load(arquivo);
    // The file name is kept only after a successful load; the page list below is rebuilt from
    // whatever page count the pane reports afterwards.
    m_arquivo = ok ? arquivo : QString();
    QStringList nomes;
    for (int p = 1; p <= paginas(); ++p)
        nomes << QStringLiteral("Página %1").arg(p);
    m_lista->setStringList(nomes);
    atualizar();
    return ok;
}

void TFrm_Pdf::fechar()
{
    m_pane->close();
    m_arquivo.clear();
    m_lista->setStringList({});
    atualizar();
}

int TFrm_Pdf::paginas() const { return m_pane->pageCount(); }
int TFrm_Pdf::paginaAtual() const { return m_pane->currentPage(); }

void TFrm_Pdf::irPara(int pagina)
{
    // With no pages, paginas() - 1 would be -1 and the bounds passed to qBound would be inverted,
    // so nothing is done.
    if (paginas() == 0)
        return;
    // Clamps to the valid range. With 10 pages, irPara(-1) goes to 0 and irPara(12) goes to 9, so
    // anterior on the first page and proxima on the last page stay where they are.
    m_pane->jump(qBound(0, pagina, paginas() - 1));
    atualizar();
}

void TFrm_Pdf::primeira() { irPara(0); }
void TFrm_Pdf::anterior() { irPara(paginaAtual() - 1); }
void TFrm_Pdf::proxima() { irPara(paginaAtual() + 1); }
void TFrm_Pdf::ultima() { irPara(paginas() - 1); }

void TFrm_Pdf::aumentar()
{
    // Capped at a factor of 5.0 (500%), the top of the zoom menu.
    m_pane->setZoomFactor(qMin(5.0, m_pane->zoomFactor() * Passo));
}

void TFrm_Pdf::diminuir()
{
    // Floor of 0.1 (10%), the bottom of the zoom menu.
    m_pane->setZoomFactor(qMax(0.1, m_pane->zoomFactor() / Passo));
}

void TFrm_Pdf::zoom(int porcento)
{
    // Not clamped here; the menu's values already lie between 10 and 500.
    m_pane->setZoomFactor(porcento / 100.0);
}

void TFrm_Pdf::tamanhoReal() { zoom(100); }
void TFrm_Pdf::paginaInteira() { m_pane->fitInView(); }
void TFrm_Pdf::larguraDaPagina() { m_pane->fitToWidth(); }

bool TFrm_Pdf::buscar(const QString &texto)
{
    if (texto.isEmpty() || paginas() == 0)
        return false;
    // The search starts on the current page, or on page 0 when the pane reports none. It wraps
    // around: with 5 pages and page 3 current, it checks 3, 4, 0, 1, 2. Because the current page
    // is checked first, repeating a search whose text is on this page stays on it.
    const int inicio = qMax(0, paginaAtual());
    for (int k = 0; k < paginas(); ++k) {
        const int p = (inicio + k) % paginas();
        if (m_pane->pageText(p).contains(texto, Qt::CaseInsensitive)) {
            irPara(p);
            return true;
        }
    }
    Dialogs::information(QStringLiteral(" Atenção"), QStringLiteral("Texto não encontrado: ") + texto);
    return false;
}

void TFrm_Pdf::abrir()
{
    const QString f = DialogLayer::instance().openFileName(QStringLiteral("Abrir Documento PDF"), QString(),
                                                         QStringLiteral("Documentos PDF (*.pdf *.PDF)"));
    // An empty name means the dialog was cancelled, and nothing happens.
    if (!f.isEmpty() && !carregar(f))
        Dialogs::warning(QStringLiteral(" Atenção"), QStringLiteral("O arquivo não é um documento PDF: ") + f);
}

void TFrm_Pdf::imprimir()
{
    if (paginas() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    // Limits the pages the user can choose to the document's 1-based range.
    dlg.setMinMax(1, paginas());
    if (DialogLayer::instance().exec(&dlg) != QDialog::Accepted)
        return;
    int de = printer.fromPage(), ate = printer.toPage();
    // QPrinter reports 0 for both ends when no range was chosen, so all pages are printed.
    if (de == 0 && ate == 0) {
        de = 1;
        ate = paginas();
    }
    QPainter painter(&printer);
    // The printer numbers pages from 1 and the pane from 0; a new sheet is started before every
    // page except the first.
    for (int p = de - 1; p < ate; ++p) {
        if (p > de - 1)
            printer.newPage();
        // Each page centred on the paper, as large as it fits.
        const QRect area = painter.viewport();
        QSizeF size = m_pane->pagePointSize(p);
        // Fits the page's point size into the printable area without distortion. For example,
        // 595×842 fitted into 1000×1000 becomes about 707×1000.
        size.scale(area.size(), Qt::KeepAspectRatio);
        const QImage img = m_pane->render(p, size.toSize());
        // Centres the image; in the example above the x offset is (1000 − 707) / 2 ≈ 146.
        const QPoint at((area.width() - img.width()) / 2, (area.height() - img.height()) / 2);
        painter.drawImage(at, img);
    }
}

void TFrm_Pdf::atualizar()
{
    // The label shows the 1-based page; it is emptied when there is no document.
    m_info->setText(paginas() ? QStringLiteral("  Página %1 de %2").arg(paginaAtual() + 1).arg(paginas()) : QString());
    if (paginas())
        m_paginas->setCurrentIndex(m_lista->index(qMax(0, paginaAtual())));
}
