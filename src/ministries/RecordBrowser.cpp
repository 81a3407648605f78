/*
 * Builds and runs the read-only tabbed browser described by a BrowserSpec. The constructor builds
 * one tab per BrowserTab; create then loads the tabs' queries through BrowserData and binds each
 * tab's grid, navigator and detail controls, and showRow refreshes the detail whenever a query
 * moves or resets. query() gives null until create has set m_dados. release closes the queries,
 * the parameter query and the voice, once, from close or from destruction. browserOrigins expands
 * the origens table into BrowserTabs over a table prefix.
 */
#include "ministries/RecordBrowser.h"

#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "core/AbreTela.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A solid bar: a frame of fixed thickness filled with colour; vertical fixes the width instead of
// the height.
QFrame *line(QWidget *parent, int height, const QColor &colour, bool vertical = false)
{
    auto *f = new QFrame(parent);
    vertical ? f->setFixedWidth(height) : f->setFixedHeight(height);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, colour);
    f->setPalette(p);
    return f;
}

// Every button is tagged as enabled while browsing, and autoDefault is off so Enter in the dialog
// does not press whichever button has focus.
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    ButtonTag::set(b, ButtonTag::EnabledBrowsing);
    b->setAutoDefault(false);
    return b;
}

// A box that shows its row and never takes a click or a key.
class ReadOnlyCheck : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // Empty so a click or key never toggles the box; showRow's setChecked still sets it.
    void nextCheckState() override {}
};

} // namespace

// m_spec is a reference, so the BrowserSpec passed in must outlive this object.
BrowserData::BrowserData(TConexao *Conexao, const BrowserSpec &spec) : TBd(Conexao), m_spec(spec) {}

// Builds SELECT key, owner, columnsBefore (skipping any already listed), IDENTIFICACAO, then
// columns, FROM the tab's table, and loads it into the tab's own query; with prefix PREG the
// services tab reads CDPREGCULTO, CDCULTO, ... FROM PREGCULTO. Returns carrega's result.
bool BrowserData::carregaAba(int tab)
{
    const BrowserTab &t = m_spec.tabs.at(tab);
    QStringList cols{t.key, t.owner};
    // The services table has no service code of its own to repeat.
    for (const QString &c : m_spec.columnsBefore)
        if (!cols.contains(c))
            cols << c;
    cols << QStringLiteral("IDENTIFICACAO") << m_spec.columns;
    return carrega((this->*t.slot)(), QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.table);
}

// The whole window is built here; the data comes later through create.
RecordBrowser::RecordBrowser(BrowserSpec spec, QWidget *parent) : QDialog(parent), m_spec(std::move(spec))
{
    setModal(true);
    setWindowTitle(m_spec.caption);
    buildWindow();
}

// release may touch the database; any exception is dropped so none leaves the destructor, and
// after closeEvent the call does nothing.
RecordBrowser::~RecordBrowser()
{
    try {
        release();
    } catch (...) {
    }
}

