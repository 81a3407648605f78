/*
 * Builds the register screen shared by every event kind from that kind's description. The
 * constructor loads the event's data object, turns the description into a RecordScreenSpec in
 * montaSpec and hands both to FormCreate, which takes ownership of the data object; the buttons,
 * tabs and popup are added after it, since they need Evento() and pages(). Each described tab
 * becomes a page: money tabs, photo and video tabs, the participants panels, the services tab or a
 * plain page that recarrega fills with its table's rows for the current event code. Deleting an
 * event removes the rows it owns and frees its copied services through LiberaCultos.
 */
#include "events/Unt_Evento.h"

#include <algorithm>
#include "core/Cls_Conexao.h"
#include "core/Cls_Exporta.h"
#include "core/Cls_Voz.h"
#include "core/Funcoes.h"
#include "core/PhotoTab.h"
#include "core/VideoTab.h"
#include "core/PostalCodeLookup.h"
#include "core/SubRecordEditor.h"
#include "events/AbaCultos.h"
#include "events/Unt_DtmEvento.h"
#include "events/VinculoServico.h"
#include "finance/MoneyTabs.h"
#include "members/Unt_SelecaoMembros.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/EqualCells.h"
#include "platform/ui/GridPopup.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/ErrorReport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A read-only text that shows one field of the current row, unsaved edits included.
void ligaTexto(QPlainTextEdit *memo, Dataset *ds, const QString &field)
{
    // Shows an empty text when the dataset is closed, has no current row or lacks the field, so
    // the panel never reads a missing value.
    auto mostra = [memo, ds, field] {
        const bool temLinha = ds->isActive() && ds->recNo() >= 0 && ds->hasField(field);
        const QString texto = temLinha ? ds->value(field).toString() : QString();
        // Setting the text only when it differs leaves the widget alone on the many signals that
        // change nothing.
        if (memo->toPlainText() != texto)
            memo->setPlainText(texto);
    };
    // The four signals cover moving to another row, a reload, a change of edit state such as a
    // cancel, and edits to the values.
    QObject::connect(ds, &Dataset::currentChanged, memo, mostra);
    QObject::connect(ds, &Dataset::reset, memo, mostra);
    QObject::connect(ds, &Dataset::stateChanged, memo, mostra);
    QObject::connect(ds, &Dataset::dataChanged, memo, mostra);
    // Fills the text once now, before any signal arrives.
    mostra();
}

// A plain text row over a whole-number column (TOTAL_HORA) takes digits only; anything else is refused with
// the row's caption instead of the database layer's words, and the typed text stays to be corrected.
void somenteInteiros(EditorRow &row, const Dataset *ds)
{
    // Only a plain text row without its own setText and with a dataset gets the check; other row
    // kinds are left as they are.
    if (row.kind != EditorKind::Text || row.setText || !ds)
        return;
    const int f = ds->fieldIndex(row.field);
    // A row whose field is not among the dataset's columns is left unchanged.
    if (f < 0)
        return;
    const FieldType tipo = ds->fieldInfo(f).type;
    if (tipo != FieldType::Integer && tipo != FieldType::BigInt)
        return;
    const QString caption = row.caption;
    // maior is the largest value the column's type can hold, used both to refuse input and to name
    // the limit in the message.
    const qint64 maior = Dataset::wholeRange(ds->fieldInfo(f)).second;
    row.setText = [caption, maior](const QVariant &typed) -> QVariant {
        const QString texto = typed.toString().trimmed();
        // Blank text, spaces only included, gives a null value rather than an error.
        if (texto.isEmpty())
            return {};
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        const bool algarismos = std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= '0' && c <= '9'; });
        // Digits that toLongLong cannot hold are too big as well: for a column whose range ended
        // at 100, "150" and "99999999999999999999" both get this message.
        if ((ok && n > maior) || (!ok && algarismos))
            throw Error(QStringLiteral("O campo \"%1\" aceita somente números inteiros até %2: \"%3\" é grande demais.")
                            .arg(caption).arg(maior).arg(texto));
        // Other failures and negatives are invalid: "12a" and "-5" are refused, while "+5", which
        // toLongLong accepts, becomes 5.
        if (!ok || n < 0)
            throw Error(QStringLiteral("O campo \"%1\" aceita somente números inteiros: \"%2\" não é válido.")
                            .arg(caption, texto));
        return n;
    };
}

} // namespace

