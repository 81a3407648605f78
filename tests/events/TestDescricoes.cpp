// Every event kind's description against the church database built from the schema scripts: each table and
// column it names exists where it is named (a description naming CLTCAMP where the camp's table is CLTACAMP
// would only fail when a user opened the tab), and the main window's report selects what the report prints.
#include "Fixture.h"
#include "admin/ParametrosPadrao.h"
#include "core/Cls_Conexao.h"
#include "events/Descricoes.h"
#include "events/ListasEvento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QTest>

Q_DECLARE_METATYPE(const EventKind *)

class TestDescricoes : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;

    Connection &igreja() { return *inst->conexao().Conexao; }

    // Each table.column named and not in the schema.
    QStringList faltam(const EventKind &k)
    {
        QStringList out;
        const auto coluna = [&](const QString &table, const QString &column) {
            const TableInfo &t = igreja().tableInfo(table);
            if (!t.exists)
                out << table;
            else if (!column.isEmpty() && !t.columns.contains(column))
                out << table + '.' + column;
        };
        const QString ev = k.event.table;
        const QList<const EventTable *> tabelas{&k.event,     &k.information, &k.place,  &k.services,
                                                &k.opportunities, &k.sermons, &k.testimonies, &k.photos,
                                                &k.videos,    &k.income,      &k.expense};
        for (const EventTable *t : tabelas) {
            coluna(t->table, t->key);
            coluna(t->table, k.event.key); // the event's key is the link column of every other table
        }
        for (const char *financas : {"DIZIMO", "OFERTA", "ARRECADACAO", "DOACAO", "CTSPAG"})
            coluna(QString::fromLatin1(financas), k.financeLink);
        for (const ListColumn &c : k.columns)
            coluna(ev, c.field);
        for (const EventEditorPage &p : k.editorPages)
            for (const EditorItem &i : p.items)
                if (!i.isCategory)
                    coluna(k.table(p.record).table, i.row.field);
        for (const EventDefault &d : k.defaults) {
            coluna(k.table(d.record).table, d.column);
            coluna(k.defaultsTable, d.defaultColumn.isEmpty() ? d.column : d.defaultColumn);
        }
        for (const QString &c : k.defaultsExtraColumns)
            coluna(QStringLiteral("CADPARAMETRO"), c);
        for (const EventTabPage &p : k.tabs)
            if (!p.table.isEmpty())
                coluna(p.table, k.event.key);
        for (const ParticipantText &p : k.participants)
            coluna(ev, p.field);
        if (!k.participantsField.isEmpty())
            coluna(ev, k.participantsField);
        for (const QString &f : k.readAloudFields)
            coluna(ev, f);
        for (const EventReport *r : {&k.report, &k.windowReport})
            for (const EventReportItem &i : r->master)
                if (i.field)
                    coluna(ev, i.text);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { inst = std::make_unique<TestInstallation>(); }
    void cleanupTestCase() { inst.reset(); }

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
        QVERIFY2(f.isEmpty(), qPrintable(f.join(", ")));
    }

    // The main window's report runs its own statement: it must select every column the report prints.
    void windowReportSelectsWhatItPrints_data() { namesExistInTheSchema_data(); }
    void windowReportSelectsWhatItPrints()
    {
        QFETCH(const EventKind *, kind);
        const EventReport &r = kind->mainWindowReport();
        if (r.sql.isEmpty())
            QSKIP("no report in the main window");
        Dataset ds(&igreja());
        ds.setSql(r.sql);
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
        bool visto = false;
        for (const TabelaPadrao &t : tabelasPadrao()) {
            if (t.tabela != kind->defaultsTable)
                continue;
            visto = true;
            for (const auto &[coluna, texto] : t.textos)
                if (coluna == QLatin1String("LOC_REALIZADO"))
                    QVERIFY2(ListasEvento::Loc_Realiz.indexOf(texto) >= 0, qPrintable(t.tabela + ": " + texto));
        }
        QVERIFY(visto);
    }
};

QTEST_GUILESS_MAIN(TestDescricoes)
#include "TestDescricoes.moc"