void RecordBrowser::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_Topo"));
    top->setFixedHeight(m_spec.swallowTab ? 37 : 33);
    top->setAutoFillBackground(true);
    QPalette p = top->palette();
    // The top bar takes the palette's highlight colour.
    p.setColor(QPalette::Window, p.color(QPalette::Highlight));
    top->setPalette(p);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 2, 4, 2);
    auto *ajuda = new QLabel(top);
    ajuda->setObjectName(QStringLiteral("Img_Ajuda"));
    ajuda->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(24, 24));
    topLayout->addWidget(ajuda);
    topLayout->addStretch();
    QPushButton *sair = button(top, QStringLiteral("Btn_Sair"), {}, QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    topLayout->addWidget(sair);
    root->addWidget(top);
    // A green rule of 3 and a black rule of 4 under the top bar.
    root->addWidget(line(this, 3, QColor(0, 128, 0)));
    root->addWidget(line(this, 4, Qt::black));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Pgc_Geral"));
    root->addWidget(m_pages, 1);

    // One menu serves every tab's grid; its actions act on whichever tab is current.
    m_copyMenu = new QMenu(this);
    m_copyMenu->setObjectName(QStringLiteral("Pmn_CopiaGrid"));
    QAction *celula = m_copyMenu->addAction(QStringLiteral("Copiar Celula"));
    celula->setObjectName(QStringLiteral("Mni_CopiarCelula"));
    QAction *linha = m_copyMenu->addAction(QStringLiteral("Copiar Linha"));
    linha->setObjectName(QStringLiteral("Mni_CopiarLinha"));
    connect(celula, &QAction::triggered, this, &RecordBrowser::Mni_CopiarCelulaClick);
    connect(linha, &QAction::triggered, this, &RecordBrowser::Mni_CopiarLinhaClick);

    // Tabs are built in spec order because buildTab appends to m_tabs, so tab index, m_tabs and
    // m_spec.tabs line up.
    for (int i = 0; i < m_spec.tabs.size(); ++i)
        m_pages->addTab(buildTab(i), m_spec.tabs[i].caption);
    // Connected only after the tabs exist, so adding the first tab does not reach pageChanged.
    connect(m_pages, &QTabWidget::currentChanged, this, &RecordBrowser::pageChanged);
    resize(m_spec.clientSize);
}

