/*
 * Builds a generic modal register screen: a list grid with a navigator and buttons above an edit
 * panel of record editors, plus the tabs that each register adds. FormCreate takes the data object
 * and a RecordScreenSpec, checks the table and column names that are spliced into SQL, builds the
 * grid and editor pages, opens the user's parameter row and hands insert, edit, save and cancel to
 * an EditCycle. Signals from the main dataset drive DsDataChange, which reloads the companion
 * datasets by the current key. The main dataset's beforePost and beforeDelete hooks post the
 * companions and run the cascade deletes. release detaches and closes everything exactly once,
 * whether it is called from closeEvent or from the destructor.
 */
#include "core/RecordScreen.h"
#include "core/Icones.h"
#include "core/Cls_BD.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/PaginaCubo.h"
#include "core/PaginaPlanilha.h"
#include "core/Prj_Skin.h"
#include "core/Unt_Exporta.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Callout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditPanel.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/PageGuard.h"
#include "platform/ui/PivotGrid.h"
#include "platform/ui/Spreadsheet.h"

#include <QAction>
#include <QGroupBox>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Atencao = QStringLiteral(" Atenção");
const QString SemRegistros = QStringLiteral("Não há Registros para esta operação !!!");

// One login is shared by every screen; setLogin replaces it, and openDefaults and the skin call
// read it.
ScreenLogin &loginValues()
{
    static ScreenLogin l;
    return l;
}
// Empty until setExportFactory is called; while it is empty, the export paths use gridExportFrame.
RecordScreen::ExportFactory &exportFactory()
{
    static RecordScreen::ExportFactory f;
    return f;
}

// Draws a solid coloured rule; autoFillBackground is needed, or the Window colour set in the
// palette would not be painted.
QFrame *line(QWidget *parent, int height, const QColor &colour)
{
    auto *f = new QFrame(parent);
    f->setFixedHeight(height);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, colour);
    f->setPalette(p);
    return f;
}

} // namespace

// Index 0 is the browsing text that FormCreate shows when statusFromStart is set.
const std::array<QString, 3> RecordScreen::dsEditModesStr = {QStringLiteral("Consultando"), QStringLiteral("Editando"),
                                                             QStringLiteral("Inserindo")};

void RecordScreen::setLogin(const ScreenLogin &login) { loginValues() = login; }
const ScreenLogin &RecordScreen::login() { return loginValues(); }
void RecordScreen::setExportFactory(ExportFactory factory) { exportFactory() = std::move(factory); }

// The whole window is built here, so FormCreate can rename and fill widgets that already exist.
RecordScreen::RecordScreen(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    buildWindow();
}

RecordScreen::~RecordScreen()
{
    // A screen destroyed without being closed: the register's own parts are gone by now, so nobody may hear
    // of its datasets closing (a listener would call into what is left of the screen).
    QList<QPointer<Dataset>> quiet;
    // Signals are blocked only when release has not yet run, that is, when the screen was never
    // closed.
    if (!m_released) {
        quiet << m_parametro.get();
        for (Dataset *d : closedDatasets())
            quiet << d;
        for (const QPointer<Dataset> &d : std::as_const(quiet))
            if (d)
                d->blockSignals(true);
    }
    // release may throw, and an exception leaving a destructor would terminate the program, so it
    // is swallowed.
    try {
        release();
    } catch (...) {
    }
    // What outlives the data object speaks again.
    for (const QPointer<Dataset> &d : std::as_const(quiet))
        if (d)
            d->blockSignals(false);
}

void RecordScreen::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_BotaoSair"));
    top->setFixedHeight(35);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 2, 4, 2);
    topLayout->addStretch();
    // The text is empty and "Sair" is the tooltip; ButtonTag::EnabledBrowsing lets controlButtons
    // enable the button only while browsing.
    QPushButton *sair = makeButton(top, QStringLiteral("Btn_Sair"), {}, QStringLiteral("Sair"), ButtonTag::EnabledBrowsing, QStyle::SP_DialogCloseButton);
    topLayout->addWidget(sair);
    root->addWidget(top);
    root->addWidget(line(this, 3, QColor(0, 128, 0)));
    root->addWidget(line(this, 4, Qt::black));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Pgc_Geral"));
    root->addWidget(m_pages, 1);

    m_firstTab = new QWidget;
    auto *tabLayout = new QVBoxLayout(m_firstTab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);

    auto *listPanel = m_listPanel = new QWidget(m_firstTab);
    listPanel->setObjectName(QStringLiteral("Pnl_Grade"));
    auto *listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    m_grid = new ListGrid(listPanel);
    listLayout->addWidget(m_grid, 1);

    m_buttonBar = new QWidget(listPanel);
    m_buttonBar->setObjectName(QStringLiteral("Pnl_Botoes"));
    m_buttonBar->setFixedHeight(40);
    auto *bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(4, 4, 4, 4);
    m_navigator = new Navigator(m_buttonBar);
    bar->addWidget(m_navigator);
    QPushButton *incluir = makeButton(m_buttonBar, QStringLiteral("Btn_Incluir"), QStringLiteral(" Incluir"), {}, ButtonTag::EnabledBrowsing, QStyle::SP_FileIcon);
    QPushButton *alterar = makeButton(m_buttonBar, QStringLiteral("Btn_Alterar"), QStringLiteral(" Alterar"), {}, ButtonTag::EnabledBrowsing, QStyle::SP_FileDialogDetailedView);
    QPushButton *apagar = makeButton(m_buttonBar, QStringLiteral("Btn_Apagar"), QStringLiteral("Apagar"), {}, ButtonTag::EnabledBrowsing, QStyle::SP_TrashIcon);
    QPushButton *gravar = makeButton(m_buttonBar, QStringLiteral("Btn_Gravar"), QStringLiteral("Gravar"), {}, ButtonTag::VisibleEditing, QStyle::SP_DialogSaveButton);
    QPushButton *cancelar = makeButton(m_buttonBar, QStringLiteral("Btn_Cancelar"), QStringLiteral("Cancelar"), {}, ButtonTag::VisibleEditing, QStyle::SP_DialogCancelButton);
    for (QPushButton *b : {incluir, alterar, apagar, gravar, cancelar})
        bar->addWidget(b);
    bar->addStretch();
    // This marks where addButton inserts register buttons. The navigator, five buttons and a
    // stretch make seven items, so the first added button goes to position 7, after the stretch
    // and before Exportar, and the next one to 8.
    m_memberButtonsAt = bar->count();
    QPushButton *exportar = makeButton(m_buttonBar, QStringLiteral("Btn_Exportar"), {}, QStringLiteral("Exportar Grade"), ButtonTag::EnabledBrowsing, QStyle::SP_DriveFDIcon);
    QPushButton *imprimir = makeButton(m_buttonBar, QStringLiteral("Btn_Imprimir"), {}, QStringLiteral("Imprimir"), ButtonTag::EnabledBrowsing, QStyle::SP_FileDialogContentsView);
    bar->addWidget(exportar);
    bar->addWidget(imprimir);
    listLayout->addWidget(m_buttonBar);
    tabLayout->addWidget(listPanel, 1);

    // The names given here become the object names of the panel's widgets; the returned struct
    // gives access to the panel, its pages, status label, status strip and read-aloud and close
    // buttons.
    m_panel = EditCycle::buildPanel(m_firstTab, {QStringLiteral("Pnl_Edicao"), QStringLiteral("Pnl_LblStatusInfo"),
                                                 QStringLiteral("LBL_STATUS"), QStringLiteral("PNL_STATUS"),
                                                 QStringLiteral("Btn_Ouvir"), QStringLiteral("Btn_FechaEdicao"),
                                                 QStringLiteral("Pgc_Edicao")});
    auto *bottom = new QWidget(m_panel.panel);
    bottom->setFixedHeight(10);
    m_panel.panel->layout()->addWidget(bottom);
    QPushButton *ouvir = m_panel.readAloud, *fecha = m_panel.close;
    tabLayout->addWidget(m_panel.panel);

    m_pages->addTab(m_firstTab, QString());
    // The guard asks Pgc_GeralPageChanging before leaving a tab and emits changed once the switch
    // is done, which runs Pgc_GeralChange.
    m_guard = new PageGuard(m_pages, this);
    m_guard->setCanChange([this] { return Pgc_GeralPageChanging(); });
    connect(m_guard, &PageGuard::changed, this, &RecordScreen::Pgc_GeralChange);

    m_copyMenu = new QMenu(this);
    m_copyMenu->setObjectName(QStringLiteral("Pmn_CopiaGrid"));
    QAction *celula = m_copyMenu->addAction(QStringLiteral("Copiar Celula"));
    celula->setObjectName(QStringLiteral("Mni_CopiarCelula"));
    QAction *linha = m_copyMenu->addAction(QStringLiteral("Copiar Linha"));
    linha->setObjectName(QStringLiteral("Mni_CopiarLinha"));
    connect(celula, &QAction::triggered, this, &RecordScreen::Mni_CopiarCelulaClick);
    connect(linha, &QAction::triggered, this, &RecordScreen::Mni_CopiarLinhaClick);
    // The same copy menu is later given to the grids that addPage receives, and
    // copyGridOfActiveTab picks which grid it acts on.
    m_grid->setPopupMenu(m_copyMenu);

    m_callout = new Callout(this);
    m_callout->setObjectName(QStringLiteral("PopExportar"));

    connect(sair, &QPushButton::clicked, this, &RecordScreen::Btn_SairClick);
    connect(incluir, &QPushButton::clicked, this, &RecordScreen::Btn_IncluirClick);
    connect(alterar, &QPushButton::clicked, this, &RecordScreen::Btn_AlterarClick);
    connect(apagar, &QPushButton::clicked, this, &RecordScreen::Btn_ApagarClick);
    connect(gravar, &QPushButton::clicked, this, &RecordScreen::Btn_GravarClick);
    connect(cancelar, &QPushButton::clicked, this, &RecordScreen::Btn_CancelarClick);
    connect(exportar, &QPushButton::clicked, this, &RecordScreen::Btn_ExportarClick);
    connect(imprimir, &QPushButton::clicked, this, &RecordScreen::Btn_ImprimirClick);
    connect(ouvir, &QPushButton::clicked, this, &RecordScreen::Btn_OuvirClick);
    connect(fecha, &QPushButton::clicked, this, &RecordScreen::Btn_FechaEdicaoClick);
    connect(m_grid, &ListGrid::doubleClicked, this, &RecordScreen::GRVDblClick);

    // Until the first show the buttons are as a browsing screen has them.
    controlButtons(true);
}

