/*
 * Connects a record screen's income and expense sub-record tabs to their money bookkeeping. The
 * constructor checks every configured table and column name and hooks the two datasets'
 * beforePost. That hook locks the event's TRAVA_EVENTO row inside the posting transaction, refuses
 * a second record for the same event, and stores the totals and notes. The income tab's
 * saveWithRow then writes or updates one row per income register through UpdateLucros, and the
 * expense tab's button creates one payable title per event in CTSPAG through GerarTituloPag and
 * can open its screen. valueOf and insertRow turn MoneyColumn descriptions into the values and
 * INSERT statements that both paths use.
 */
#include "finance/MoneyTabs.h"
#include "core/Funcoes.h"
#include "core/AbreTela.h"
#include "core/RecordScreen.h"
#include "core/SubRecordEditor.h"
#include "core/UnitOfWork.h"
#include "finance/EscolhaBanco.h"
#include "platform/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QThread>

namespace {

const QString Atencao = QStringLiteral(" Atenção");
const QChar CR(13);

Decimal decimalOf(const QVariant &v)
{
    // Null or missing values, and text that does not parse, give a default Decimal, the same value
    // that sum() starts from.
    if (v.isNull() || !v.isValid())
        return {};
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return Decimal::parse(v.toString()).value_or(Decimal());
}

void requireNames(const MoneySection &s)
{
    // Every name checked here is spliced into SQL text below, so each one goes through
    // RecordScreen::requireIdentifier once, at construction.
    for (const QString &n : {s.eventTable, s.eventKey, s.link, s.financeLink})
        RecordScreen::requireIdentifier(n);
    if (s.hasIncome) {
        RecordScreen::requireIdentifier(s.incomeTable);
        RecordScreen::requireIdentifier(s.incomeKey);
    }
    if (s.hasExpense) {
        RecordScreen::requireIdentifier(s.expenseTable);
        RecordScreen::requireIdentifier(s.expenseKey);
    }
    for (const IncomeRegister &r : s.registers) {
        RecordScreen::requireIdentifier(r.table);
        RecordScreen::requireIdentifier(r.key);
        for (const MoneyColumn &c : r.columns)
            RecordScreen::requireIdentifier(c.column);
    }
    for (const MoneyColumn &c : s.title)
        RecordScreen::requireIdentifier(c.column);
}

// The value a column of a register row or of a title takes.
QVariant valueOf(const MoneyColumn &c, const Dataset &record, const MoneyTabs::Event &e, const QString &newKey)
{
    QVariant v;
    // Record and Event sources read a value that the type switch below converts; every other
    // source returns at once and is untouched by the type.
    switch (c.source) {
    case MoneySource::Record:
        v = record.value(c.from.isEmpty() ? c.column : c.from);
        break;
    case MoneySource::Event:
        v = e.value ? e.value(c.from) : QVariant();
        break;
    case MoneySource::Text:
        return c.from;
    case MoneySource::Reference:
        // For example, a from of DESP and an event code of 123 give DESP123.
        return c.from + e.code;
    case MoneySource::EventCode:
        return e.code;
    case MoneySource::NewKey:
        return newKey;
    case MoneySource::Today:
        return Clock::today();
    case MoneySource::Joined: {
        QString joined;
        // from lists record fields separated by commas, and their texts are joined with nothing
        // between, e.g. "A, B" gives A's text followed by B's.
        for (const QString &f : c.from.split(QLatin1Char(','), Qt::SkipEmptyParts))
            joined += record.value(f.trimmed()).toString();
        return joined;
    }
    }
    switch (c.type) {
    case MoneyType::Amount:
        return QVariant::fromValue(decimalOf(v));
    case MoneyType::Date:
        // A null or invalid value stays null instead of becoming an invalid date.
        return v.isNull() || !v.isValid() ? QVariant() : QVariant(v.toDate());
    case MoneyType::Text:
        break;
    }
    return v;
}

void insertRow(Connection &c, const QString &table, const QList<MoneyColumn> &columns, const Dataset &record,
               const MoneyTabs::Event &e, const QString &newKey, const QList<std::pair<QString, QVariant>> &first)
{
    QStringList names, params;
    QVariantMap values;
    // The given pairs go in first and win, since a configured column with the same name is skipped
    // below.
    for (const auto &[column, value] : first) {
        names << column;
        params << QLatin1Char(':') + column;
        values.insert(column, value);
    }
    for (const MoneyColumn &col : columns) {
        // Columns not marked onInsert are left out of the statement.
        if (!col.onInsert || values.contains(col.column))
            continue;
        names << col.column;
        params << QLatin1Char(':') + col.column;
        values.insert(col.column, valueOf(col, record, e, newKey));
    }
    // Every value goes in as a named parameter :COLUMN; only the table and column names are put
    // into the SQL text.
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
              values);
}

} // namespace