// The left side is the grid over a 40-high bar with the navigator and the read and go buttons; the
// right side is the fixed-width detail with read-only checks, duration and memos. The Page is
// appended at the end, so calls must run in index order.
QWidget *RecordBrowser::buildTab(int i)
{
    const BrowserTab &t = m_spec.tabs[i];
    Page pg;
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("Tab_") + t.suffix);
    auto *h = new QHBoxLayout(tab);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    auto *lista = new QWidget(tab);
    lista->setObjectName(QStringLiteral("Pnl_Grade") + t.suffix);
    auto *v = new QVBoxLayout(lista);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    pg.grid = new ListGrid(lista);
    pg.grid->setObjectName(t.gridName);
    // Drops the four-character GRD_ prefix and upper-cases the rest: GRD_Campa gives GRV_CAMPA.
    pg.grid->setViewName(QStringLiteral("GRV_") + t.gridName.mid(4).toUpper());
    pg.grid->setPopupMenu(m_copyMenu);
    v->addWidget(pg.grid, 1);
    auto *barra = new QWidget(lista);
    barra->setObjectName(QStringLiteral("Pnl_Botoes") + t.suffix);
    barra->setFixedHeight(40);
    auto *b = new QHBoxLayout(barra);
    b->setContentsMargins(4, 4, 4, 4);
    pg.nav = new Navigator(barra);
    pg.nav->setObjectName(QStringLiteral("Nvg_") + t.suffix);
    b->addWidget(pg.nav);
    b->addStretch();
    pg.read = button(barra, t.readName, {}, QStringLiteral("Ouvir Dados"), QStyle::SP_MediaVolume);
    pg.go = button(barra, t.goName, t.goCaption, {}, QStyle::SP_ArrowForward);
    b->addWidget(pg.read);
    b->addWidget(pg.go);
    v->addWidget(barra);
    h->addWidget(lista, 1);
    // The lambdas keep the index, not the page, so the query is looked up at click time.
    connect(pg.read, &QPushButton::clicked, this, [this, i] { readAloud(i); });
    connect(pg.go, &QPushButton::clicked, this, [this, i] { goTo(i); });

    auto *detalhe = new QWidget(tab);
    detalhe->setObjectName(QStringLiteral("Pnl_Detalhe") + t.suffix);
    detalhe->setFixedWidth(m_spec.detailWidth);
    auto *d = new QVBoxLayout(detalhe);
    d->setContentsMargins(6, 6, 6, 6);
    auto *topo = new QHBoxLayout;
    auto *marcas = new QVBoxLayout;
    for (const BrowserText &c : m_spec.checks) {
        auto *chk = new ReadOnlyCheck(c.caption, detalhe);
        chk->setObjectName(c.name + t.suffix);
        chk->setFocusPolicy(Qt::NoFocus);
        marcas->addWidget(chk);
        pg.checks << chk;
    }
    topo->addLayout(marcas);
    topo->addStretch();
    auto *tempo = new QVBoxLayout;
    auto *lblTempo = new QLabel(m_spec.duration.caption, detalhe);
    lblTempo->setObjectName(QStringLiteral("Lbl_Hr") + t.suffix);
    tempo->addWidget(lblTempo);
    pg.duration = new QLineEdit(detalhe);
    pg.duration->setObjectName(m_spec.duration.name + t.suffix);
    pg.duration->setReadOnly(true);
    tempo->addWidget(pg.duration);
    tempo->addStretch();
    topo->addLayout(tempo);
    d->addLayout(topo);

    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(13);
    auto *grade = new QGridLayout;
    grade->setHorizontalSpacing(4);
    for (int m = 0; m < m_spec.memos.size(); ++m) {
        const BrowserText &mt = m_spec.memos[m];
        auto *caixa = new QVBoxLayout;
        auto *rotulo = new QLabel(mt.caption, detalhe);
        // mid(4) drops a four-character prefix: Mmo_Pr on the Culto tab gives Lbl_PrCulto.
        rotulo->setObjectName(QStringLiteral("Lbl_") + mt.name.mid(4) + t.suffix);
        caixa->addWidget(rotulo);
        auto *mmo = new QPlainTextEdit(detalhe);
        mmo->setObjectName(mt.name + t.suffix);
        mmo->setReadOnly(true);
        mmo->setFont(fonte);
        mmo->setLineWrapMode(QPlainTextEdit::NoWrap);
        mmo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (m < m_spec.memoHeights.size())
            mmo->setMinimumHeight(qMin(m_spec.memoHeights[m], 90));
        caixa->addWidget(mmo, 1);
        pg.memos << mmo;
        if (m_spec.memoColumns == 2) {
            // The two columns stand apart by a purple divider.
            grade->addLayout(caixa, m / 2, (m % 2) * 2);
        } else {
            // Stacked memos share spare height by their memoHeights as row stretches.
            grade->addLayout(caixa, m, 0);
            if (m < m_spec.memoHeights.size())
                grade->setRowStretch(m, m_spec.memoHeights[m]);
        }
    }
    if (m_spec.memoColumns == 2)
        grade->addWidget(line(detalhe, 3, QColor(128, 0, 128), true), 0, 1, (int(m_spec.memos.size()) + 1) / 2, 1);
    d->addLayout(grade, 1);
    h->addWidget(detalhe);
    m_tabs << pg;
    return tab;
}

// Loads only the tabs listed in order, in that order, ignoring each load's result; monta then runs
// for every tab, and a tab whose query is not active shows empty detail.
void RecordBrowser::create(std::unique_ptr<BrowserData> dados, const QList<int> &order)
{
    m_dados = std::move(dados);
    for (int i : order)
        m_dados->carregaAba(i);
    for (int i = 0; i < m_tabs.size(); ++i)
        monta(i);

    const ScreenLogin &login = RecordScreen::login();
    int voz = 0;
    // The voice setting is the user's VOZUSAR; no connection, no row, or a blank value gives 0,
    // and a non-numeric value also gives 0 through toInt.
    if (login.Conexao && login.Conexao->Conexao) {
        m_parametro = std::make_unique<Dataset>(login.Conexao->Conexao);
        m_parametro->setSql(QStringLiteral("SELECT P.VOZUSAR FROM CADPARAMETRO P "));
        m_parametro->addSql(QStringLiteral("WHERE P.CDUSUARIO = :CDUSUARIO"));
        m_parametro->setParam(QStringLiteral("CDUSUARIO"), login.CodUsuario);
        m_parametro->open();
        const QString texto = m_parametro->isEmpty() ? QString() : m_parametro->fieldByName(QStringLiteral("VOZUSAR")).asString().trimmed();
        voz = texto.isEmpty() ? 0 : texto.toInt();
    }
    m_pages->setCurrentIndex(0);
    // The voice is made after the first tab is selected; until then readAloud and goTo skip it.
    m_voz = std::make_unique<TVoz>(voz);
    AplicaSkin(this, login.Skin_Uso, login.UsaSkin);
}