// ---- create ----------------------------------------------------------------------------------------------

void RecordScreen::FormCreate(std::unique_ptr<TBd> dataObject, RecordScreenSpec spec)
{
    m_bd = std::move(dataObject);
    m_spec = std::move(spec);
    // A missing main dataset throws before any widget is renamed or any dataset is opened.
    if (!m_spec.main)
        throw Error(QStringLiteral("Tela de cadastro sem a consulta principal"));
    // These names are spliced into SQL text by reloadCompanions and runCascade, so each must pass
    // requireIdentifier; a bad name throws here, before any SQL is built.
    requireIdentifier(m_spec.table);
    requireIdentifier(m_spec.key);
    for (const RecordCompanion &c : std::as_const(m_spec.companions)) {
        requireIdentifier(c.table);
        requireIdentifier(c.key);
        requireIdentifier(c.link);
    }
    // Steps with their own run function never use table or column, so only the plain DELETE steps
    // are checked.
    for (const CascadeStep &s : std::as_const(m_spec.cascade))
        if (!s.run) {
            requireIdentifier(s.table);
            requireIdentifier(s.column);
        }
    // Names left empty are derived: for example, table CADMEMBRO and noun Membro give grid name
    // CADMEMBRO, navigator Nvg_Membro and first tab Tab_Membro.
    if (m_spec.gridName.isEmpty())
        m_spec.gridName = m_spec.table;
    if (m_spec.navigatorName.isEmpty())
        m_spec.navigatorName = m_spec.noun;
    if (m_spec.firstTabName.isEmpty())
        m_spec.firstTabName = QStringLiteral("Tab_") + m_spec.noun;
    setWindowTitle(m_spec.caption);
    m_firstTab->setObjectName(m_spec.firstTabName);
    m_pages->setTabText(0, m_spec.firstTabCaption.isEmpty() ? m_spec.caption : m_spec.firstTabCaption);
    m_navigator->setObjectName(QStringLiteral("Nvg_") + m_spec.navigatorName);
    if (!m_spec.editPagesName.isEmpty())
        m_panel.pages->setObjectName(m_spec.editPagesName);
    if (!m_spec.readAloudButton.isEmpty())
        m_panel.readAloud->setObjectName(m_spec.readAloudButton);
    if (!m_spec.closeEditButton.isEmpty())
        m_panel.close->setObjectName(m_spec.closeEditButton);

    // This second dataset on the same connection serves only nextCode, so code lookups never
    // disturb the main dataset's position.
    m_atualizar = std::make_unique<Dataset>(churchConnection());
    // Monta must run before the edit cycle is made, because it fills m_editors; openDefaults must
    // run before TVoz is built, because it sets m_voiceNumber.
    Monta();
    openDefaults();

    Dataset *main = m_spec.main;
    m_navigator->setDataset(main);
    EditCycleSpec cycle;
    cycle.dataset = main;
    for (const RecordCompanion &c : std::as_const(m_spec.companions))
        cycle.companions.append(c.dataset);
    cycle.noun = m_spec.noun;
    cycle.stateNoun = m_spec.stateNoun;
    cycle.checks = [this] { return checkRow(); };
    cycle.fixedValues = m_spec.fixedValues;
    cycle.defaults = m_spec.defaults;
    cycle.firstRow = m_spec.firstEditRow;
    cycle.firstButton = QStringLiteral("Btn_Incluir");
    // The cycle's bool argument is dropped; the register's hook, if it has one, runs with no
    // arguments.
    cycle.saveWithRow = [this](bool) {
        if (m_spec.saveWithMainRow)
            m_spec.saveWithMainRow();
    };
    cycle.savedWithRow = m_spec.savedWithMainRow;
    m_cycle = new EditCycle(this, std::move(cycle));
    m_cycle->setWidgets(m_panel, m_editors, m_grid, 0);
    // A register with nothing to read aloud has no read-aloud button.
    if (m_spec.readAloudFields.isEmpty())
        m_panel.readAloud->hide();
    connect(main, &Dataset::stateChanged, this, &RecordScreen::DsStateChange);
    connect(main, &Dataset::currentChanged, this, &RecordScreen::DsDataChange);
    connect(main, &Dataset::reset, this, &RecordScreen::DsDataChange);
    // Only a change to the whole row (field below zero) counts as a row change; edits to single
    // fields do not reload the companions.
    connect(main, &Dataset::dataChanged, this, [this](int, int field) {
        if (field < 0)
            DsDataChange();
    });
    // Members with companions post them first and delete the children before the main row.
    Dataset::Hook previousPost = main->beforePost, previousDelete = main->beforeDelete;
    main->beforePost = [this, previousPost](Dataset &ds) {
        postCompanions();
        if (previousPost)
            previousPost(ds);
    };
    main->beforeDelete = [this, previousDelete](Dataset &ds) {
        // The key comes from the row being deleted, and runCascade's DELETEs run inside the
        // transaction that apagar opens around remove.
        runCascade(ds.fieldByName(m_spec.key).asString());
        if (previousDelete)
            previousDelete(ds);
    };

    m_panel.status->clear();
    // The label reads the browsing text from the start, not only after the first change of state.
    if (m_spec.statusFromStart && main->state() == Dataset::State::Browse)
        m_panel.status->setText(dsEditModesStr[0] + ' ' + m_spec.noun);
    clearRowLabels();
    // This shows the first tab through the guard, so a register starts on its list.
    m_guard->forcePage(0);

    // The speech rate comes from VELOCVOZ only when a parameter row exists and has that column; a
    // null value gives 0, " 3 " gives 3, and non-numeric text gives 0 through toInt.
    const QVariant rate = m_parametro && m_parametro->recNo() >= 0 && m_parametro->hasField(QStringLiteral("VELOCVOZ"))
        ? m_parametro->value(QStringLiteral("VELOCVOZ"))
        : QVariant();
    m_voz = std::make_unique<TVoz>(m_voiceNumber);
    if (m_spec.applyRate && m_voz->SpVoice)
        m_voz->SpVoice->setRate(rate.isNull() ? 0 : rate.toString().trimmed().toInt());
    // The grids keep their own selection colours under a skin; their other styles are the skin's palette.
    AplicaSkin(this, login().Skin_Uso, login().UsaSkin);
}