MoneyTabs::MoneyTabs(RecordScreen *screen, MoneySection section, Dataset *income, Dataset *expense, const ImageList *images)
    : QObject(screen), m_screen(screen), m_section(std::move(section)), m_incomeDs(income), m_expenseDs(expense), m_images(images)
{
    requireNames(m_section);
    // The event's code is kept past the delete of the event while its register rows and title remain.
    QList<std::pair<QString, QString>> seeds;
    for (const IncomeRegister &r : std::as_const(m_section.registers))
        seeds.append({r.table, m_section.financeLink});
    if (m_section.hasTitle)
        seeds.append({QStringLiteral("CTSPAG"), m_section.financeLink});
    fCodSementes(m_section.eventKey, m_section.eventTable, seeds);

    if (m_section.hasIncome && income) {
        m_incomeBanks = std::make_unique<TEscolhaBanco>(income->connection());
        m_incomeBanks->CarregaBancos();
        // Totals, notes and the event lock run on every post of the income dataset; the destructor
        // removes this hook.
        income->beforePost = [this](Dataset &ds) { beforeIncomePost(ds); };
    }
    if (m_section.hasExpense && expense) {
        m_expenseBanks = std::make_unique<TEscolhaBanco>(expense->connection());
        m_expenseBanks->CarregaBancos();
        expense->beforePost = [this](Dataset &ds) { beforeExpensePost(ds); };
    }
}

MoneyTabs::~MoneyTabs()
{
    // Cleared so that the datasets stop calling into this object once it is destroyed.
    if (m_incomeDs)
        m_incomeDs->beforePost = nullptr;
    if (m_expenseDs)
        m_expenseDs->beforePost = nullptr;
}

bool MoneyTabs::eventCheck()
{
    // A true result stops the caller, as Btn_GeraTitPagarClick shows; with no screen, nothing is
    // checked and the caller stops.
    if (!m_screen)
        return true;
    if (m_section.recordCheck.isEmpty())
        return m_screen->Verifica();
    // With a custom message, the check passes only when the screen has a current key; otherwise
    // the warning shows that message and the caller stops.
    if (!m_screen->currentKey().isEmpty())
        return false;
    Dialogs::warning(Atencao, m_section.recordCheck);
    return true;
}

MoneyTabs::Event MoneyTabs::currentEvent() const
{
    Event e;
    if (!m_screen)
        return e;
    e.code = m_screen->currentKey();
    Dataset *main = m_screen->mainDataset();
    // The lookup reads the screen's main dataset when it is called, not now, and gives a null
    // value when that dataset is inactive, unpositioned or lacks the column.
    e.value = [main](const QString &column) {
        return main && main->isActive() && main->recNo() >= 0 && main->hasField(column) ? main->value(column) : QVariant();
    };
    return e;
}

