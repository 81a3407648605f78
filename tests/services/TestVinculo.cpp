// The service-to-event link over its seven kinds: the names it reads and writes against the church schema.
#include "ScreenTest.h"
#include "events/DescricaoRetiro.h"
#include "events/VinculoServico.h"

#include <QTest>

class TestVinculo : public ScreenTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { install(); }
    void cleanupTestCase() { uninstall(); }

    void namesExistInTheSchema_data()
    {
        QTest::addColumn<int>("indice");
        for (int i = 0; i < VinculosServico().size(); ++i)
            QTest::newRow(qPrintable(VinculosServico()[i].entry)) << i;
    }
    void namesExistInTheSchema()
    {
        QFETCH(int, indice);
        const ServiceLink &v = VinculosServico()[indice];
        auto coluna = [this](const QString &table, const QString &column) {
            const TableInfo &t = church->tableInfo(table);
            QVERIFY2(t.exists, qPrintable(table));
            QVERIFY2(t.columns.contains(column), qPrintable(table + '.' + column));
        };
        coluna(v.event.table, v.event.key);
        coluna(v.event.table, v.nameColumn);
        coluna(v.event.table, v.dateColumn);
        for (const char *c : {"MEMBROS_PART", "OUTROS_PART", "MUS_COR", "MUS_HINOS", "QTD_CULTOS", "QTD_PREG", "QTD_TESTE"})
            coluna(v.event.table, QString::fromLatin1(c));
        for (const FirstEventRow &r : v.first.rows)
            coluna(v.event.table, r.column);
        for (const EventTable *t : {&v.services, &v.opportunities, &v.sermons, &v.testimonies, &v.photos, &v.videos}) {
            coluna(t->table, t->key);
            coluna(t->table, v.event.key);
            coluna(t->table, QStringLiteral("CDCULTO"));
            QCOMPARE(church->tableInfo(t->table).primaryKey, QStringList{t->key});
        }
        QVERIFY(!v.movement.isEmpty() && !v.alreadyLinked.isEmpty() && v.navigationId);
    }

    // The kinds that a description already describes name the same tables as the link writes.
    void descriptionsNameTheLinksTables()
    {
        const EventKind &k = DescricaoRetiro();
        QVERIFY(k.servicesTab.link);
        const ServiceLink &v = *k.servicesTab.link;
        QCOMPARE(v.accessCode, k.accessCode);
        QCOMPARE(v.navigationId, k.navigationId);
        const QList<std::pair<const EventTable *, const EventTable *>> pares{
            {&v.event, &k.event},       {&v.services, &k.services}, {&v.opportunities, &k.opportunities},
            {&v.sermons, &k.sermons},   {&v.testimonies, &k.testimonies}, {&v.photos, &k.photos},
            {&v.videos, &k.videos}};
        for (const auto &[a, b] : pares) {
            QCOMPARE(a->table, b->table);
            QCOMPARE(a->key, b->key);
        }
    }
};

QTEST_MAIN(TestVinculo)
#include "TestVinculo.moc"