void RecordScreen::Monta()
{
    const QString g = m_spec.gridName;
    // With grid name CADMEMBRO, the grid becomes GRD_CADMEMBRO and its view GRV_CADMEMBRO.
    m_grid->setObjectName(QStringLiteral("GRD_") + g);
    m_grid->setViewName(QStringLiteral("GRV_") + g);
    m_grid->setImages(m_spec.images);
    m_grid->setDataset(m_spec.main);
    m_grid->setKeyFilter(m_spec.keyFilter);
    m_grid->beginUpdate();
    m_grid->clearColumns();
    for (const ListColumn &c : std::as_const(m_spec.columns))
        m_grid->addColumn(c);
    m_grid->endUpdate();
    m_grid->setEmptyText(QString());
    m_grid->setFilterTranslation(true);

    for (int p = 0; p < m_spec.editorPages.size(); ++p) {
        const RecordEditorPage &page = m_spec.editorPages[p];
        // Each page holds its editor and, when a register adds some, a bar of buttons under it.
        auto *pageWidget = new QWidget(m_panel.pages);
        auto *pageLayout = new QVBoxLayout(pageWidget);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->setSpacing(0);
        auto *ed = new RecordEditor(pageWidget);
        pageLayout->addWidget(ed, 1);
        // Without an explicit name, the first page is VGR_ plus the grid name and later ones add
        // their 1-based number: VGR_CADMEMBRO, then VGR_CADMEMBRO2, VGR_CADMEMBRO3.
        ed->setObjectName(!page.name.isEmpty() ? page.name
                          : p == 0             ? QStringLiteral("VGR_") + g
                                               : QStringLiteral("VGR_%1%2").arg(g).arg(p + 1));
        ed->setImages(m_spec.images);
        // A page without its own dataset edits the main one.
        ed->setDataset(page.dataset ? page.dataset : m_spec.main);
        ed->setKeyFilter(m_spec.keyFilter);
        fillEditor(ed, page.items, page.headerWidth);
        m_panel.pages->addTab(pageWidget, page.caption.isEmpty() ? m_spec.noun : page.caption);
        // m_editors keeps the page order; the edit cycle, checkRow and editor() all rely on it.
        m_editors.append(ed);
    }
}

// Opens one row of user settings, CADPARAMETRO joined with defaultsTable when the spec names one,
// unless the spec supplies its own SQL. With one extra column X and no table, the text is "SELECT
// P.VOZUSAR, P.VELOCVOZ, P.X FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO".
void RecordScreen::openDefaults()
{
    m_parametro = std::make_unique<Dataset>(churchConnection());
    QString sql = m_spec.defaultsSql;
    if (sql.isEmpty()) {
        QStringList params{QStringLiteral("P.VOZUSAR"), QStringLiteral("P.VELOCVOZ")};
        for (const QString &c : std::as_const(m_spec.defaultsExtraColumns)) {
            requireIdentifier(c);
            params.append(QStringLiteral("P.") + c);
        }
        if (m_spec.defaultsTable.isEmpty()) {
            sql = QStringLiteral("SELECT %1 FROM CADPARAMETRO P WHERE P.CDUSUARIO = :CDUSUARIO").arg(params.join(QStringLiteral(", ")));
        } else {
            requireIdentifier(m_spec.defaultsTable);
            sql = QStringLiteral("SELECT R.*, %1 FROM %2 R, CADPARAMETRO P WHERE R.CDUSUARIO = :CDUSUARIO AND P.CDUSUARIO = :CDUSUARIO")
                      .arg(params.join(QStringLiteral(", ")), m_spec.defaultsTable);
        }
    }
    m_parametro->setSql(sql);
    m_parametro->setParam(QStringLiteral("CDUSUARIO"), login().CodUsuario);
    m_parametro->open();
    m_voiceNumber = 0;
    // recNo() below zero means the user has no parameter row; that case, a missing column and a
    // non-numeric value all leave voice 0.
    if (m_parametro->recNo() >= 0 && m_parametro->hasField(QStringLiteral("VOZUSAR"))) {
        bool ok = false;
        const int n = m_parametro->fieldByName(QStringLiteral("VOZUSAR")).asString().trimmed().toInt(&ok);
        m_voiceNumber = ok ? n : 0;
    }
}

// Prefers the data object's connection and falls back to the main dataset's; the result is null
// when neither exists, for example after release.
Connection *RecordScreen::churchConnection() const
{
    if (m_bd && m_bd->conexao() && m_bd->conexao()->Conexao)
        return m_bd->conexao()->Conexao;
    return m_spec.main ? m_spec.main->connection() : nullptr;
}

