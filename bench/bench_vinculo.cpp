// The service-to-event link and the event delete that undoes it. Copying one service with 20 sermons and 50
// photos into a retreat must take about as long when the copy tables hold 100,000 rows as when they hold
// 1,000 (each row costs one key and one insert, never a scan), within 1.5 times. Deleting a retreat removes
// a few rows per linked service, so its cost may grow with them, but no faster: 500 services against 5
// stays within the 100 times that linear growth gives, and the cost each further service adds at 500
// stays within 3 times what it adds at 50 (set-based statements, the services as a subquery).
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "core/UnitOfWork.h"
#include "events/Unt_Retiro.h"
#include "events/VinculoServico.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "services/Unt_Cultos.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

// `copias` rows in each of the retreat's copy tables, all of another retreat; the service to copy with its
// 20 sermons, 50 photos, 5 opportunities, 3 testimonies and 2 videos; a small one for the warm-up.
void fill(Connection &c, int copias)
{
    Transaction t(c);
    c.execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES ('000001', 'Destino')");
    c.execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES ('000002', 'Cheio')");
    c.executeScriptStatement(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K VARCHAR(6); BEGIN "
                       "WHILE (I <= %1) DO BEGIN K = LPAD(:I, 6, '0'); "
                       "INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO, IDENTIFICACAO) VALUES (:K, '000002', :K, 'Culto'); "
                       "INSERT INTO OPORRETI (CDOPORRETI, CDRETIRO, CDCULTO, ORADOR) VALUES (:K, '000002', :K, 'Ana'); "
                       "INSERT INTO PREGRETI (CDPREGRETI, CDRETIRO, CDCULTO, IDENTIFICACAO) VALUES (:K, '000002', :K, 'Pregação'); "
                       "INSERT INTO TESTRETI (CDTESTRETI, CDRETIRO, CDCULTO, IDENTIFICACAO) VALUES (:K, '000002', :K, 'Cura'); "
                       "INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, CDCULTO, IDENTIFICA) VALUES (:K, '000002', :K, 'Ft'); "
                       "INSERT INTO VIDEOSRETI (CDVDRETI, CDRETIRO, CDCULTO, IDENTIFICA) VALUES (:K, '000002', :K, 'Vd'); "
                       "I = I + 1; END END")
            .arg(copias));
    const QByteArray foto(20000, 'x');
    for (const char *culto : {"999998", "999999"}) {
        const bool grande = QByteArray(culto) == "999999";
        const QVariantMap p{{"C", culto}};
        c.execute("INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, DTA_CULTO, OUTROMOVIMENTO) VALUES (:C, 'Culto grande', DATE '2026-01-04', 'N')", p);
        for (int i = 0; i < (grande ? 20 : 1); ++i)
            c.execute("INSERT INTO PREGCULTO (CDPREGCULTO, CDCULTO, IDENTIFICACAO, PREGADORES) VALUES (:K, :C, 'Pregação', 'Pr. Paulo')",
                      {{"K", QString(culto).right(1) + QString::number(10000 + i)}, {"C", culto}});
        for (int i = 0; i < (grande ? 50 : 1); ++i)
            c.execute("INSERT INTO FOTOSCULTO (CDFTCULTO, CDCULTO, IDENTIFICA, CAMINHO, EXTENSAO, FOTO) VALUES (:K, :C, 'Ft', '/f/', '.jpg', :F)",
                      {{"K", QString(culto).right(1) + QString::number(10000 + i)}, {"C", culto}, {"F", foto}});
        for (int i = 0; i < (grande ? 5 : 1); ++i)
            c.execute("INSERT INTO OPORCULTO (CDOPORCULTO, CDCULTO, ORADOR) VALUES (:K, :C, 'Ana')",
                      {{"K", QString(culto).right(1) + QString::number(10000 + i)}, {"C", culto}});
        for (int i = 0; i < (grande ? 3 : 1); ++i)
            c.execute("INSERT INTO TESTCULTO (CDTESTCULTO, CDCULTO, IDENTIFICACAO) VALUES (:K, :C, 'Cura')",
                      {{"K", QString(culto).right(1) + QString::number(10000 + i)}, {"C", culto}});
        for (int i = 0; i < (grande ? 2 : 1); ++i)
            c.execute("INSERT INTO VIDEOSCULTO (CDVDCULTO, CDCULTO, IDENTIFICA) VALUES (:K, :C, 'Vd')",
                      {{"K", QString(culto).right(1) + QString::number(10000 + i)}, {"C", culto}});
    }
    t.commit();
}

void copia(TFrm_Cultos &tela, const char *culto)
{
    tela.mainDataset()->locate("CDCULTO", culto);
    tela.Culto()->BuscaDadosCulto();
    Connection &c = *tela.mainDataset()->connection();
    UnitOfWork::run(c, {tela.mainDataset()}, [&] { tela.Culto()->Inserir(VinculoServico(ServiceLinkKind::Retreat), "000001"); });
}

// One church with its copy tables filled and the service screen open on it.
struct Copia
{
    int copias;
    TestInstallation inst;
    std::unique_ptr<TFrm_Cultos> tela;
    std::vector<double> runs;