// Img_Combo holds 40 pictures, one for each picture index of the event lists (0 to 39).
TFrm_Evento::TFrm_Evento(const EventKind &kind, std::unique_ptr<TEvento> evento, QWidget *parent)
    : RecordScreen(parent), Img_Combo(ImageList::marks(40)), m_kind(kind)
{
    setObjectName(kind.screenGlobal);
    // The raw pointer is kept because the unique_ptr is moved into FormCreate below.
    TEvento *e = evento.get();
    // Runs before anything below reads the data object's datasets.
    e->CarregaTudo();
    // The id has done its work once the list is loaded; left set it would narrow the next opening too.
    if (kind.navigationIdTaken && kind.navigationId)
        kind.navigationId->clear();
    // Owned by the window, so it outlives the record screen's release of the datasets.
    Qry_Videos = new Dataset(e->conexao() ? e->conexao()->Conexao : nullptr, this);
    Qry_Videos->setObjectName(QStringLiteral("Qry_Videos"));
    // Dts_Videos has no parent and is deleted by the destructor.
    Dts_Videos = new DataSource(Qry_Videos);
    // Opens on at most the table's first row; the videos tab's reload later replaces the statement
    // with the event's own rows.
    Qry_Videos->setSql(QStringLiteral("SELECT FIRST(1) * FROM %1").arg(kind.media.videos.table));
    Qry_Videos->open();

    // montaSpec adds Qry_Videos to the datasets that block closing, so the query must exist first.
    RecordScreenSpec s = montaSpec(e);
    // FormCreate takes the data object; from here Evento() returns it through dataObject(), which
    // the buttons, tabs and lambdas below rely on.
    FormCreate(std::move(evento), std::move(s));

    // A negative page index means the kind has no participant selection button.
    if (kind.participantsPage >= 0)
        Btn_SelMembros = addEditorButton(kind.participantsPage, QStringLiteral("Btn_SelMembros"), {},
                                         QStringLiteral("Selecionar Membros Participantes"), ButtonTag::VisibleEditing,
                                         [this] { SelecionarMembros(); });
    if (kind.placePage >= 0) {
        // The lookup target asks for Local() on each use, getting null while there is no event
        // object.
        Cep = new PostalCodeLookup(this, PostalCodeTarget{[this] { return Evento() ? Evento()->Local() : nullptr; }});
        Btn_Cep = addEditorButton(kind.placePage, kind.postalCodeButton, {}, QStringLiteral("Buscar pelo cep"),
                                  ButtonTag::VisibleEditing, [this] { Cep->Btn_CepClick(); });
    }
    // Removing the button takes delete off the screen; Btn_ApagarClick also refuses it for such
    // kinds.
    if (!kind.canDelete)
        delete button(QStringLiteral("Btn_Apagar"));
    // Tabs come after FormCreate, since they need pages() and Evento().
    montaAbas();
    PopGrd = new GridPopup(this);
    PopGrd->setObjectName(kind.gridPopupName);
    PopGrd->setGrid(grid());
    // Page 0 is the grid page; any other page offers its first ListGrid, or none, to the popup.
    connect(pages(), &QTabWidget::currentChanged, this, [this](int i) {
        QWidget *page = pages()->widget(i);
        PopGrd->setGrid(i == 0 ? grid() : page ? page->findChild<ListGrid *>() : nullptr);
    });
    // Placed after montaAbas, which is where m_cultos gets set; a kind without a services tab or
    // programme gets no button.
    if (!kind.servicesTab.programme.isEmpty() && m_cultos)
        addButton(QStringLiteral("Btn_InfoProgAtiv"), {}, QStringLiteral("Programação"), ButtonTag::EnabledBrowsing,
                  [this] { m_cultos->Informacao(AbaCultos::Programacao); });
}