void RecordBrowser::monta(int tab)
{
    const BrowserTab &t = m_spec.tabs[tab];
    Page &pg = m_tabs[tab];
    Dataset *q = query(tab);
    // Each grid shows a single column of IDENTIFICACAO over a read-only query.
    q->setReadOnly(true);
    pg.grid->setDataset(q);
    // The key filter variant follows swallowTab.
    pg.grid->setKeyFilter(m_spec.swallowTab ? KeyFilter::Variant::A : KeyFilter::Variant::B);
    pg.grid->beginUpdate();
    pg.grid->clearColumns();
    ListColumn c;
    c.name = t.column;
    c.caption = m_spec.listCaption;
    c.field = QStringLiteral("IDENTIFICACAO");
    c.width = t.width;
    pg.grid->addColumn(c);
    pg.grid->endUpdate();
    pg.grid->setFilterTranslation(true);
    pg.grid->setEmptyText(QString());
    pg.nav->setDataset(q);
    // Both signals are wired so the detail follows moves and reloads alike.
    connect(q, &Dataset::currentChanged, this, [this, tab] { showRow(tab); });
    connect(q, &Dataset::reset, this, [this, tab] { showRow(tab); });
    // Fills the detail at once for the current row.
    showRow(tab);
}

void RecordBrowser::showRow(int tab)
{
    Dataset *q = query(tab);
    Page &pg = m_tabs[tab];
    // With no query, an inactive one or no current row, every control is cleared.
    const bool linha = q && q->isActive() && q->recNo() >= 0;
    const auto texto = [&](const QString &campo) { return linha ? q->value(campo).toString() : QString(); };
    for (int i = 0; i < pg.memos.size(); ++i)
        pg.memos[i]->setPlainText(texto(m_spec.memos[i].field));
    // Only "Sim" ticks a box; "Não" and an empty value leave it clear.
    for (int i = 0; i < pg.checks.size(); ++i)
        pg.checks[i]->setChecked(texto(m_spec.checks[i].field).trimmed().compare(QStringLiteral("Sim"), Qt::CaseInsensitive) == 0);
    pg.duration->setText(texto(m_spec.duration.field));
}

Dataset *RecordBrowser::query(int tab) const
{
    // Calls the tab's query member on the data object; null before create.
    return m_dados ? (m_dados.get()->*m_spec.tabs.at(tab).slot)() : nullptr;
}
ListGrid *RecordBrowser::grid(int tab) const { return m_tabs.at(tab).grid; }
Navigator *RecordBrowser::navigator(int tab) const { return m_tabs.at(tab).nav; }
QPushButton *RecordBrowser::readButton(int tab) const { return m_tabs.at(tab).read; }
QPushButton *RecordBrowser::goButton(int tab) const { return m_tabs.at(tab).go; }
QPlainTextEdit *RecordBrowser::memo(int tab, int i) const { return m_tabs.at(tab).memos.at(i); }
QCheckBox *RecordBrowser::check(int tab, int i) const { return m_tabs.at(tab).checks.at(i); }
QLineEdit *RecordBrowser::durationText(int tab) const { return m_tabs.at(tab).duration; }

// Reads the current row's readFields with their captions, passing one 0 per field; nothing happens
// without a voice or a current row.
void RecordBrowser::readAloud(int tab)
{
    Dataset *q = query(tab);
    if (!m_voz || !q || !q->isActive() || q->recNo() < 0)
        return;
    m_voz->FalarDados(q, m_spec.readFields, m_spec.readCaptions, QList<int>(m_spec.readFields.size(), 0));
}