// ---- components ------------------------------------------------------------------------------------------

RecordEditor *RecordScreen::editor(const QString &name) const
{
    // Matches by object name and returns the first editor found, or null.
    for (RecordEditor *e : m_editors)
        if (e->objectName() == name)
            return e;
    return nullptr;
}

// findChild searches recursively, so this also finds buttons on editor pages and in the top bar,
// returning the first one with that name.
QPushButton *RecordScreen::button(const QString &name) const { return findChild<QPushButton *>(name); }

QPushButton *RecordScreen::addButton(const QString &name, const QString &text, const QString &hint, int tag,
                                     std::function<void()> onClick)
{
    QPushButton *b = makeButton(m_buttonBar, name, text, hint, tag);
    // The insert point moves up after each insert, so added buttons keep the order in which they
    // were added.
    static_cast<QHBoxLayout *>(m_buttonBar->layout())->insertWidget(m_memberButtonsAt++, b);
    if (onClick)
        connect(b, &QPushButton::clicked, this, [onClick] { ErrorReport::guarded(onClick); });
    return b;
}

QPushButton *RecordScreen::addEditorButton(int page, const QString &name, const QString &text, const QString &hint,
                                           int tag, std::function<void()> onClick)
{
    QWidget *pageWidget = editorPage(page);
    if (!pageWidget)
        return nullptr;
    // Each page gets one button bar, made on first use and found again by name among the page's
    // direct children.
    auto *bar = pageWidget->findChild<QWidget *>(QStringLiteral("Pnl_BotoesEdicao"), Qt::FindDirectChildrenOnly);
    if (!bar) {
        bar = new QWidget(pageWidget);
        bar->setObjectName(QStringLiteral("Pnl_BotoesEdicao"));
        auto *layout = new QHBoxLayout(bar);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->addStretch();
        pageWidget->layout()->addWidget(bar);
    }
    QPushButton *b = makeButton(bar, name, text, hint, tag);
    auto *layout = static_cast<QHBoxLayout *>(bar->layout());
    // The bar starts with only a stretch, so each button goes just before it: buttons line up on
    // the left in the order they were added.
    layout->insertWidget(layout->count() - 1, b);
    // A VisibleEditing button is shown only while m_alterando is set; every other button starts
    // visible.
    b->setVisible(tag != ButtonTag::VisibleEditing || m_alterando);
    if (onClick)
        connect(b, &QPushButton::clicked, this, [onClick] { ErrorReport::guarded(onClick); });
    return b;
}

QLabel *RecordScreen::addStatusLabel(const QString &name)
{
    auto *label = new QLabel(m_panel.statusStrip);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    m_panel.statusStrip->layout()->addWidget(label);
    return label;
}

void RecordScreen::addListView(QWidget *view, ListViewPlace place)
{
    // The view goes at the top of the first tab with stretch 1, and the list panel drops to
    // stretch 0, so the view takes the spare height.
    if (place == ListViewPlace::AboveList) {
        auto *tab = static_cast<QVBoxLayout *>(m_firstTab->layout());
        tab->insertWidget(0, view, 1);
        tab->setStretchFactor(m_listPanel, 0);
        return;
    }
    auto *list = static_cast<QVBoxLayout *>(m_listPanel->layout());
    // The grid may stand in a group by now: the view goes beside whatever holds it in the list panel.
    QWidget *holder = m_grid;
    while (holder->parentWidget() && holder->parentWidget() != m_listPanel)
        holder = holder->parentWidget();
    const int at = list->indexOf(holder);
    // If nothing is found, at is -1 and both places insert at 0, the top of the list panel.
    list->insertWidget(place == ListViewPlace::BeforeGrid ? qMax(0, at) : at + 1, view, 1);
}