// Takes the event code as text and the kind's service link; it runs inside the delete's cascade,
// before the copy table's rows go, since the second statement reads them.
void LiberaCultos(Connection &c, const ServiceLink &v, const QString &codigo)
{
    // Only this event's links go; a service is free again only when no other event still lists it.
    const QVariantMap p{{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("MOVIMENTO"), v.movement}};
    // Removes only this event's movement rows in CULTOMOV, matched by both its code and the kind's
    // movement.
    c.execute(QStringLiteral("DELETE FROM CULTOMOV WHERE CDMOVIMENTO = :CODIGO AND MOVIMENTO = :MOVIMENTO"), p);
    QStringList outros;
    // One NOT EXISTS clause per known link: a service still listed in any event's copy table stays
    // marked, and in this event's own table its rows are skipped, as they are about to be deleted.
    for (const ServiceLink &o : VinculosServico()) {
        QString cond = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 O WHERE O.CDCULTO = L.CDCULTO").arg(o.services.table);
        if (o.services.table == v.services.table)
            cond += QStringLiteral(" AND O.%1 <> :CODIGO").arg(o.event.key);
        // Example: a service copied into this event and into an event of another kind keeps
        // OUTROMOVIMENTO, while one copied only here, with no CULTOMOV row left, is set to 'N'.
        outros << cond + ')';
    }
    // One statement: the services come from a subquery over this event's copy table with the code bound,
    // and each is reached by its key, so the work follows the services listed, never the size of CULTOS.
    c.execute(QStringLiteral("MERGE INTO CULTOS C USING (SELECT DISTINCT L.CDCULTO FROM %1 L WHERE L.%2 = :CODIGO "
                             "AND NOT EXISTS (SELECT 1 FROM CULTOMOV M WHERE M.CDCULTO = L.CDCULTO) AND %3) S "
                             "ON C.CDCULTO = S.CDCULTO WHEN MATCHED THEN UPDATE SET OUTROMOVIMENTO = 'N'")
                  .arg(v.services.table, v.event.key, outros.join(QStringLiteral(" AND "))),
              {{QStringLiteral("CODIGO"), codigo}});
}

void TFrm_Evento::Btn_ApagarClick()
{
    // Checks canDelete again, so a kind that cannot delete does nothing however the click is
    // reached.
    if (m_kind.canDelete)
        RecordScreen::Btn_ApagarClick();
}

TFrm_Evento::~TFrm_Evento()
{
    // Qry_Videos belongs to the window and goes with it; only its parentless source is deleted
    // here.
    delete Dts_Videos;
}

// The data object handed to FormCreate, cast back to the TEvento the constructor passed.
TEvento *TFrm_Evento::Evento() const { return static_cast<TEvento *>(dataObject()); }

