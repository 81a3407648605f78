// Every event kind's description against the church database built from the schema scripts: each table and
// column it names exists where it is named (a description naming CLTCAMP where the camp's table is CLTACAMP
// would only fail when a user opened the tab), and the main window's report selects what the report prints.
#include "Fixture.h"
#include "admin/ParametrosPadrao.h"
#include "core/Cls_Conexao.h"
#include "events/Descricoes.h"
#include "events/ListasEvento.h"
#include "core/MoneySection.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QTest>

// QTest data columns and QFETCH need the type registered with the meta-type system; registering
// the pointer lets each row refer to the kind description itself rather than holding a copy of it.
Q_DECLARE_METATYPE(const EventKind *)

class TestDescricoes : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;

    // Dereferences the installation, so it is only usable between initTestCase and
    // cleanupTestCase; every check in this class reads table and column facts through this one
    // connection.
    Connection &igreja() { return *inst->conexao().Conexao; }

    // Each table.column named and not in the schema.
    QStringList faltam(const EventKind &k)
    {
        // Collects one entry per failed lookup, so the same missing table can appear once for
        // every column named in it; the caller only tests for emptiness and prints the list.
        QStringList out;
        // A missing table is reported by its bare name and a missing column as table.column; an
        // empty column name checks only that the table exists. For example, if CTSPAG lacks the
        // kind's finance link, the entry is "CTSPAG." followed by that link's name.
        const auto coluna = [&](const QString &table, const QString &column) {
            const TableInfo &t = igreja().tableInfo(table);
            if (!t.exists)
                out << table;
            else if (!column.isEmpty() && !t.columns.contains(column))
                out << table + '.' + column;
        };
        // The event's own table: list columns, participant fields, read-aloud fields, money
        // columns drawn from the event and report fields are all looked up here.
        const QString ev = k.event.table;
        // Eleven tables a kind may describe; only the event table is required, and the others are
        // checked only when the kind has them.
        const QList<const EventTable *> tabelas{&k.event,     &k.information, &k.place,  &k.services,
                                                &k.opportunities, &k.sermons, &k.testimonies, &k.media.photos,
                                                &k.media.videos,    &k.income,      &k.expense};
        // The event table is checked even when exists() is false, so a kind with no event table
        // fails instead of being skipped.
        for (const EventTable *t : tabelas) {
            if (t != &k.event && !t->exists())
                continue; // a table the kind does not have
            coluna(t->table, t->key);
            // For the event table itself this repeats the check of its own key; for every other
            // table it requires the event's key as a column.
            coluna(t->table, k.event.key); // the event's key is the link column of every other table
        }
        // The four registers are checked only for kinds with an income tab, and each must carry
        // the kind's finance link column.
        for (const char *financas : {"DIZIMO", "OFERTA", "ARRECADACAO", "DOACAO"})
            if (k.money.hasIncome)
                coluna(QString::fromLatin1(financas), k.financeLink);
        if (k.money.hasTitle)
            coluna(QStringLiteral("CTSPAG"), k.financeLink);
        for (const ListColumn &c : k.columns)
            coluna(ev, c.field);
        // Each editor field is looked up in the table of its page's record rather than always in
        // the event table; category items name no column and are passed over.
        for (const EventEditorPage &p : k.editorPages)
            for (const EditorItem &i : p.items)
                if (!i.isCategory)
                    coluna(k.table(p.record).table, i.row.field);
        // A default is checked on both sides: the column it fills in its record's table, and the
        // column it is read from in the defaults table. That second column has the same name
        // unless defaultColumn is set.
        for (const EventDefault &d : k.defaults) {
            coluna(k.table(d.record).table, d.column);
            coluna(k.defaultsTable, d.defaultColumn.isEmpty() ? d.column : d.defaultColumn);
        }
        // These extra defaults are read from CADPARAMETRO, not from the kind's own defaults table.
        for (const QString &c : k.defaultsExtraColumns)
            coluna(QStringLiteral("CADPARAMETRO"), c);
        // A tab with its own table must link back by the event's key; tabs without a table are not
        // checked.
        for (const EventTabPage &p : k.tabs)
            if (!p.table.isEmpty())
                coluna(p.table, k.event.key);
        for (const ParticipantText &p : k.participants)
            coluna(ev, p.field);
        if (!k.participantsField.isEmpty())
            coluna(ev, k.participantsField);
        for (const QString &f : k.readAloudFields)
            coluna(ev, f);
        // The money tabs, the sync's registers and the payable title.
        const MoneySection &m = k.money;
        // When the money section names no income or expense table, the kind's own income or
        // expense table is used. Every money check below goes through these two names.
        const QString receita = m.incomeTable.isEmpty() ? k.income.table : m.incomeTable;
        const QString despesa = m.expenseTable.isEmpty() ? k.expense.table : m.expenseTable;
        if (m.hasIncome) {
            for (const ListColumn &c : m.incomeColumns)
                coluna(receita, c.field);
            for (const EditorItem &i : m.incomePage.items)
                if (!i.isCategory)
                    coluna(receita, i.row.field);
            // The summed, read-aloud, total, notes and date names are checked together. An empty
            // name among them checks only that the income table exists.
            for (const QString &c : m.incomeSummed + m.incomeReadAloudFields + QStringList{m.incomeTotal, m.incomeNotes, m.incomeDate})
                coluna(receita, c);
            // Register columns are checked on both sides. A Record column must exist in the income
            // table, under its own name or under 'from'. An Event column must exist in the event
            // table under 'from'. Any other source is checked only in the register.
            for (const IncomeRegister &r : m.registers) {
                coluna(r.table, r.key);
                for (const MoneyColumn &c : r.columns) {
                    coluna(r.table, c.column);
                    if (c.source == MoneySource::Record)
                        coluna(receita, c.from.isEmpty() ? c.column : c.from);
                    if (c.source == MoneySource::Event)
                        coluna(ev, c.from);
                }
            }
        }
        if (m.hasExpense) {
            for (const ListColumn &c : m.expenseColumns)
                coluna(despesa, c.field);
            for (const MoneyEditorPage &p : m.expensePages)
                for (const EditorItem &i : p.items)
                    if (!i.isCategory)
                        coluna(despesa, i.row.field);
            // The expense defaults are checked here in the expense table and again below in the
            // defaults table they are read from.
            for (const QString &c : m.negatives + m.positives + m.expenseDefaults + m.expenseReadAloudFields
                                        + QStringList{m.expenseNotes, m.expenseDate})
                coluna(despesa, c);
            // Only the column half of each fixed pair names a column; the second half is not
            // looked up.
            for (const auto &f : m.expenseFixed)
                coluna(despesa, f.first);
            for (const QString &c : m.expenseDefaults)
                coluna(k.defaultsTable, c);
        }
        // Payable-title columns follow the register rule, with the expense table standing where
        // the income table stood.
        if (m.hasTitle)
            for (const MoneyColumn &c : m.title) {
                coluna(QStringLiteral("CTSPAG"), c.column);
                if (c.source == MoneySource::Record)
                    coluna(despesa, c.from.isEmpty() ? c.column : c.from);
                if (c.source == MoneySource::Event)
                    coluna(ev, c.from);
            }
        // The tab "Cultos": its grids over the service copies, and the programme window.
        const EventServicesSection &cultos = k.servicesTab;
        // Each grid of the services tab is checked against the table of its copies. This runs even
        // when that table does not exist, so a grid over an absent table reports the table name.
        for (const auto &[lista, tabela] : {std::pair{&cultos.services, &k.services}, std::pair{&cultos.opportunities, &k.opportunities},
                                            std::pair{&cultos.sermons, &k.sermons}, std::pair{&cultos.testimonies, &k.testimonies}})
            for (const ListColumn &c : *lista)
                coluna(tabela->table, c.field);
        // Unlike the grids, read-aloud lists are checked only when their table exists.
        for (const auto &[leitura, tabela] : {std::pair{&cultos.servicesRead, &k.services}, std::pair{&cultos.opportunitiesRead, &k.opportunities},
                                              std::pair{&cultos.sermonsRead, &k.sermons}, std::pair{&cultos.testimoniesRead, &k.testimonies}})
            if (tabela->exists())
                for (const QString &c : leitura->fields)
                    coluna(tabela->table, c);
        for (const ProgrammeText &p : cultos.programme)
            coluna(k.table(p.record).table, p.field);

        // Both the kind's report and the main window's report are checked. Only items flagged as
        // fields name a column; the other items' text is not looked up.
        for (const EventReport *r : {&k.report, &k.windowReport})
            for (const EventReportItem &i : r->master)
                if (i.field)
                    coluna(ev, i.text);
        // An empty list means every named table and column was found.
        return out;
    }