// With no current row it shows the tab's empty message; otherwise it stops any speech and opens
// the owner's record on the tab's screen.
void RecordBrowser::goTo(int tab)
{
    const BrowserTab &t = m_spec.tabs[tab];
    Dataset *q = query(tab);
    if (!q || !q->isActive() || q->recNo() < 0) {
        Dialogs::information(t.emptyCaption, t.emptyText);
        return;
    }
    if (m_voz)
        m_voz->PararFala();
    // The browser asks nothing more than the user's own level on the opened screen.
    AbreTela::abrirRegistro(this, t.accessCode, t.navigationId, q->value(t.owner).toString(), Acesso);
}

// Gives keyboard focus to the new tab's grid; out-of-range indexes, such as -1, are ignored.
void RecordBrowser::pageChanged(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    m_tabs[index].grid->view()->setFocus();
}

void RecordBrowser::Mni_CopiarCelulaClick()
{
    // value() returns an empty Page with a null grid for an index out of range, so -1 copies
    // nothing.
    ListGrid *g = m_tabs.value(m_pages->currentIndex()).grid;
    const QList<int> rows = g ? g->selectedRows() : QList<int>();
    if (rows.isEmpty())
        return;
    // Copies column 0 of the first selected row, the one list column.
    QApplication::clipboard()->setText(g->displayText(rows.first(), 0));
}

void RecordBrowser::Mni_CopiarLinhaClick()
{
    // Copies every selected row's text; nothing without a selection.
    ListGrid *g = m_tabs.value(m_pages->currentIndex()).grid;
    if (!g || g->selectedRows().isEmpty())
        return;
    QApplication::clipboard()->setText(g->selectedRowsText());
}

// Visibility is set at each showing, so an Acesso set after construction but before showing still
// applies.
void RecordBrowser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Read-only hides every "Ir a" button; reading aloud, navigators and grids stay.
    for (const Page &pg : std::as_const(m_tabs))
        pg.go->setVisible(Acesso != 1);
}

void RecordBrowser::closeEvent(QCloseEvent *event)
{
    // Released at close; the destructor's later release then returns at once.
    release();
    QDialog::closeEvent(event);
}

void RecordBrowser::release()
{
    // m_released makes a second call do nothing.
    if (m_released)
        return;
    m_released = true;
    if (m_dados)
        for (int i = 0; i < m_spec.tabs.size(); ++i)
            if (Dataset *q = query(i))
                q->close();
    if (m_parametro)
        m_parametro->close();
    m_parametro.reset();
    // Each tab's navigation id is cleared through its pointer.
    for (const BrowserTab &t : std::as_const(m_spec.tabs))
        if (t.navigationId)
            t.navigationId->clear();
    if (m_voz)
        m_voz->Destruir();
}