RecordScreenSpec TFrm_Evento::montaSpec(TEvento *e)
{
    const EventKind &k = m_kind;
    RecordScreenSpec s;
    s.caption = k.caption;
    s.table = k.event.table;
    s.key = k.event.key;
    s.noun = k.noun;
    s.stateNoun = k.stateNoun;
    s.gridName = k.gridName;
    s.navigatorName = k.navigatorName;
    s.firstTabName = k.firstTabName;
    // An empty first tab caption falls back to the screen caption.
    s.firstTabCaption = k.firstTabCaption.isEmpty() ? k.caption : k.firstTabCaption;
    s.editPagesName = k.editPagesName;
    s.readAloudButton = k.readAloudButton;
    s.closeEditButton = k.closeEditButton;
    // Every event screen opens with an empty status label: the first change of state writes it.
    s.statusFromStart = false;
    s.main = e->Evento();
    // Information and place are companions of the main event row, each joined by its own key and
    // the event key; a kind without the table gets none.
    if (k.information.exists())
        s.companions.append({e->Informacao(), k.information.table, k.information.key, k.event.key});
    if (k.place.exists())
        s.companions.append({e->Local(), k.place.table, k.place.key, k.event.key});
    // Closing is refused while any of them is being edited.
    for (Dataset *d : e->editaveis())
        if (d != e->Evento() && d != e->Informacao() && d != e->Local())
            s.editableDatasets.append(d);
    // The main and companion datasets are filtered out above since the spec already holds them;
    // the window's videos query joins the list.
    s.editableDatasets.append(Qry_Videos);

    s.msgNoRowToChange = k.messages.noRowToChange;
    s.msgNoRowToDelete = k.messages.noRowToDelete;
    s.msgDeleteQuestion = k.messages.deleteQuestion;
    s.msgRecordCheck = k.messages.recordCheck;
    s.msgDeleteCaption = k.messages.deleteCaption;
    s.msgDeleteError = k.messages.deleteError;

    s.columns = k.columns;
    // Each described page edits the dataset its record names; rows over whole-number columns get
    // the digit check, category headers are skipped.
    for (const EventEditorPage &p : k.editorPages) {
        RecordEditorPage page;
        page.caption = p.caption;
        page.name = p.name;
        page.dataset = e->registro(p.record);
        page.headerWidth = p.headerWidth;
        page.items = p.items;
        for (EditorItem &item : page.items)
            if (!item.isCategory)
                somenteInteiros(item.row, page.dataset);
        s.editorPages.append(page);
    }
    // The screen's rows draw their list pictures from the same Img_Combo as the money tabs.
    s.images = &Img_Combo;
    s.firstEditRow = k.firstEditRow;

    s.defaultsTable = k.defaultsTable;
    s.defaultsExtraColumns = k.defaultsExtraColumns;
    for (const EventDefault &d : k.defaults) {
        // A default on the event itself targets the main dataset (nullptr); the others target
        // their record's dataset.
        Dataset *alvo = d.record == EventRecord::Event ? nullptr : e->registro(d.record);
        s.defaults.append({d.column, d.defaultColumn, d.numeric, alvo});
        // With numericDefaultsAlways, each numeric default also gets a fixed value of 0.
        if (d.numeric && k.numericDefaultsAlways)
            s.fixedValues.append({d.column, [] { return QVariant(0); }, alvo});
    }
    // The named field takes Clock::today() as a fixed value.
    if (!k.todayOnInsert.isEmpty())
        s.fixedValues.append({k.todayOnInsert, [] { return QVariant(Clock::today()); }, nullptr});
    s.applyRate = true;
    s.keyFilter = k.keyFilter;
    s.keptInReadOnly = k.keptInReadOnly;
    s.readAloudFields = k.readAloudFields;
    s.readAloudCaptions = k.readAloudCaptions;

    s.exportTitle = k.exportTitle;
    s.exportBaseName = k.exportBaseName;
    s.exportLinkCaption = k.exportLinkCaption;
    s.exportPdfTitle = k.exportPdfTitle;
    s.exportPdfFileName = k.exportPdfFileName;
    // The save dialog starts in the user's export folder (the program's folder is not the user's to write).
    s.exportFolder = [this] {
        QString pasta;
        // With no main dataset or connection the folder stays empty and pastaInicial decides
        // alone; otherwise the user's PHATEXPREL setting is read.
        if (Connection *c = mainDataset() ? mainDataset()->connection() : nullptr)
            pasta = c->scalar(QStringLiteral("SELECT PHATEXPREL FROM CADPARAMETRO WHERE CDUSUARIO = :CDUSUARIO"),
                              {{QStringLiteral("CDUSUARIO"), login().CodUsuario}})
                        .toString()
                        .trimmed();
        return TExporta::pastaInicial(pasta);
    };
    s.printCheck = k.printCheck;
    // The print holds the description by reference and prints the screen's current list through
    // ImprimirEventos.
    s.print = [&k](RecordScreen &tela) { ImprimirEventos(tela, k); };

    // The delete takes with it every row the event owns and frees the services copied into it, so that they
    // can be linked again; all of it or nothing.
    // A kind leaves out the tables it lacks.
    const QString chave = k.event.key;
    // Cascade order matters: the service links are freed after the information, place and text
    // tables and before the services copy table, whose rows LiberaCultos reads.
    for (const EventTable *t : {&k.information, &k.place, &k.opportunities, &k.sermons, &k.testimonies})
        if (t->exists())
            s.cascade.append({t->table, chave, {}});
    // The link step has no table of its own, only a callback that receives the event code.
    if (const ServiceLink *v = k.servicesTab.link)
        s.cascade.append({{}, {}, [v](Connection &c, const QString &codigo) { LiberaCultos(c, *v, codigo); }});
    for (const EventTable *t : {&k.services, &k.income, &k.expense, &k.media.photos, &k.media.videos})
        if (t->exists())
            s.cascade.append({t->table, chave, {}});
    s.idsClearedOnClose = k.idsClearedOnClose;
    return s;
}

// Participants have no dataset; videos use the window's query instead of the data object's.
Dataset *TFrm_Evento::tabDataset(EventTab t) const
{
    TEvento *e = Evento();
    if (!e)
        return nullptr;
    switch (t) {
    case EventTab::Services:
        return e->Servicos();
    case EventTab::Photos:
        return e->Fotos();
    case EventTab::Videos:
        return Qry_Videos;
    case EventTab::Income:
        return e->Receita();
    case EventTab::Expense:
        return e->Despesa();
    case EventTab::Participants:
        break;
    }
    return nullptr;
}

