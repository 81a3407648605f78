// The retreat register opened on 500 and 5,000 retreats, each with long texts in its memos and its two
// companions: the first display must stay within 1.5 times the 500-retreat case (the list fetches its first
// rows only), and moving to another retreat must reopen the other-information and place records alone.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "events/Unt_Retiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

void fill(Connection &c, int retreats)
{
    Transaction t(c);
    c.executeScriptStatement(
        QString("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE TEXTO BLOB SUB_TYPE TEXT; BEGIN "
                "TEXTO = RPAD('Texto longo de um retiro, com participantes, músicas e observações. ', 4000, "
                "'Texto longo de um retiro, com participantes, músicas e observações. '); "
                "WHILE (I <= %1) DO BEGIN "
                "INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO, TEMA_RET, DATA_INI, DATA_FIM, QTD_DIAS, OBJETIVO, PROGRAMACAO, "
                "MEMBROS_PART, OUTROS_PART, MUS_COR, MUS_HINOS, OBSERVACAO, LOC_ANUNCIO) "
                "VALUES (LPAD(:I, 6, '0'), 'Retiro ' || :I, 'Tema ' || :I, DATE '2020-01-01' + MOD(:I, 1500), "
                "DATE '2020-01-03' + MOD(:I, 1500), 3, :TEXTO, :TEXTO, :TEXTO, :TEXTO, :TEXTO, :TEXTO, :TEXTO, :TEXTO); "
                "INSERT INTO INFORETI (CDINFORETI, CDRETIRO, ATIV_LAZER, OBS_DEC) VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), :TEXTO, :TEXTO); "
                "INSERT INTO LOCRETIRO (CDLOCRETIRO, CDRETIRO, ENDERECO, CIDADE, OBS_GERAL) "
                "VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), 'Estrada ' || :I, 'Atibaia', :TEXTO); "
                "I = I + 1; END END")
            .arg(retreats));
    t.commit();
}

double openOnce()
{
    QElapsedTimer timer;
    timer.start();
    TFrm_Retiro screen;
    screen.resize(1366, 740);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    screen.grid()->view()->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    screen.close();
    return ms;
}

// The datasets reopened when the list moves on by one row.
int reopenedOnRowChange(QStringList &names)
{
    TFrm_Retiro screen;
    screen.resize(1366, 740);
    screen.show();
    (void)QTest::qWaitForWindowExposed(&screen);
    TRetiro *r = screen.Retiro();
    QList<Dataset *> all = r->editaveis();
    all << screen.Qry_Videos << r->Rascunho();
    QSet<Dataset *> reopened;
    QList<QMetaObject::Connection> links;
    for (Dataset *d : all)
        links << QObject::connect(d, &Dataset::reset, [&reopened, &names, d, r] {
            if (!reopened.contains(d))
                names << (d == r->Informacao() ? "INFORETI" : d == r->Local() ? "LOCRETIRO" : "outra");
            reopened.insert(d);
        });
    screen.mainDataset()->next();
    for (const auto &l : links)
        QObject::disconnect(l);
    screen.close();
    return int(reopened.size());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    RecordingSpeechEngine speech;
    double base = 0;
    for (int retreats : {500, 5000}) {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        const double filling = bench::onceMs([&] { fill(*c.Conexao, retreats); });
        RecordScreen::setLogin({&c, QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        openOnce(); // warms the engine's cache and the widgets' first use
        std::vector<double> times;
        for (int run = 0; run < 5; ++run)
            times.push_back(openOnce());
        const double median = bench::median(times);
        QStringList names;
        const int reopened = reopenedOnRowChange(names);
        std::printf("  %5d retreats filled in %.1f s; first display %.1f ms; a row change reopened %s\n", retreats,
                    filling / 1000, median, qPrintable(names.join(", ")));
        bench::limit("datasets reopened on a row change besides the two companions", reopened - 2, 0, "datasets");
        if (retreats == 500)
            base = median;
        else
            bench::ratio("retreat register first display, 5,000 against 500 retreats", median, base, 1.5);
    }
    return bench::finish();
}