private Q_SLOTS:
    // One installation serves every row of every test; it is built once and released in
    // cleanupTestCase.
    void initTestCase() { inst = std::make_unique<TestInstallation>(); }
    void cleanupTestCase() { inst.reset(); }

    // One row per event kind, named by its caption; the other data functions reuse this table.
    void namesExistInTheSchema_data()
    {
        QTest::addColumn<const EventKind *>("kind");
        for (const EventKind *k : DescricoesEvento())
            QTest::newRow(qPrintable(k->caption)) << k;
    }
    void namesExistInTheSchema()
    {
        QFETCH(const EventKind *, kind);
        const QStringList f = faltam(*kind);
        // The failure message lists every missing name at once, separated by commas.
        QVERIFY2(f.isEmpty(), qPrintable(f.join(", ")));
    }

    // Every text and name that tells one kind from another is the kind's own: one left empty would take
    // whatever the frame falls back on, another kind's words.
    void everyTextIsStated_data() { namesExistInTheSchema_data(); }
    // A name with text that is only whitespace counts as missing.
    void everyTextIsStated()
    {
        QFETCH(const EventKind *, kind);
        const EventKind &k = *kind;
        QStringList faltam;
        // Whitespace-only text counts as missing here, unlike the list check below, which only
        // rejects empty entries.
        const auto exige = [&faltam](const QString &v, const char *nome) {
            if (v.trimmed().isEmpty())
                faltam << QString::fromLatin1(nome);
        };
        // A field list and its captions must both be non-empty and have the same length, with no
        // empty entry in either. For example, two fields with one caption fail.
        const auto lista = [&faltam](const QStringList &campos, const QStringList &legendas, const char *nome) {
            if (campos.isEmpty() || campos.size() != legendas.size() || campos.contains(QString())
                || legendas.contains(QString()))
                faltam << QString::fromLatin1(nome);
        };
        for (const auto &[v, nome] : {std::pair{k.screenClass, "screenClass"}, {k.screenGlobal, "screenGlobal"},
                                      {k.caption, "caption"}, {k.screenModule, "screenModule"}, {k.dataClass, "dataClass"},
                                      {k.dataModule, "dataModule"}, {k.accessCode, "accessCode"}, {k.noun, "noun"},
                                      {k.stateNoun, "stateNoun"}, {k.firstTabName, "firstTabName"},
                                      {k.firstTabCaption, "firstTabCaption"}, {k.gridName, "gridName"},
                                      {k.navigatorName, "navigatorName"}, {k.editPagesName, "editPagesName"},
                                      {k.readAloudButton, "readAloudButton"}, {k.closeEditButton, "closeEditButton"},
                                      {k.gridPopupName, "gridPopupName"},
                                      {k.messages.noRowToChange, "noRowToChange"}, {k.messages.recordCheck, "recordCheck"},
                                      {k.exportTitle, "exportTitle"}, {k.exportBaseName, "exportBaseName"},
                                      {k.exportLinkCaption, "exportLinkCaption"}, {k.exportPdfTitle, "exportPdfTitle"},
                                      {k.exportPdfFileName, "exportPdfFileName"}, {k.report.title, "report.title"}})
            exige(v, nome);
        // Delete messages are required only of kinds that allow deletion.
        if (k.canDelete)
            for (const auto &[v, nome] : {std::pair{k.messages.noRowToDelete, "noRowToDelete"},
                                          {k.messages.deleteQuestion, "deleteQuestion"},
                                          {k.messages.deleteCaption, "deleteCaption"}, {k.messages.deleteError, "deleteError"}})
                exige(v, nome);
        // A negative placePage means the kind has no place page, and then no postal-code button is
        // required.
        if (k.placePage >= 0)
            exige(k.postalCodeButton, "postalCodeButton");
        lista(k.readAloudFields, k.readAloudCaptions, "readAloud");
        for (const EventEditorPage &p : k.editorPages) {
            exige(p.caption, "editorPage.caption");
            exige(p.name, "editorPage.name");
        }
        for (const EventTabPage &p : k.tabs) {
            exige(p.name, "tab.name");
            exige(p.caption, "tab.caption");
        }
        // All four texts of every participant are reported under the one name "participant", so
        // the message does not tell which text is empty.
        for (const ParticipantText &p : k.participants)
            for (const QString &v : {p.title, p.memo, p.field, p.button})
                exige(v, "participant");
        const MediaSection &m = k.media;
        // Media texts are required only for kinds that show the photo or video tab.
        if (k.hasTab(EventTab::Photos))
            for (const auto &[v, nome] : {std::pair{m.photoPrefix, "photoPrefix"}, {m.slideEmptyMessage, "slideEmptyMessage"},
                                          {m.slideCategory, "slideCategory"}, {m.slideKey, "slideKey"},
                                          {m.photoDeleteThirdLine, "photoDeleteThirdLine"},
                                          {m.photoDeleteFourthLine, "photoDeleteFourthLine"}})
                exige(v, nome);
        if (k.hasTab(EventTab::Videos))
            for (const auto &[v, nome] : {std::pair{m.videoPrefix, "videoPrefix"}, {m.playerKey, "playerKey"},
                                          {m.videoDeleteThirdLine, "videoDeleteThirdLine"}})
                exige(v, nome);
        // The read-aloud lists of the services tab are required only when that tab is present.
        if (k.hasTab(EventTab::Services)) {
            const EventServicesSection &c = k.servicesTab;
            lista(c.servicesRead.fields, c.servicesRead.captions, "servicesRead");
            lista(c.opportunitiesRead.fields, c.opportunitiesRead.captions, "opportunitiesRead");
            lista(c.sermonsRead.fields, c.sermonsRead.captions, "sermonsRead");
            lista(c.testimoniesRead.fields, c.testimoniesRead.captions, "testimoniesRead");
        }
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(", ")));
    }

    // The main window's report runs its own statement: it must select every column the report prints.
    void windowReportSelectsWhatItPrints_data() { namesExistInTheSchema_data(); }
    void windowReportSelectsWhatItPrints()
    {
        QFETCH(const EventKind *, kind);
        // Only the report the main window uses is run; kinds without a statement for it are
        // skipped rather than failed.
        const EventReport &r = kind->mainWindowReport();
        if (r.sql.isEmpty())
            QSKIP("no report in the main window");
        Dataset ds(&igreja());
        ds.setSql(r.sql);
        // The statement runs against the church database built from the schema. Fields are then
        // looked up in its result, not in any table.
        ds.open();
        QStringList faltando;
        for (const EventReportItem &i : r.master)
            if (i.field && !ds.hasField(i.text))
                faltando << i.text;
        QVERIFY2(faltando.isEmpty(), qPrintable(faltando.join(", ")));
    }

    // A user's first defaults are copied into new events as they are: a place the list does not offer would
    // be stored and shown as nothing.
    void seededPlaceIsAnItemOfTheList_data() { namesExistInTheSchema_data(); }
    void seededPlaceIsAnItemOfTheList()
    {
        QFETCH(const EventKind *, kind);
        // Records whether any seeded defaults row belongs to this kind. More than one matching
        // entry is possible, and each one is checked.
        bool visto = false;
        for (const TabelaPadrao &t : tabelasPadrao()) {
            if (t.tabela != kind->defaultsTable)
                continue;
            visto = true;
            // Only LOC_REALIZADO texts are compared with the list of places; the other seeded
            // texts are not checked here.
            for (const auto &[coluna, texto] : t.textos)
                if (coluna == QLatin1String("LOC_REALIZADO"))
                    QVERIFY2(ListasEvento::Loc_Realiz.indexOf(texto) >= 0, qPrintable(t.tabela + ": " + texto));
        }
        // A kind whose row the first login does not make (it waits for the settings screen) has none to check.
        if (!visto)
            QVERIFY2(igreja().tableInfo(kind->defaultsTable).exists, qPrintable(kind->defaultsTable));
    }
};

// Runs under a QCoreApplication, since these tests open no windows.
QTEST_GUILESS_MAIN(TestDescricoes)
#include "TestDescricoes.moc"
