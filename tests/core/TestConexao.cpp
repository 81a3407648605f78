/*
 * Checks how a TBd data object built on a shared TConexao wires its datasets, and how two data
 * objects on one TConexao see each other's writes. Church-side queries use the connection's
 * Conexao, CFG-suffixed queries use ConexaoCFG, and the data object shares the transaction rather
 * than owning one. Before a church database is set, only configuration queries open. Each test
 * builds its own TestInstallation, which is destroyed when the test returns.
 */
#include "Fixture.h"
#include "core/Cls_BD.h"
#include "platform/Error.h"

#include <QTest>

class TestConexao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void slotsTalkToTheirDatabases()
    {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        TBd bd(&c);
        // Comparing pointers checks that every church-side query, photo and slide ones included,
        // uses the TConexao's own Conexao object rather than a connection of its own.
        for (Dataset *q : {bd.Qry_Geral(), bd.Qry_Geral1(), bd.Qry_Geral2(), bd.Qry_Geral3(), bd.Qry_Consulta(),
                           bd.Qry_Pesquisa(), bd.Qry_Inclusao(), bd.Qry_Update(), bd.Qry_Delete(), bd.Qry_Slide(), bd.Qry_Foto()})
            QCOMPARE(q->connection(), c.Conexao);
        // The CFG-suffixed queries go to the configuration connection instead, so a query placed
        // in the wrong group fails one of these two loops.
        for (Dataset *q : {bd.Qry_GeralCFG(), bd.Qry_Geral1CFG(), bd.Qry_ConsultaCFG(), bd.Qry_PesquisaCFG(),
                           bd.Qry_Pesquisa1CFG(), bd.Qry_Pesquisa2CFG()})
            QCOMPARE(q->connection(), c.ConexaoCFG);
        // Each data source must point at its matching query object. Only the first photo pair and
        // the last CFG pair are sampled.
        QCOMPARE(bd.Ds_Foto()->dataSet(), bd.Qry_Foto());
        QCOMPARE(bd.Ds_Pesquisa2CFG()->dataSet(), bd.Qry_Pesquisa2CFG());
        QCOMPARE(bd.Transacao, c.Transacao);
        // Queries are expected to fetch rows in batches of 50 by default.
        QCOMPARE(bd.Qry_Geral()->fetchSize(), 50);
    }

    void postInOneDataObjectIsSeenByAnother()
    {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        // The first data object lives on the heap so it can be destroyed partway through, as when
        // one screen closes while another stays open.
        auto screen1 = std::make_unique<TBd>(&c);
        TBd screen2(&c);
        Dataset *q = screen1->Qry_GeralCFG();
        q->setSql("SELECT * FROM CADIGREJA");
        q->open();
        q->append();
        q->setValue("CDIGREJA", "999");
        q->setValue("FSIGREJA", "Igreja de Teste");
        // No explicit commit follows the post, so the read below shows what post alone makes
        // visible to a second data object on the same TConexao.
        q->post();
        // Destroying a data object must not close either shared connection, or the second data
        // object would lose them.
        screen1.reset(); // releasing a data object leaves both connections open
        QVERIFY(c.ConexaoCFG->isOpen());
        QVERIFY(c.Conexao->isOpen());
        Dataset *r = screen2.Qry_ConsultaCFG();
        r->setSql("SELECT FSIGREJA FROM CADIGREJA WHERE CDIGREJA = :CD");
        r->setParam("CD", "999");
        r->open();
        QCOMPARE(r->fieldByName("FSIGREJA").asString(), QStringLiteral("Igreja de Teste"));
    }

    void churchQueryBeforeLoginFails()
    {
        TestInstallation inst;
        TConexao c; // as at start-up: only the configuration database is set
        // Only the configuration file is given and Conexao is left without a database, which is
        // the state before a login picks a church.
        c.ConexaoCFG->setDatabase(inst.configFile());
        TLogin login(&c);
        login.Qry_GeralCFG()->setSql("SELECT COUNT(*) FROM CADIGREJA");
        login.Qry_GeralCFG()->open();
        QVERIFY(login.Qry_GeralCFG()->isActive());
        login.Qry_Geral()->setSql("SELECT COUNT(*) FROM CADIGREJA");
        // The church query must raise DbError instead of opening nothing, and the failed open must
        // not leave Conexao opened as a side effect.
        QVERIFY_THROWS_EXCEPTION(DbError, login.Qry_Geral()->open());
        QVERIFY(!c.Conexao->isOpen());
    }
};

QTEST_GUILESS_MAIN(TestConexao)
#include "TestConexao.moc"
