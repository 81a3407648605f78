// Opening the tithes register must not grow with the table (the list fetches 50 rows at a time and the
// pivot waits for its tab): 100,000 rows within 1.5 times the 1,000-row case. The pivot over 100,000 rows,
// fetching them included, within 1.5 times the database's own GROUP BY of its row field.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/PaginaCubo.h"
#include "finance/Unt_Dizimo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PivotGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <cstdio>
#include <vector>

namespace {

// Rows like a church's: one in five with the people who gave, payment kinds in turn, three dates.
void fill(Connection &c, int from, int to)
{
    Transaction t(c);
    c.executeScriptStatement(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN WHILE (I < %2) DO BEGIN "
        "INSERT INTO DIZIMO (CDDIZIMO, IDENTDIZIMO, DT_ENTRADA, DT_DEPOSITO, DT_CAIXA, VL_DIZIMO, PES_DIZIMO, TP_PGTO, CDIGREJA) "
        "VALUES (LPAD(:I + 1, 6, '0'), 'Dízimo do culto ' || :I, DATEADD(MOD(:I, 900) DAY TO DATE '2024-01-01'), "
        "DATEADD(MOD(:I, 900) + 1 DAY TO DATE '2024-01-01'), DATEADD(MOD(:I, 900) + 2 DAY TO DATE '2024-01-01'), "
        "MOD(:I * 37, 100000) / 100.0 + 0.01, IIF(MOD(:I, 5) = 0, 'Família ' || :I, NULL), "
        "DECODE(MOD(:I, 7), 0, 'Dinheiro', 1, 'Cartão de Débito', 2, 'Cartão de Crédito', 3, 'Depósito', 4, 'Cheque', "
        "5, 'Transferência', 'Outros'), '001'); I = I + 1; END END")
                                 .arg(from)
                                 .arg(to));
    t.commit();
}

// From creating the screen to its first painted list.
double openRegister(int runs)
{
    return bench::medianMs(runs, [] {
        TFrm_Dizimo f;
        f.resize(1200, 800);
        f.show();
        QApplication::processEvents();
        f.grid()->repaint();
    });
}

// From the pivot tab being chosen on a freshly opened register to the pivot's table being ready.
double pivot(int *rows)
{
    TFrm_Dizimo f;
    f.resize(1200, 800);
    f.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    f.pages()->setCurrentIndex(f.abaCubo()); // the pivot computes as it is shown
    f.Cubo()->PVG->refresh();
    const double ms = timer.nsecsElapsed() / 1e6;
    *rows = f.Cubo()->PVG->exportModel()->rowCount();
    return ms;
}

// "Incluir" on the open register: the new row with its code and defaults, then "Cancelar".
double newCode(Connection &)
{
    TFrm_Dizimo f;
    f.resize(1200, 800);
    f.show();
    QApplication::processEvents();
    return bench::medianMs(15, [&f] {
        f.Btn_IncluirClick();
        f.Btn_CancelarClick();
    });
}

double groupBy(Connection &c, int *groups)
{
    return bench::onceMs([&c, groups] {
        Dataset q(&c);
        // Grouped by the pivot's row field (the payment kind), not by the unique code.
        q.setSql(QStringLiteral("SELECT TP_PGTO, SUM(VL_DIZIMO) AS VALOR, COUNT(*) FROM DIZIMO GROUP BY TP_PGTO"));
        q.open();
        q.fetchAll();
        *groups = q.fetchedCount();
    });
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform's notes on window hints say nothing of what is measured.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            previous(type, context, message);
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RecordingSpeechEngine speech; // the voice is not what is measured
    TestInstallation inst;
    Connection &church = *inst.conexao().Conexao;
    RecordScreen::setLogin({&inst.conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}});

    fill(church, 0, 1000);
    openRegister(2); // warm the caches
    const double small = openRegister(9);
    const double codeSmall = newCode(church);
    fill(church, 1000, 100000);
    openRegister(2);
    const double large = openRegister(9);
    const double codeLarge = newCode(church);
    bench::ratio("tithes register first display, 100,000 against 1,000 rows", large, small, 1.5);
    bench::ratio("\"Incluir\" on the tithes register, 100,000 against 1,000 rows", codeLarge, codeSmall, 1.2);

    // The two in turn, after one untimed run of each, so that a drift of the machine's speed slows both.
    int groups = 0, shown = 0;
    groupBy(church, &groups);
    pivot(&shown);
    std::vector<double> sqls, pivots;
    for (int i = 0; i < 5; ++i) {
        sqls.push_back(groupBy(church, &groups));
        pivots.push_back(pivot(&shown));
    }
    const double sql = bench::median(sqls), pvt = bench::median(pivots);
    bench::ratio("pivot over 100,000 tithes against SQL GROUP BY of its row field", pvt, sql, 1.5);
    return bench::finish();
}