QList<RecordEditorPage> MoneyTabs::editorPages(const QList<MoneyEditorPage> &pages, TEscolhaBanco *banks, Dataset *ds)
{
    QList<RecordEditorPage> out;
    for (const MoneyEditorPage &p : pages) {
        RecordEditorPage page;
        page.caption = p.caption;
        page.name = p.name;
        page.pageName = p.pageName;
        page.dataset = ds;
        page.headerWidth = p.headerWidth;
        page.items = p.items;
        // Each page is a copy, so the bank wiring below changes only the returned pages; category
        // items, and all items when no chooser is given, are left as they are.
        for (EditorItem &i : page.items) {
            if (i.isCategory || !banks)
                continue;
            // A BANCO lookup takes its source, key and fields from the bank chooser.
            if (i.row.kind == EditorKind::Lookup && i.row.field == QLatin1String("BANCO")) {
                const EditorRow b = banks->linhaBanco();
                i.row.lookupSource = b.lookupSource;
                i.row.lookupKey = b.lookupKey;
                i.row.lookupFields = b.lookupFields;
            } else if (i.row.kind == EditorKind::ButtonEdit && i.row.field == QLatin1String("CONTA_COR")) {
                // The account can be set only through the button, which calls the chooser's
                // BotaoContas.
                i.row.textReadOnly = true;
                i.row.onButton = [banks] { banks->BotaoContas(); };
            }
        }
        out.append(page);
    }
    return out;
}

namespace {

SubRecordSpec specOf(const MoneyTabNames &n, const QString &tabName, const QString &caption)
{
    SubRecordSpec e;
    e.suffix = n.suffix;
    // Empty arguments fall back to the names configured for the tab.
    e.tabName = tabName.isEmpty() ? n.tabName : tabName;
    e.tabCaption = caption.isEmpty() ? n.caption : caption;
    e.gridName = n.gridName;
    e.panelName = n.panel;
    e.statusName = n.status;
    e.pagesName = n.pages;
    e.closeName = n.closeButton;
    const std::pair<const char *, QString> names[] = {{"Btn_Alt", n.changeButton}, {"Btn_Grv", n.saveButton},
                                                      {"Btn_Canc", n.cancelButton}, {"Btn_Ouv", n.readAloudButton},
                                                      {"Btn_FchEdc", n.closeButton}};
    // Buttons without a configured name get no entry.
    for (const auto &[prefix, name] : names)
        if (!name.isEmpty())
            e.buttonNames.insert(QString::fromLatin1(prefix), name);
    e.singleRow = true;
    e.checkBeforeReadAloud = true;
    return e;
}

} // namespace

SubRecordEditor *MoneyTabs::addIncomeTab(const QString &tabName, const QString &caption)
{
    const MoneySection &s = m_section;
    SubRecordSpec e = specOf(s.incomeNames, tabName, caption);
    e.dataset = m_incomeDs;
    e.table = s.incomeTable;
    e.key = s.incomeKey;
    e.link = s.link;
    e.nounOpen = s.incomeNounOpen;
    e.nounState = s.incomeNounState;
    e.recordCheck = [this] { return eventCheck(); };
    // Each new income row gets the login's CDIGREJA, and today's date in the income date column.
    e.fixedValues = {{QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }, nullptr},
                     {s.incomeDate, [] { return QVariant(Clock::today()); }, nullptr}};
    e.readAloudFields = s.incomeReadAloudFields;
    e.readAloudCaptions = s.incomeReadAloudCaptions;
    e.columns = s.incomeColumns;
    e.pages = editorPages({s.incomePage}, m_incomeBanks.get(), m_incomeDs);
    e.images = m_images;
    // The registers follow the record in its own transaction: all of it is stored or none.
    e.saveWithRow = [this](bool) {
        Dataset *ds = m_incomeDs;
        Event ev = currentEvent();
        // The event code used for the registers is the income row's link value, not the screen's
        // current key.
        ev.code = ds->value(m_section.link).toString();
        UpdateLucros(m_section, *ds->connection(), *ds, ev);
    };
    m_income = new SubRecordEditor(m_screen, std::move(e));
    if (m_incomeBanks)
        m_incomeBanks->ligar(m_income->editor(0), m_incomeDs);
    return m_income;
}