void TFrm_Evento::montaAbas()
{
    const MediaSection &midia = m_kind.media;
    // A description whose tab list puts a media tab elsewhere than it says is a fault of the description.
    auto confere = [this](int esperado, int real, const QString &aba) {
        // A negative expected position means the description does not fix where the tab goes.
        if (esperado >= 0 && esperado != real)
            throw Error(QStringLiteral("%1: a aba %2 está na posição %3, e não na %4").arg(m_kind.caption, aba).arg(real).arg(esperado));
    };
    const EventKind &k = m_kind;
    MoneySection ms = k.money;
    // A kind whose money section is not described yet keeps plain pages there.
    const bool descrito = !ms.incomeColumns.isEmpty() || !ms.expenseColumns.isEmpty();
    // Income stays only when the kind asks for it, lists the tab and describes columns; expense
    // likewise, and the title needs expense.
    ms.hasIncome = ms.hasIncome && k.hasTab(EventTab::Income) && !ms.incomeColumns.isEmpty();
    ms.hasExpense = ms.hasExpense && k.hasTab(EventTab::Expense) && !ms.expenseColumns.isEmpty();
    ms.hasTitle = ms.hasTitle && ms.hasExpense;
    if (descrito && (ms.hasIncome || ms.hasExpense)) {
        // Blank names in the money section default to the kind's own tables, keys, finance link
        // and record check.
        auto ou = [](QString &v, const QString &padrao) {
            if (v.isEmpty())
                v = padrao;
        };
        ou(ms.eventTable, k.event.table);
        ou(ms.eventKey, k.event.key);
        ou(ms.incomeTable, k.income.table);
        ou(ms.incomeKey, k.income.key);
        ou(ms.expenseTable, k.expense.table);
        ou(ms.expenseKey, k.expense.key);
        ou(ms.link, k.event.key);
        ou(ms.financeLink, k.financeLink);
        ou(ms.recordCheck, k.messages.recordCheck);
        // Without income the registers are dropped.
        if (!ms.hasIncome)
            ms.registers.clear();
        // m_money stays null otherwise, and the income and expense tabs fall through to plain
        // pages below.
        m_money = new MoneyTabs(this, ms, Evento()->Receita(), Evento()->Despesa(), &Img_Combo);
    }
    for (const EventTabPage &p : m_kind.tabs) {
        // Tab table names are checked before recarrega puts them into SQL.
        if (!p.table.isEmpty())
            requireIdentifier(p.table);
        // Money tabs are added by MoneyTabs itself, so they skip addPage and its reload callback.
        if (m_money && p.tab == EventTab::Income && m_money->section().hasIncome) {
            m_tabs.insert(int(p.tab), m_money->addIncomeTab(p.name, p.caption)->page());
            continue;
        }
        if (m_money && p.tab == EventTab::Expense && m_money->section().hasExpense) {
            m_tabs.insert(int(p.tab), m_money->addExpenseTab(p.name, p.caption)->page());
            continue;
        }
        if (p.tab == EventTab::Photos) {
            PhotoTabSpec f = PhotoTabSpec::of(midia);
            f.tabName = p.name;
            f.tabCaption = p.caption;
            f.dataset = Evento()->Fotos();
            // Photos read the data object's Fotos dataset and its Rascunho query for the slides.
            f.slideQuery = Evento()->Rascunho();
            m_fotos = new PhotoTab(this, f);
            m_tabs.insert(int(p.tab), m_fotos->page());
            // Checks the created tab's position against the description, throwing on a mismatch.
            confere(midia.photoTab, m_fotos->tabIndex(), p.caption);
            continue;
        }
        if (p.tab == EventTab::Videos) {
            VideoTabSpec v = VideoTabSpec::of(midia);
            v.tabName = p.name;
            v.tabCaption = p.caption;
            v.dataset = Qry_Videos;
            m_videos = new VideoTab(this, v);
            // The video page is taken from pages() at the tab's index.
            m_tabs.insert(int(p.tab), pages()->widget(m_videos->tabIndex()));
            confere(midia.videoTab, m_videos->tabIndex(), p.caption);
            continue;
        }
        QWidget *page = nullptr;
        // Participants get the panel grid, services the AbaCultos page (which sets m_cultos), and
        // any other tab an empty page.
        if (p.tab == EventTab::Participants)
            page = montaParticipantes();
        else if (p.tab == EventTab::Services)
            page = m_cultos = new AbaCultos(this);
        else
            page = new QWidget;
        const EventTab t = p.tab;
        // On the tab "Cultos" the copy menu serves the services grid, where the kind's tab has it.
        ListGrid *copia = m_cultos && page == m_cultos && k.servicesTab.copyMenu ? m_cultos->GRD_CULTO : nullptr;
        // The callback given to addPage reloads the tab's rows through recarrega.
        addPage(page, p.name, p.caption, [this, t] { recarrega(t); }, copia);
        // m_tabs maps each tab kind to its page.
        m_tabs.insert(int(t), page);
    }
}