// A positive height fixes the list panel; zero or less removes both limits again.
void RecordScreen::setListHeight(int height)
{
    if (height > 0)
        m_listPanel->setFixedHeight(height);
    else {
        m_listPanel->setMinimumHeight(0);
        m_listPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// Returns QWIDGETSIZE_MAX while the height is not fixed.
int RecordScreen::listHeight() const { return m_listPanel->maximumHeight(); }

// The grid is moved into the caller's group box, placed in a row with an optional side widget, and
// put at the top of the list panel. The group's layout is returned so the caller can add more
// under the grid.
QVBoxLayout *RecordScreen::groupGrid(QGroupBox *group, int stretch, QWidget *side, int sideStretch)
{
    auto *list = static_cast<QVBoxLayout *>(m_listPanel->layout());
    list->removeWidget(m_grid);
    auto *row = new QWidget(m_listPanel);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(2, 2, 2, 2);
    auto *groupLayout = new QVBoxLayout(group);
    m_grid->setParent(group);
    groupLayout->addWidget(m_grid, 1);
    rowLayout->addWidget(group, stretch);
    if (side)
        rowLayout->addWidget(side, sideStretch);
    list->insertWidget(0, row, 1);
    return groupLayout;
}

// A widget already on the bar is taken out first, and the insert point drops by one if it stood
// before it. The widget then goes to the end, after Imprimir, or just after the navigator; the
// second case pushes the insert point up by one, for example from 7 to 8.
void RecordScreen::placeOnButtonBar(QWidget *widget, BarPlace place)
{
    auto *bar = static_cast<QHBoxLayout *>(m_buttonBar->layout());
    const int before = bar->indexOf(widget);
    if (before >= 0) {
        bar->removeWidget(widget);
        if (before < m_memberButtonsAt)
            --m_memberButtonsAt;
    }
    if (place == BarPlace::End) {
        bar->addWidget(widget);
        return;
    }
    bar->insertWidget(bar->indexOf(m_navigator) + 1, widget);
    ++m_memberButtonsAt;
}

// Only one export frame exists per screen, so any earlier one is deleted first; when the factory
// gives no frame, nothing pops up.
void RecordScreen::exportGrid(ListGrid *grid, QPushButton *button, const QString &title, const QString &baseName,
                              const QString &linkCaption)
{
    delete m_exportFrame;
    ExportRequest r;
    r.screen = this;
    r.grid = grid;
    r.title = title;
    r.baseName = baseName;
    r.folder = QCoreApplication::applicationDirPath();
    r.linkCaption = linkCaption;
    r.callout = m_callout;
    r.button = button;
    m_exportFrame = exportFrame(r);
    if (!m_exportFrame)
        return;
    m_callout->setContent(m_exportFrame);
    m_callout->popupAt(button);
}

// While an inner host is open, the page goes into the host's inner tabs and the returned number is
// InnerPages × (host + 1) + inner index; for host 0 and inner tab 2, that is InnerPages + 2.
// Otherwise the page goes on the outer tabs and gets its plain index.
int RecordScreen::addPage(QWidget *page, const QString &name, const QString &caption, std::function<void()> onShow,
                          ListGrid *copyGrid)
{
    page->setObjectName(name);
    if (copyGrid) {
        copyGrid->setPopupMenu(m_copyMenu);
        copyGrid->setKeyFilter(m_spec.keyFilter);
    }
    if (m_openHost >= 0) {
        InnerHost &h = m_inner[m_openHost];
        // Signals are blocked around addTab so that adding the first tab, which can make it
        // current, does not run the page-change handlers.
        h.guard->blockSignals(true);
        const int inner = h.pages->addTab(page, caption);
        h.guard->blockSignals(false);
        h.onShow.append(std::move(onShow));
        h.grids.append(copyGrid);
        return InnerPages * (m_openHost + 1) + inner;
    }
    m_guard->blockSignals(true);
    const int index = m_pages->addTab(page, caption);
    m_guard->blockSignals(false);
    // The lists are padded so their index matches the tab index; slot 0, the list tab, stays
    // empty.
    while (m_pageShow.size() <= index) {
        m_pageShow.append(std::function<void()>());
        m_pageGrids.append(QPointer<ListGrid>());
    }
    m_pageShow[index] = std::move(onShow);
    m_pageGrids[index] = copyGrid;
    return index;
}

QTabWidget *RecordScreen::beginInnerPages(const QString &name, const QString &caption, const QString &pagesName,
                                          std::function<void()> onShow)
{
    auto *host = new QWidget;
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pages = new QTabWidget(host);
    pages->setObjectName(pagesName);
    layout->addWidget(pages);
    // m_openHost is reset first, so the host page itself lands on the outer tabs and not inside an
    // earlier host.
    m_openHost = -1;
    const int outer = addPage(host, name, caption, std::move(onShow));
    InnerHost h;
    h.pages = pages;
    h.guard = new PageGuard(pages, this);
    h.guard->setCanChange([this] { return Pgc_GeralPageChanging(); });
    h.outer = outer;
    const int number = int(m_inner.size());
    // number is this host's position in m_inner, taken before the append below, so the handler
    // finds this host and reports InnerPages × (number + 1) + index to onTabChanged.
    connect(h.guard, &PageGuard::changed, this, [this, number](int index) {
        ErrorReport::guarded([&] {
            const InnerHost &ih = m_inner[number];
            if (index >= 0 && index < ih.onShow.size() && ih.onShow[index])
                ih.onShow[index]();
            onTabChanged(InnerPages * (number + 1) + index);
        });
    });
    m_inner.append(h);
    // Later addPage calls fill this host until endInnerPages.
    m_openHost = number;
    return pages;
}

void RecordScreen::endInnerPages() { m_openHost = -1; }

// Numbers below InnerPages are outer tabs. Larger ones are split into host and inner tab:
// InnerPages × 2 + 1 shows host 1's outer tab, then its inner tab 1. An unknown host is ignored.
void RecordScreen::showPage(int page)
{
    if (page < InnerPages) {
        m_guard->forcePage(page);
        return;
    }
    const int host = page / InnerPages - 1;
    if (host < 0 || host >= m_inner.size())
        return;
    m_guard->forcePage(m_inner[host].outer);
    m_inner[host].guard->forcePage(page % InnerPages);
}

// A pivot page is fed the main dataset and the spec's fields, while a sheet page is built from its
// caption, control and file. Either way, its export button is tied to exportDataPage through the
// page's index.
DataPage RecordScreen::addDataPage(const DataPageSpec &spec)
{
    DataPage page;
    QWidget *widget = nullptr;
    QPushButton *exportButton = nullptr;
    if (spec.kind == DataPageSpec::Kind::Pivot) {
        page.pivot = new TPaginaCubo(spec.control);
        PivotGrid *pvg = page.pivot->PVG;
        pvg->setDataset(m_spec.main);
        pvg->setImages(m_spec.images);
        pvg->beginUpdate();
        pvg->clearFields();
        if (spec.fields)
            spec.fields(*pvg);
        pvg->endUpdate();
        widget = page.pivot;
        exportButton = page.pivot->Btn_ExpGrdDtVl;
    } else {
        page.sheet = new TPaginaPlanilha(spec.sheetCaption, spec.control, spec.sheetFile);
        widget = page.sheet;
        exportButton = page.sheet->Btn_ExporPlan;
    }
    page.index = addPage(widget, spec.name, spec.caption);
    m_dataPages.append({spec, page});
    const int index = page.index;
    // The index is captured by value and looked up again in m_dataPages when clicked.
    connect(exportButton, &QPushButton::clicked, this, [this, index] { ErrorReport::guarded([this, index] { exportDataPage(index); }); });
    return page;
}

void RecordScreen::exportDataPage(int index)
{
    auto entry = std::find_if(m_dataPages.cbegin(), m_dataPages.cend(), [index](const auto &p) { return p.second.index == index; });
    // An index with no data page, or read-only mode, ends the export quietly; having no current
    // row gets a warning.
    if (entry == m_dataPages.cend() || isReadOnlyMode())
        return;
    if (currentKey().isEmpty()) {
        Dialogs::warning(Atencao, SemRegistros);
        return;
    }
    const DataPageSpec &spec = entry->first;
    const DataPage &page = entry->second;
    // One export frame per screen: the list's or a page's, whichever was made last.
    delete m_exportFrame;
    auto *frame = new TFrma_Exporta(this);
    frame->ExpDiretorioDlg = QCoreApplication::applicationDirPath();
    frame->ExpPopUP = m_callout;
    frame->ExpTituloDlg = spec.exportTitle;
    frame->ExpFileNameDlg = spec.exportBaseName;
    frame->LinkPDF = spec.link;
    // Captions left empty in the spec's link fall back to exportLinkCaption.
    if (frame->LinkPDF.documentCaption.isEmpty())
        frame->LinkPDF.documentCaption = spec.exportLinkCaption;
    if (frame->LinkPDF.pdfTitle.isEmpty())
        frame->LinkPDF.pdfTitle = spec.exportLinkCaption;
    QPushButton *under = nullptr;
    if (page.pivot) {
        frame->ExpTipo = ExportSource::Pivot;
        // The pivot is refreshed before its export model is taken, so the export matches what is
        // shown.
        page.pivot->PVG->refresh();
        frame->ExpPVT_Exportar = GridSource(page.pivot->PVG->exportModel());
        under = page.pivot->Btn_ExpGrdDtVl;
    } else {
        frame->ExpTipo = ExportSource::Sheet;
        frame->ExpPLAN_Exportar = page.sheet->Planilha;
        under = page.sheet->Btn_ExporPlan;
    }
    m_exportFrame = frame;
    m_callout->setContent(frame);
    m_callout->popupAt(under);
}

// Returns empty when there is no main dataset, when it is closed or has no current row, or when it
// lacks the key column; many buttons treat empty as "no record".
QString RecordScreen::currentKey() const
{
    Dataset *ds = m_spec.main;
    if (!ds || !ds->isActive() || ds->recNo() < 0 || !ds->hasField(m_spec.key))
        return {};
    return ds->value(m_spec.key).toString();
}

// ---- buttons by their tags -------------------------------------------------------------------------------

void RecordScreen::controlButtons(bool browsing) { fControlButtons(this, browsing); }

void RecordScreen::readOnlyButtons()
{
    // Every button is hidden first. Then only Sair, the close-edit button, the read-aloud button
    // (when there are fields to read) and the spec's keptInReadOnly buttons are shown again by
    // name; names with no button are skipped.
    fInvisivelButtons(this);
    // By name: a screen may delete the panel buttons it does not use.
    QStringList kept{QStringLiteral("Btn_Sair"),
                     m_spec.closeEditButton.isEmpty() ? QStringLiteral("Btn_FechaEdicao") : m_spec.closeEditButton};
    if (!m_spec.readAloudFields.isEmpty())
        kept += m_spec.readAloudButton.isEmpty() ? QStringLiteral("Btn_Ouvir") : m_spec.readAloudButton;
    kept += m_spec.keptInReadOnly;
    QList<QObject *> buttons;
    for (const QString &name : std::as_const(kept))
        if (auto *b = findChild<QAbstractButton *>(name))
            buttons.append(b);
    fVisivelButtons(buttons, QList<bool>(buttons.size(), true));
}

// The icon is chosen in order: a themed icon for the name, then the given standard pixmap;
// SP_CustomBase means no icon. autoDefault is off, so Enter in an editor presses no button.
QPushButton *RecordScreen::makeButton(QWidget *parent, const QString &name, const QString &text, const QString &hint, int tag,
                                      QStyle::StandardPixmap icon)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    ButtonTag::set(b, tag);
    if (const QIcon themed = Icones::icone(name); !themed.isNull())
        b->setIcon(themed);
    else if (icon != QStyle::SP_CustomBase)
        b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoDefault(false);
    return b;
}

// The rows are cleared and rebuilt in item order, and the editor ends not editing until the cycle
// opens it.
void RecordScreen::fillEditor(RecordEditor *ed, const QList<EditorItem> &items, int headerWidth)
{
    ed->beginUpdate();
    ed->clearRows();
    for (const EditorItem &item : items) {
        if (item.isCategory)
            ed->addCategory(item.name, item.caption, item.collapsed);
        else
            ed->addRow(item.row);
    }
    ed->setHeaderWidth(headerWidth);
    ed->endUpdate();
    ed->setEditing(false);
}

// Returns false when the window is active but the button did not get focus; callers then stop. An
// inactive window counts as success, since focus cannot be checked there.
bool RecordScreen::takeFocus(QPushButton *b)
{
    if (!b)
        return false;
    b->setFocus(Qt::OtherFocusReason);
    // Only an active window can say who holds the focus.
    return !isActiveWindow() || b->hasFocus();
}

// Covers the main dataset, the companions and the register's extra editable datasets; any one of
// them editing counts.
bool RecordScreen::anyEditing() const
{
    if (m_spec.main && m_spec.main->isEditing())
        return true;
    for (const RecordCompanion &c : m_spec.companions)
        if (c.dataset && c.dataset->isEditing())
            return true;
    for (Dataset *d : m_spec.editableDatasets)
        if (d && d->isEditing())
            return true;
    return false;
}

// ---- show, activate, close -------------------------------------------------------------------------------

void RecordScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show runs FormActivate(true); later shows do nothing here.
    if (!m_shown) {
        m_shown = true;
        FormActivate(true);
    }
}