SubRecordEditor *MoneyTabs::addExpenseTab(const QString &tabName, const QString &caption)
{
    const MoneySection &s = m_section;
    SubRecordSpec e = specOf(s.expenseNames, tabName, caption);
    e.dataset = m_expenseDs;
    e.table = s.expenseTable;
    e.key = s.expenseKey;
    e.link = s.link;
    e.nounOpen = s.expenseNoun;
    e.recordCheck = [this] { return eventCheck(); };
    e.fixedValues = {{QStringLiteral("CDIGREJA"), [] { return QVariant(RecordScreen::login().CDIGREJA); }, nullptr},
                     {s.expenseDate, [] { return QVariant(Clock::today()); }, nullptr}};
    for (const auto &[column, text] : s.expenseFixed) {
        // The text is copied so that the lambda keeps its own value after the loop.
        const QString t = text;
        e.fixedValues.append({column, [t] { return QVariant(t); }, nullptr});
    }
    for (const QString &d : s.expenseDefaults)
        e.defaults.append({d, {}, false, nullptr});
    e.readAloudFields = s.expenseReadAloudFields;
    e.readAloudCaptions = s.expenseReadAloudCaptions;
    e.columns = s.expenseColumns;
    e.pages = editorPages(s.expensePages, m_expenseBanks.get(), m_expenseDs);
    e.images = m_images;
    m_expense = new SubRecordEditor(m_screen, std::move(e));
    if (m_expenseBanks)
        m_expenseBanks->ligar(m_expense->editor(0), m_expenseDs);
    if (s.hasTitle)
        m_titleButton = m_expense->addButton(s.titleButton, QStringLiteral("Cts. Pagar"), QStringLiteral("Gerar Titulo a Pagar"),
                                             ButtonTag::EnabledBrowsing, QStyle::SP_FileDialogNewFolder,
                                             [this] { Btn_GeraTitPagarClick(); });
    return m_expense;
}

// ---- totals and notes ------------------------------------------------------------------------------------

Decimal MoneyTabs::sum(const Dataset &ds, const QStringList &fields)
{
    // Fields are added as decimals; a missing or unparsable value adds a default Decimal.
    Decimal total;
    for (const QString &f : fields)
        total += decimalOf(ds.value(f));
    return total;
}

void MoneyTabs::GravarLucro(const MoneySection &s, Dataset &ds)
{
    // The total is stored in incomeTotal and also added after a blank line to whatever the notes
    // already hold, in the text fExtenso gives for it.
    const Decimal total = sum(ds, s.incomeSummed);
    ds.setValue(s.incomeTotal, QVariant::fromValue(total));
    ds.setValue(s.incomeNotes, ds.value(s.incomeNotes).toString() + CR + QLatin1Char(' ') + CR + QStringLiteral("Valor Total: ") +
                                   fExtenso(total));
}

void MoneyTabs::GravarDespesa(const MoneySection &s, Dataset &ds)
{
    const Decimal negativos = sum(ds, s.negatives);
    const Decimal positivos = sum(ds, s.positives);
    // For example, negatives of 150.00 and positives of 40.00 store a VL_PAGAR of 110.00.
    const Decimal pagar = negativos - positivos;
    ds.setValue(QStringLiteral("VL_NEGATIVOS"), QVariant::fromValue(negativos));
    ds.setValue(QStringLiteral("VL_POSITIVOS"), QVariant::fromValue(positivos));
    ds.setValue(QStringLiteral("VL_PAGAR"), QVariant::fromValue(pagar));
    ds.setValue(s.expenseNotes, ds.value(s.expenseNotes).toString() + CR + QLatin1Char(' ') + CR +
                                    QStringLiteral("Valores Negativos: ") + fExtenso(negativos) + CR +
                                    QStringLiteral("Valores Positivos: ") + fExtenso(positivos) + CR +
                                    QStringLiteral("Valor a Pagar: ") + fExtenso(pagar));
}