void TFrm_Evento::recarrega(EventTab t)
{
    Dataset *ds = tabDataset(t);
    QString table;
    // With no break, the last tab of that kind in the description gives the table.
    for (const EventTabPage &p : m_kind.tabs)
        if (p.tab == t)
            table = p.table;
    // Participants, tabs without a table and a missing data object leave the rows as they are.
    if (!ds || table.isEmpty())
        return;
    const QString chave = m_kind.event.key;
    ds->close();
    // In code order (every tab's table starts with its own code), so a reload never depends on where the
    // engine stored the rows.
    ds->setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2 ORDER BY 1").arg(table, chave));
    // Example: table T and key K give SELECT * FROM T WHERE K = :K ORDER BY 1, with K bound to the
    // screen's Codigo().
    ds->clearParams();
    ds->setParam(chave, Codigo());
    ds->open();
}

QWidget *TFrm_Evento::montaParticipantes()
{
    // Two rows of three, each panel a third of the tab's width and half its height.
    static const char *const paineis[] = {"Pnl_Parti", "Pnl_Outparti", "Pnl_Muscora", "Pnl_MusHin", "Pnl_Objetivo", "Pnl_Obs"};
    // Panel i goes to column i % 3 and row i / 3: the fifth text (i = 4) sits in column 1 of the
    // second row.
    auto *page = new EqualCells(3, 2);
    QFont tituloFonte = font();
    tituloFonte.setPixelSize(16);
    QFont textoFonte(QStringLiteral("Times New Roman"));
    textoFonte.setPixelSize(19);
    for (int i = 0; i < m_kind.participants.size(); ++i) {
        const ParticipantText &p = m_kind.participants[i];
        auto *painel = new QWidget(page);
        // Texts past the sixth get no object name.
        if (i < int(std::size(paineis)))
            painel->setObjectName(QString::fromLatin1(paineis[i]));
        auto *layout = new QVBoxLayout(painel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *titulo = new QLabel(p.title, painel);
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setFont(tituloFonte);
        titulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // the three columns share the width
        titulo->setStyleSheet(QStringLiteral("QLabel { background: #00ff00; color: black; padding: 2px; }"));
        auto *memo = new QPlainTextEdit(painel);
        memo->setObjectName(p.memo);
        memo->setReadOnly(true);
        memo->setFont(textoFonte);
        memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #800000; color: yellow; border: 3px solid #00ff00; }"));
        // Each memo follows its field in the main event dataset and cannot be edited here.
        ligaTexto(memo, Evento()->Evento(), p.field);
        QPushButton *ouvir = makeButton(painel, p.button, {}, QStringLiteral("Ouvir Dados"), ButtonTag::EnabledBrowsing,
                                        QStyle::SP_MediaVolume);
        // The click runs through ErrorReport::guarded and passes the panel's index, so the
        // matching text is read.
        connect(ouvir, &QPushButton::clicked, this, [this, i] { ErrorReport::guarded([this, i] { OuvirParticipantes(i); }); });
        auto *barra = new QHBoxLayout;
        barra->setContentsMargins(2, 2, 2, 2);
        barra->addWidget(ouvir);
        barra->addStretch();
        layout->addWidget(titulo);
        layout->addWidget(memo, 1);
        layout->addLayout(barra);
        page->place(painel, i % 3, i / 3);
        // m_memos keeps the memos in the description's order.
        m_memos.append(memo);
    }
    return page;
}

void TFrm_Evento::SelecionarMembros()
{
    Dataset *ds = mainDataset();
    // Selection needs the main row in edit and a named target field; otherwise the click does
    // nothing.
    if (!ds || !ds->isEditing() || m_kind.participantsField.isEmpty())
        return;
    ::SelecionarMembros(this, Evento()->Rascunho(), ds, m_kind.participantsField);
}

void TFrm_Evento::OuvirParticipantes(int index)
{
    // Out-of-range indexes do nothing, as does a call when Verifica() returns true.
    if (index < 0 || index >= m_kind.participants.size() || Verifica())
        return;
    // Reads the participant field from the main dataset's current row.
    const QString texto = mainDataset()->value(m_kind.participants[index].field).toString();
    // Empty text or no voice object means nothing is spoken.
    if (!texto.isEmpty() && Voz())
        Voz()->Falar(texto);
}