bool RecordScreen::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // Coming back from a window opened over it keeps an edit in progress as it was.
    if (event->type() == QEvent::WindowActivate && m_shown)
        FormActivate(false);
    return handled;
}

void RecordScreen::FormActivate(bool first)
{
    // Buttons go back to the browsing state only when nothing is editing, so coming back to an
    // open edit keeps its buttons as they were.
    if (!anyEditing() && !m_alterando)
        controlButtons(true);
    if (isReadOnlyMode())
        readOnlyButtons();
    if (first) {
        ErrorReport::guarded([this] { DsDataChange(); });
        // The first activation loads the current row's companions and labels and maximizes the
        // window.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// This empty override stops QDialog from closing on Escape.
void RecordScreen::reject()
{
    // Escape reaches the window when no grid takes it; a register closes only through Sair or the frame.
}

void RecordScreen::closeEvent(QCloseEvent *event)
{
    if (anyEditing()) {
        event->ignore(); // refused silently: the row being edited stays as it is
        return;
    }
    // Closing releases the datasets before accepting; ErrorReport::guarded takes any error, and
    // the close still goes ahead.
    ErrorReport::guarded([this] { release(); });
    setResult(QDialog::Rejected);
    event->accept();
}

void RecordScreen::Btn_SairClick() { close(); }

// Lists the main dataset, the companions and the editable datasets, with nulls removed; this is
// the set that release closes and the destructor silences.
QList<Dataset *> RecordScreen::closedDatasets() const
{
    QList<Dataset *> all{m_spec.main};
    for (const RecordCompanion &c : std::as_const(m_spec.companions))
        all << c.dataset;
    all << m_spec.editableDatasets;
    all.removeAll(nullptr);
    return all;
}

// Runs only once. onClose comes first, while the datasets are still open. Pivots are detached
// before the datasets close. The views and navigator let go, the voice stops, and the spec and
// cycle lose their dataset pointers, so later signals or clicks find no main dataset and return.
void RecordScreen::release()
{
    if (m_released)
        return;
    m_released = true;
    onClose();
    delete m_exportFrame;
    for (const auto &[spec, page] : std::as_const(m_dataPages))
        if (page.pivot)
            page.pivot->PVG->setDataset(nullptr);
    for (Dataset *d : closedDatasets())
        d->close();
    for (QString *id : std::as_const(m_spec.idsClearedOnClose))
        if (id)
            id->clear();
    m_grid->setDataset(nullptr);
    for (RecordEditor *e : std::as_const(m_editors))
        e->setDataset(nullptr);
    m_navigator->setDataset(nullptr);
    if (m_parametro)
        m_parametro->close();
    m_parametro.reset();
    m_atualizar.reset();
    if (m_voz)
        m_voz->Destruir();
    m_voz.reset();
    m_spec.main = nullptr;
    m_spec.companions.clear();
    if (m_cycle) {
        m_cycle->spec().dataset = nullptr;
        m_cycle->spec().companions.clear();
        m_cycle->spec().savedWithRow.clear();
    }
    m_spec.editableDatasets.clear();
    m_bd.reset();
}

// ---- state and row changes -------------------------------------------------------------------------------

void RecordScreen::DsStateChange()
{
    Dataset *ds = m_spec.main;
    if (!ds)
        return;
    // The navigator is disabled while the main row is editing, so the row cannot move in the
    // middle of an edit.
    m_navigator->setEnabled(!ds->isEditing());
}

void RecordScreen::DsDataChange()
{
    Dataset *ds = m_spec.main;
    // Closing the screen resets the dataset too: there is no row to follow then.
    if (m_inDelete || (m_cycle && m_cycle->isSaving()) || !ds || !ds->isActive() || ds->isEditing())
        return;
    m_codigo = currentKey();
    reloadCompanions();
    onRowChanged();
}

// Each companion that follows the main row and is not editing is reopened on the current key.
// Table CADX, link CDMEMBRO and key CDX give "SELECT * FROM CADX WHERE CDMEMBRO = :CDMEMBRO ORDER
// BY CDX". An empty m_codigo is still bound.
void RecordScreen::reloadCompanions()
{
    for (const RecordCompanion &c : std::as_const(m_spec.companions)) {
        if (!c.followsMainRow || !c.dataset || c.dataset->isEditing())
            continue;
        c.dataset->close();
        // In code order, so a reload never depends on where the engine stored the rows.
        c.dataset->setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2").arg(c.table, c.link) +
                          (c.key.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + c.key));
        c.dataset->setParam(c.link, m_codigo);
        c.dataset->open();
    }
}

// ---- tabs and copy menu ----------------------------------------------------------------------------------

void RecordScreen::Pgc_GeralChange(int index)
{
    // The key is read before the page's onShow runs, so the handler sees the current row; tab 0
    // has no onShow.
    ErrorReport::guarded([&] {
        m_codigo = currentKey();
        if (index > 0 && index < m_pageShow.size() && m_pageShow[index])
            m_pageShow[index]();
        onTabChanged(index);
        // A sheet is written again on its own tab, and its earlier worksheet goes on any other.
        for (const auto &[spec, page] : std::as_const(m_dataPages))
            if (page.sheet)
                page.sheet->Regenera(index == page.index, m_grid, m_spec.main, m_codigo);
    });
}

// The list tab uses the list grid. Another tab uses the grid given to addPage, or, for an inner
// host, the grid of its current inner tab. Without one, copying a cell falls back to the list
// grid, but copying a line does so only when copyLineFallsBackToList is set.
ListGrid *RecordScreen::copyGridOfActiveTab(bool forCell) const
{
    const int index = m_pages->currentIndex();
    if (index <= 0)
        return m_grid;
    ListGrid *g = index < m_pageGrids.size() ? m_pageGrids[index].data() : nullptr;
    for (const InnerHost &h : m_inner)
        if (h.outer == index) {
            const int inner = h.pages->currentIndex();
            g = inner >= 0 && inner < h.grids.size() ? h.grids[inner].data() : nullptr;
        }
    return g ? g : forCell || m_spec.copyLineFallsBackToList ? m_grid : nullptr;
}

void RecordScreen::Mni_CopiarCelulaClick()
{
    ListGrid *g = copyGridOfActiveTab(true);
    const QList<int> rows = g ? g->selectedRows() : QList<int>();
    if (rows.isEmpty())
        return;
    const int row = rows.first();
    QString text;
    // With a focused column, only that cell is copied. Otherwise the visible columns from the
    // second one on are joined, each preceded by " | ": for visible columns A, B, C this gives " |
    // B | C".
    if (g->focusedColumn() >= 0) {
        text = g->displayText(row, g->focusedColumn());
    } else {
        const QList<int> shown = g->visibleColumns();
        for (int i = 1; i < shown.size(); ++i)
            text += QStringLiteral(" | ") + g->displayText(row, shown[i]);
    }
    QApplication::clipboard()->setText(text);
}

void RecordScreen::Mni_CopiarLinhaClick()
{
    ListGrid *g = copyGridOfActiveTab(false);
    if (!g || g->selectedRows().isEmpty())
        return;
    // The text comes from the grid's selectedRowsText, which covers all selected rows.
    QApplication::clipboard()->setText(g->selectedRowsText());
}

// ---- the edit panel --------------------------------------------------------------------------------------

void RecordScreen::GRVDblClick()
{
    // The double-click and the close button only open and shut the panel; the edit itself goes
    // through the cycle.
    if (m_cycle)
        m_cycle->openPanel();
}

void RecordScreen::Btn_FechaEdicaoClick()
{
    if (m_cycle)
        m_cycle->shutPanel();
}

// ---- the record edit cycle -------------------------------------------------------------------------------

void RecordScreen::requireIdentifier(const QString &name)
{
    // Requires a letter or underscore first, then letters, digits, underscores or $: CAD_MEMBRO
    // passes, while "CAD MEMBRO" or an empty name throws Error.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Nome de tabela ou coluna inválido: '%1'").arg(name));
}

QString RecordScreen::nextCode(const QString &key, const QString &table)
{
    // The next code comes from fCodDefault, run through the separate m_atualizar dataset.
    return fCodDefault(m_atualizar.get(), key, table);
}

void RecordScreen::copyDefaults() { m_cycle->copyDefaults(m_parametro.get()); }

void RecordScreen::Btn_IncluirClick()
{
    // Nothing starts when the focus could not move to Incluir, or in read-only mode.
    if (isReadOnlyMode() || !m_spec.main || !takeFocus(button(QStringLiteral("Btn_Incluir"))))
        return;
    ErrorReport::guarded([this] {
        m_cycle->begin([this] {
            Dataset *main = m_spec.main;
            // The main row and every companion are appended before any value is set. With
            // keyFromCode, the main key gets the next code; each companion gets its own next code
            // and is linked to the main code, which is empty when keyFromCode is off.
            main->append();
            for (const RecordCompanion &c : std::as_const(m_spec.companions))
                c.dataset->append();
            const QString code = m_spec.keyFromCode ? nextCode(m_spec.key, m_spec.table) : QString();
            if (m_spec.keyFromCode)
                main->setValue(m_spec.key, code);
            for (const RecordCompanion &c : std::as_const(m_spec.companions)) {
                c.dataset->setValue(c.key, nextCode(c.key, c.table));
                c.dataset->setValue(c.link, code);
            }
            // Parameter-based values come after the keys, then the register's onInsert hook, then
            // the labels are cleared for the new row.
            m_cycle->newRowValues(m_parametro.get());
            onInsert();
            clearRowLabels();
        });
    });
}

void RecordScreen::Btn_AlterarClick()
{
    if (isReadOnlyMode() || !m_spec.main)
        return;
    if (currentKey().isEmpty()) {
        Dialogs::warning(Atencao, m_spec.msgNoRowToChange);
        return;
    }
    // m_codigo is set before the cycle begins, because the companion link below is filled from it.
    m_codigo = currentKey();
    if (!takeFocus(button(QStringLiteral("Btn_Alterar"))))
        return;
    ErrorReport::guarded([this] {
        m_cycle->begin([this] {
            m_spec.main->edit();
            for (const RecordCompanion &c : std::as_const(m_spec.companions)) {
                // reloadCompanions reopens every companion that follows the main row, not only
                // this one.
                if (!c.dataset->isActive())
                    reloadCompanions();
                // A row without its companion gains one on its first edit.
                if (c.dataset->recNo() >= 0)
                    c.dataset->edit();
                else
                    c.dataset->append();
                // Only empty key and link fields are filled, so an existing companion keeps its
                // codes.
                if (c.dataset->fieldByName(c.key).asString().isEmpty())
                    c.dataset->setValue(c.key, nextCode(c.key, c.table));
                if (c.dataset->fieldByName(c.link).asString().isEmpty())
                    c.dataset->setValue(c.link, m_codigo);
            }
            onEdit();
        });
    });
}

bool RecordScreen::checkRow() { return passesChecks(m_spec.required, m_spec.main, m_spec.validate, m_editors); }

// Called from the main dataset's beforePost hook, so the companions are written before the main
// row.
void RecordScreen::postCompanions()
{
    for (const RecordCompanion &c : std::as_const(m_spec.companions))
        if (c.dataset && c.dataset->isEditing())
            c.dataset->post();
}

void RecordScreen::Btn_GravarClick()
{
    if (!m_spec.main)
        return;
    // The main row, its companions and what the register saves with them are one unit of work; a refused
    // one leaves them all editing as they were, to be saved again with Gravar or dropped with Cancelar.
    ErrorReport::guarded([this] {
        // Only a successful save reloads the companions and labels; a refused save leaves
        // everything in edit mode.
        if (m_cycle->save())
            DsDataChange();
    });
}

void RecordScreen::Btn_CancelarClick()
{
    if (!m_spec.main)
        return;
    ErrorReport::guarded([this] {
        m_cycle->cancel();
        // After a cancel, the row shown is reread whatever the cycle did.
        DsDataChange();
    });
}

void RecordScreen::Btn_ApagarClick()
{
    if (isReadOnlyMode() || !m_spec.main)
        return;
    if (currentKey().isEmpty()) {
        Dialogs::warning(Atencao, m_spec.msgNoRowToDelete);
        return;
    }
    // Speech is stopped before the confirmation box appears.
    if (m_voz)
        m_voz->PararFala();
    QPushButton *incluir = button(QStringLiteral("Btn_Incluir"));
    if (incluir && incluir->isEnabled())
        incluir->setFocus();
    // The caption defaults to Atencao; a deleteQuestion function, when set, takes the place of the
    // fixed question.
    if (!Dialogs::confirm(m_spec.msgDeleteCaption.isEmpty() ? Atencao : m_spec.msgDeleteCaption,
                          m_spec.deleteQuestion ? m_spec.deleteQuestion() : m_spec.msgDeleteQuestion))
        return;
    ErrorReport::guarded([this] { apagar(); });
}

void RecordScreen::apagar()
{
    Dataset *ds = m_spec.main;
    Connection *c = ds->connection();
    BusyCursor busy;
    bool removed = false;
    // m_inDelete keeps DsDataChange quiet while remove moves the dataset; remove fires
    // beforeDelete, so the cascade runs inside the same transaction.
    m_inDelete = true;
    try {
        // The children and the row go together or not at all.
        Transaction t(*c);
        ds->remove();
        // removed tells a failed remove, where nothing changed, from a failed commit after the row
        // left the dataset.
        removed = true;
        t.commit();
    } catch (...) {
        m_inDelete = false;
        if (removed)
            ErrorReport::guarded([ds] { ds->refresh(); }); // the commit failed: show what is stored
        // The error is rethrown to ErrorReport::guarded in Btn_ApagarClick once the flag is
        // cleared.
        throw;
    }
    m_inDelete = false;
    // After a successful delete, the new current row is followed once.
    DsDataChange();
}

void RecordScreen::runCascade(const QString &codigo)
{
    if (m_spec.cascade.isEmpty())
        return;
    Connection *c = m_spec.main->connection();
    BusyCursor busy;
    try {
        // Steps run in spec order. A plain step runs, for example, "DELETE FROM CADFILHO WHERE
        // CDMEMBRO = :CODIGO" with the main key bound.
        for (const CascadeStep &s : std::as_const(m_spec.cascade)) {
            if (s.run)
                s.run(*c, codigo);
            else
                c->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :CODIGO").arg(s.table, s.column),
                           {{QStringLiteral("CODIGO"), codigo}});
        }
    } catch (const std::exception &e) {
        // Without wrapDeleteError, the exception passes through unchanged. With it, the message
        // becomes a prefix, a carriage return and the original text, for example "Erro ao Apagar
        // Membro:\r…". Exceptions not derived from std::exception are never wrapped.
        if (!m_spec.wrapDeleteError)
            throw;
        const auto *err = dynamic_cast<const Error *>(&e);
        const QString prefixo = m_spec.msgDeleteError.isEmpty() ? QStringLiteral("Erro ao Apagar ") + m_spec.noun + ':'
                                                                : m_spec.msgDeleteError;
        throw Error(prefixo + '\r' + (err ? err->text() : QString::fromUtf8(e.what())));
    }
}