namespace {

// A second PC may have made the event's record while this one was inserting its own: the event keeps one.
void requireSingleRecord(Dataset &ds, const QString &table, const QString &key, const QString &link)
{
    // Only a row being inserted can collide; an edited row already is the event's record.
    if (ds.state() != Dataset::State::Insert)
        return;
    // Any other row with the same link and a different key means another computer stored its
    // record first, and the throw leaves beforePost.
    const QVariant other = ds.connection()->scalar(
        QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 = :ELO AND %1 <> :CHAVE").arg(key, table, link),
        {{QStringLiteral("ELO"), ds.value(link)}, {QStringLiteral("CHAVE"), ds.value(key)}});
    if (other.isValid())
        throw Error(QStringLiteral("Este registro já foi gravado em outro computador enquanto era incluído aqui.\r"
                                   "Clique em Cancelar e depois em Alterar para mudar o que foi gravado."));
}

} // namespace

void MoneyTabs::beforeIncomePost(Dataset &ds)
{
    Connection *c = ds.connection();
    // The lock and the duplicate check need the posting transaction; without one, only the totals
    // and notes are computed.
    if (c && c->activeTransaction()) {
        lockEvent(*c, m_section.eventTable, ds.value(m_section.link).toString());
        requireSingleRecord(ds, m_section.incomeTable, m_section.incomeKey, m_section.link);
    }
    GravarLucro(m_section, ds);
}

void MoneyTabs::beforeExpensePost(Dataset &ds)
{
    Connection *c = ds.connection();
    if (c && c->activeTransaction()) {
        lockEvent(*c, m_section.eventTable, ds.value(m_section.link).toString());
        requireSingleRecord(ds, m_section.expenseTable, m_section.expenseKey, m_section.link);
    }
    GravarDespesa(m_section, ds);
}

// ---- the income sync -------------------------------------------------------------------------------------

void MoneyTabs::lockEvent(Connection &c, const QString &eventTable, const QString &eventCode)
{
    // Throws unless a transaction is active, since the lock is meant to last until that
    // transaction ends.
    if (!c.activeTransaction())
        throw Error(QStringLiteral("A trava do evento precisa de uma transação"));
    const QVariantMap p{{QStringLiteral("TABELA"), eventTable.toUpper()}, {QStringLiteral("CODIGO"), eventCode}};
    // The row stays locked until the caller's transaction ends; another PC waits here, and once the first
    // has committed, its next try goes through and sees what the first wrote.
    for (int attempt = 1;; ++attempt) {
        try {
            c.execute(QStringLiteral("UPDATE OR INSERT INTO TRAVA_EVENTO (TABELA, CODIGO) VALUES (:TABELA, :CODIGO) "
                                     "MATCHING (TABELA, CODIGO)"),
                      p);
            return;
        } catch (const DbError &e) {
            // Only concurrency conflicts are retried, up to 12 tries, waiting 10 ms times the try
            // number: 10, 20, ... 110 ms, 660 ms in all before the last try, whose failure is
            // rethrown.
            if (attempt >= 12 || !isConcurrencyConflict(e))
                throw;
            QThread::msleep(10 * attempt);
        }
    }
}

void MoneyTabs::UpdateLucros(const MoneySection &s, Connection &c, const Dataset &income, const Event &e)
{
    // One scratch dataset serves fCodDefault for every new key in the loop.
    Dataset scratch(&c);
    for (const IncomeRegister &r : s.registers) {
        const QVariantMap elo{{QStringLiteral("ELO"), e.code}};
        // A register that already has a row for this event is updated; otherwise one new row is
        // inserted.
        const bool exists =
            c.scalar(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = :ELO").arg(r.table, s.financeLink), elo).isValid();
        if (exists) {
            QStringList sets;
            QVariantMap values = elo;
            for (const MoneyColumn &col : r.columns) {
                // Columns not marked onUpdate are never rewritten, and neither is the link column
                // itself.
                if (!col.onUpdate || col.column.compare(s.financeLink, Qt::CaseInsensitive) == 0)
                    continue;
                sets << col.column + QStringLiteral(" = :") + col.column;
                // No new key is passed when updating.
                values.insert(col.column, valueOf(col, income, e, {}));
            }
            // A register with no updatable columns gets no UPDATE.
            if (!sets.isEmpty())
                c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :ELO").arg(r.table, sets.join(QStringLiteral(", ")), s.financeLink),
                          values);
        } else {
            const QString key = fCodDefault(&scratch, r.key, r.table);
            // The new row gets its key and the event code first, ahead of the register's own
            // columns.
            insertRow(c, r.table, r.columns, income, e, key, {{r.key, key}, {s.financeLink, e.code}});
        }
    }
}