    explicit Copia(int n) : copias(n)
    {
        TConexao &c = inst.conexao();
        const double filling = bench::onceMs([&] { fill(*c.Conexao, copias); });
        std::printf("  copy tables of %6d rows filled in %.1f s\n", copias, filling / 1000);
        RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        tela = std::make_unique<TFrm_Cultos>();
        tela->FormCreate();
        copia(*tela, "999998"); // stored: the tables' next codes are issued from here on, as after any first link
    }
    // The big service's copy, undone afterwards so every run copies into the same tables.
    void run()
    {
        Transaction desfaz(*inst.conexao().Conexao);
        runs.push_back(bench::onceMs([&] { copia(*tela, "999999"); }));
        desfaz.rollback();
    }
};

// Retreat 000001 with `servicos` linked services (each with its copies) among 20,000 services; every run
// links other services, as a church links each service once, opens the retreat screen and deletes the
// retreat.
struct Apagar
{
    int servicos;
    TestInstallation inst;
    std::vector<double> runs;

    explicit Apagar(int n) : servicos(n)
    {
        Connection &k = *inst.conexao().Conexao;
        k.executeScriptStatement("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                                 "INSERT INTO CULTOS (CDCULTO, IDENTIFICACAO, DTA_CULTO, OUTROMOVIMENTO) VALUES (LPAD(:I, 6, '0'), 'Culto', DATE '2020-01-01' + MOD(:I, 2000), 'N'); "
                                 "I = I + 1; END END");
    }
    void run()
    {
        Connection &k = *inst.conexao().Conexao;
        {
            Transaction t(k);
            k.execute("INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES ('000001', 'Retiro')");
            // 37 is prime to 20,000: the runs' services are spread over the table and never repeat.
            k.executeScriptStatement(
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K VARCHAR(6); BEGIN "
                               "WHILE (I <= %1) DO BEGIN K = LPAD(MOD((%2 + I) * 37, 20000) + 1, 6, '0'); "
                               "UPDATE CULTOS SET OUTROMOVIMENTO = 'S' WHERE CDCULTO = :K; "
                               "INSERT INTO CULTOMOV (CDCULTO, CDMOVIMENTO, MOVIMENTO) VALUES (:K, '000001', 'Retiro de código'); "
                               "INSERT INTO CLTRETI (CDCLTRETI, CDRETIRO, CDCULTO) VALUES (:K, '000001', :K); "
                               "INSERT INTO PREGRETI (CDPREGRETI, CDRETIRO, CDCULTO) VALUES (:K, '000001', :K); "
                               "INSERT INTO FOTOSRETI (CDFTRETI, CDRETIRO, CDCULTO) VALUES (:K, '000001', :K); "
                               "I = I + 1; END END")
                    .arg(servicos)
                    .arg(int(runs.size()) * servicos));
            t.commit();
        }
        RecordScreen::setLogin({&inst.conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        ScriptedDialogs dialogs;
        TFrm_Retiro tela;
        tela.show();
        QApplication::setActiveWindow(&tela);
        (void)QTest::qWaitForWindowActive(&tela);
        dialogs.answers = {DialogLayer::Yes};
        runs.push_back(bench::onceMs([&] { tela.button(QStringLiteral("Btn_Apagar"))->click(); }));
        const int livres = k.scalar("SELECT COUNT(*) FROM CULTOS WHERE OUTROMOVIMENTO = 'N'").toInt();
        if (livres != 20000 || k.scalar("SELECT COUNT(*) FROM CULTOMOV").toInt() != 0)
            std::printf("  the delete left %d services linked\n", 20000 - livres);
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    std::printf("service-to-event link\n");
    // The two cases take turns, so the machine's load falls on both alike. "apagar" measures the delete only.
    const bool soApagar = argc > 1 && QByteArray(argv[1]) == "apagar";
    if (!soApagar) {
        Copia pequeno(1000), grande(100000);
        for (int run = 0; run < 9; ++run) {
            pequeno.run();
            grande.run();
        }
        const double p = bench::median(pequeno.runs), g = bench::median(grande.runs);
        std::printf("  a copy of 20 sermons and 50 photos: %.1f ms beside copy tables of 1,000 rows, %.1f ms beside 100,000\n", p, g);
        bench::ratio("copying a service, copy tables of 100,000 rows against 1,000", g, p, 1.5);
    }
    {
        Apagar poucos(5), meio(50), muitos(500);
        for (int run = 0; run < 7; ++run) {
            poucos.run();
            meio.run();
            muitos.run();
        }
        const double p = bench::median(poucos.runs), e = bench::median(meio.runs), m = bench::median(muitos.runs);
        std::printf("  deleting a retreat: %.1f ms with 5 linked services, %.1f ms with 50, %.1f ms with 500\n", p, e, m);
        bench::ratio("deleting a retreat, 500 linked services against 5 (linear: 100)", m, p, 100.0);
        // What each service adds beyond the 5-service case, from 5 to 500 against from 5 to 50.
        const double ate500 = (m - p) / 495, ate50 = qMax(e - p, 0.01) / 45;
        bench::ratio("deleting a retreat, cost per further service up to 500 against up to 50", ate500, ate50, 3.0);
    }
    return bench::finish();
}