// ---- read aloud, export, print ---------------------------------------------------------------------------

bool RecordScreen::Verifica()
{
    // The return value is reversed: true means there is no record and a warning was shown, so
    // callers stop.
    if (currentKey().isEmpty()) {
        Dialogs::warning(Atencao, m_spec.msgRecordCheck);
        return true;
    }
    return false;
}

void RecordScreen::Btn_OuvirClick()
{
    if (Verifica())
        return;
    ErrorReport::guarded([this] {
        // The voice gets the field list, its captions and a list of zeros of the same length.
        if (m_voz)
            m_voz->FalarDados(m_spec.main, m_spec.readAloudFields, m_spec.readAloudCaptions,
                              QList<int>(m_spec.readAloudFields.size(), 0));
    });
}

void RecordScreen::Btn_ExportarClick()
{
    if (isReadOnlyMode() || !m_spec.main)
        return;
    // Export needs an open dataset with a current row and a non-empty key; otherwise a warning is
    // shown.
    if (!m_spec.main->isActive() || m_spec.main->recNo() < 0 || currentKey().isEmpty()) {
        Dialogs::warning(Atencao, SemRegistros);
        return;
    }
    ErrorReport::guarded([this] {
        delete m_exportFrame;
        ExportRequest r;
        r.screen = this;
        r.grid = m_grid;
        r.title = m_spec.exportTitle;
        r.baseName = m_spec.exportBaseName;
        r.folder = m_spec.exportFolder ? m_spec.exportFolder() : QCoreApplication::applicationDirPath();
        r.linkCaption = m_spec.exportLinkCaption;
        r.pdfTitle = m_spec.exportPdfTitle;
        r.pdfFileName = m_spec.exportPdfFileName;
        r.callout = m_callout;
        r.button = button(QStringLiteral("Btn_Exportar"));
        // A factory set with setExportFactory takes precedence; without one, the built-in grid
        // export frame is used.
        m_exportFrame = exportFactory() ? exportFactory()(r) : gridExportFrame(r);
        if (!m_exportFrame)
            return;
        m_callout->setContent(m_exportFrame);
        m_callout->popupAt(r.button);
    });
}

// Uses the same choice as Btn_ExportarClick, for exportGrid's callers.
QWidget *RecordScreen::exportFrame(const ExportRequest &r) { return exportFactory() ? exportFactory()(r) : gridExportFrame(r); }

QWidget *RecordScreen::gridExportFrame(const ExportRequest &r)
{
    TFrma_Exporta *frame = TFrma_Exporta::paraGrade(r);
    // The grids' report links title their PDFs "Relatório".
    if (frame->LinkPDF.pdfTitle.isEmpty())
        frame->LinkPDF.pdfTitle = QStringLiteral("Relatório");
    return frame;
}

void RecordScreen::Btn_ImprimirClick()
{
    if (isReadOnlyMode() || !m_spec.main)
        return;
    // With RecordCheck, a missing record gets Verifica's warning. Otherwise the only requirement
    // is an open dataset with a current row, and printing stops silently without one.
    if (m_spec.printCheck == RecordScreenSpec::PrintCheck::RecordCheck) {
        if (Verifica())
            return;
    } else if (!m_spec.main->isActive() || m_spec.main->recNo() < 0) {
        return;
    }
    if (m_spec.print)
        ErrorReport::guarded([this] { m_spec.print(*this); });
}