// ---- the payable title -----------------------------------------------------------------------------------

QString MoneyTabs::existingTitle(const MoneySection &s, Connection &c, const QString &eventCode)
{
    // Empty text means the event has no title yet.
    const QVariant code = c.scalar(QStringLiteral("SELECT FIRST 1 CDCONTA FROM CTSPAG WHERE %1 = :ELO").arg(s.financeLink),
                                   {{QStringLiteral("ELO"), eventCode}});
    return code.isValid() ? code.toString() : QString();
}

QString MoneyTabs::GerarTituloPag(const MoneySection &s, Connection &c, const Dataset &expense, const Event &e)
{
    QString code;
    UnitOfWork::run(c, {}, [&] {
        // lockEvent throws without an active transaction, so it relies on the one UnitOfWork::run
        // provides; two computers making a title for the same event queue here, and the second
        // then sees the first's title.
        lockEvent(c, s.eventTable, e.code);
        // Returning here leaves code empty, which the caller reads as a title made meanwhile on
        // another computer.
        if (!existingTitle(s, c, e.code).isEmpty())
            return;
        Dataset scratch(&c);
        const QString novo = fCodDefault(&scratch, QStringLiteral("CDCONTA"), QStringLiteral("CTSPAG"));
        // No pairs are forced in, so the new CDCONTA reaches the row only through a title column
        // whose source is NewKey.
        insertRow(c, QStringLiteral("CTSPAG"), s.title, expense, e, novo, {});
        code = novo;
    });
    return code;
}

void MoneyTabs::Btn_GeraTitPagarClick()
{
    // Stops when there is no screen or expense tab, or when eventCheck says to stop.
    if (!m_screen || !m_expense || eventCheck())
        return;
    const MoneySection &s = m_section;
    // The expense must be stored before a title can be made from it.
    if (m_expense->currentKey().isEmpty()) {
        Dialogs::warning(Atencao, s.msgNoExpense);
        return;
    }
    const Event e = currentEvent();
    Connection &c = *m_expenseDs->connection();
    auto existe = [&](const QString &code) {
        Dialogs::warning(Atencao, s.msgTitleExists + (s.titleExistsNamesCode ? CR + QStringLiteral("Titulo de Código: ") + code : QString()));
    };
    // This first check runs outside the lock and only warns before asking; GerarTituloPag checks
    // again under the lock.
    if (const QString code = existingTitle(s, c, e.code); !code.isEmpty()) {
        existe(code);
        return;
    }
    if (!Dialogs::confirm(Atencao, s.titleAsk))
        return;
    const QString code = GerarTituloPag(s, c, *m_expenseDs, e);
    if (code.isEmpty()) { // another PC made it meanwhile
        existe(existingTitle(s, c, e.code));
        return;
    }
    Dialogs::information(QStringLiteral(" Titulo incluido com sucesso."),
                         QStringLiteral("Foi gerado um Titulo em Contas a Pagar para essa Despesa !!!") +
                             (s.titleDoneNamesCode ? CR + QStringLiteral("Titulo de Código: ") + code : QString()));
    if (!Dialogs::confirm(QStringLiteral(" Abrir Contas a Pagar"), s.titleOpenAsk))
        return;
    openPayable(m_screen, code);
}

void MoneyTabs::openPayable(RecordScreen *owner, const QString &titleCode)
{
    // IdTitulo holds the code only while AbreTela::abrir runs; the guard clears it on return or on
    // a throw.
    IdTitulo = titleCode;
    const auto limpa = qScopeGuard([] { IdTitulo.clear(); });
    // Without an owner, the access value passed is 0.
    AbreTela::abrir(owner, QStringLiteral("404"), owner ? owner->Acesso : 0);
}