namespace {

// What the two browsers share of each tab: the origin, its query, the screen "Ir a" opens and the list column.
struct Origem
{
    // stem follows the prefix to form the table name, grid is the upper-case grid name, and owner
    // is the code column of the record the row belongs to.
    const char *caption, *suffix, *grid, *stem, *owner, *column;
    int width;
    Dataset *(TBd::*slot)() const;
    const char *goCaption, *goSuffix, *accessCode;
    QString *id;
    const char *kind; // "Culto", "Campanha"... in the empty-list message
};

// Entries are in page order, and each uses a different TBd query, so no two tabs share a dataset;
// only the services tab's column is wider, at 410.
const Origem origens[] = {
    {"Cultos", "Culto", "CULTO", "CULTO", "CDCULTO", "Col_IDCULTO", 410, &TBd::Qry_Geral, "Ir à este Culto", "Culto", "202", &IdCulto, "Culto"},
    {"Campanhas", "Campa", "CAMPA", "CAMP", "CDCAMPANHA", "Col_IDCAMPA", 380, &TBd::Qry_Geral1, "Ir à esta Campanha", "Campa", "203", &IdCampanha, "Campanha"},
    {"Enc. de Jovem", "EnJov", "ENJOV", "JOVEM", "CDENCJOVEM", "Col_IDJOVEM", 380, &TBd::Qry_Geral2, "Ir à este Encontro", "EnJov", "207", &IdEncJovem, "Encontro"},
    {"Enc. de Casal", "EnCas", "ENCAS", "CASAL", "CDENCCASAL", "Col_IDCASAL", 380, &TBd::Qry_Geral3, "Ir à este Encontro", "EnCas", "206", &IdEnCasal, "Encontro"},
    {"Evangelismo", "EnEva", "EVANG", "EVANG", "CDENCEVANG", "Col_IDENEVAN", 380, &TBd::Qry_Consulta, "Ir à este Encontro", "EnEva", "211", &IdEvangelismo, "Evangelismo"},
    {"Retiros", "Retiro", "RETIRO", "RETI", "CDRETIRO", "Col_IDRETIRO", 380, &TBd::Qry_Pesquisa, "Ir à este Retiro", "Retiro", "209", &IdRetiro, "Retiro"},
    {"Acampamentos", "Acamp", "ACAMP", "ACAMP", "CDACAMP", "Col_IDACAMP", 380, &TBd::Qry_Inclusao, "Ir à este Acamp", "Acamp", "210", &IdAcampa, "Acampamento"},
    {"Vigilias", "Vigi", "VIGI", "VIGI", "CDVIGILIA", "Col_IDVIGI", 380, &TBd::Qry_Update, "Ir à esta Vigilia", "Vigi", "208", &IdVigilia, "Vigília"},
    {"Visitas", "Visit", "VISIT", "VISITA", "CDVISITA", "Col_IDVISIT", 380, &TBd::Qry_Slide, "Ir à esta Visita", "Visit", "212", &IdVisita, "Visita"},
};

} // namespace

// Builds each tab from origens: the table is prefix plus stem and the key is CD plus that, so PREG
// and CULTO give PREGCULTO and CDPREGCULTO.
QList<BrowserTab> browserOrigins(const QString &prefixo, const QString &nome, bool nomesMistos)
{
    QList<BrowserTab> l;
    for (const Origem &o : origens) {
        BrowserTab t;
        t.caption = QString::fromUtf8(o.caption);
        t.suffix = QString::fromLatin1(o.suffix);
        const QString grade = QString::fromLatin1(o.grid);
        // With mixed-case names the grid takes the suffix, except for services and evangelism:
        // Campanhas gives GRD_Campa instead of GRD_CAMPA.
        t.gridName = QStringLiteral("GRD_")
            + (nomesMistos && grade != QLatin1String("CULTO") && grade != QLatin1String("EVANG") ? t.suffix : grade);
        t.table = prefixo + QString::fromLatin1(o.stem);
        t.key = QStringLiteral("CD") + t.table;
        t.owner = QString::fromLatin1(o.owner);
        t.column = QString::fromLatin1(o.column);
        t.width = o.width;
        t.slot = o.slot;
        t.goCaption = QString::fromUtf8(o.goCaption);
        t.goName = QStringLiteral("Btn_Ir") + QString::fromLatin1(o.goSuffix);
        t.readName = QStringLiteral("Btn_Ou") + t.suffix;
        t.accessCode = QString::fromLatin1(o.accessCode);
        t.navigationId = o.id;
        const QString tipo = QString::fromUtf8(o.kind);
        // With nome "Pregação" on the services tab: "Não há Pregação/Culto para Acessar a Tela
        // !!!".
        t.emptyText = QStringLiteral("Não há %1/%2 para Acessar a Tela !!!").arg(nome, tipo);
        t.emptyCaption = QStringLiteral(" Atenção Sem %1/%2").arg(nome, tipo);
        l << t;
    }
    return l;
}

