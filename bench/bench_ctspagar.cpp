// Accounts payable on a large church: the screen's first display with 50,000 titles and 150,000 instalments
// must stay within 1.5 times the display of 1,000 titles, and its pivot over every title within 3 times the
// SQL GROUP BY that sums the same.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "finance/Unt_CtsPagar.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/PivotGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <typename F>
double medianMs(int runs, F &&f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Titles with three instalments each, spread over statuses, kinds and two years of dates.
void fill(Connection &c, int titles)
{
    Transaction t(c);
    c.executeScriptStatement(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO CTSPAG (CDCONTA, IDENTTITULO, TPTITULO, IPTITULO, STS_TITULO, TPDESPESA, TP_PGTO, FREQTITULO, PARCELADO, "
        "VL_ORIGINAL, VL_DESCONTO, VL_ABATIMENTO, VL_JUROS, VLR_DOAC, VLR_PATROC, VLR_OUTDESP, VL_PAGAR, VALOR_PAGO, DT_GERACAO, DT_VENC, TIPO_DOC) "
        "VALUES (LPAD(:I, 6, '0'), 'Título ' || :I, 'Aluguel', DECODE(MOD(:I, 3), 0, 'Urgente', 1, 'Básico', 'Outros'), "
        "DECODE(MOD(:I, 4), 0, 'Aberto', 1, 'Pago', 2, 'Adiado', 'Liberado'), DECODE(MOD(:I, 2), 0, 'Despesas Fixas', 'Despesas Extras'), "
        "DECODE(MOD(:I, 5), 0, 'Dinheiro', 1, 'Cheque', 2, 'Depósito', 3, 'Transferência', 'Outros'), 'Mensalmente', 'Sim', "
        ":I * 1.25, 0, 0, MOD(:I, 7), 0, 0, 0, :I * 1.25 + MOD(:I, 7), MOD(:I, 3) * 10, "
        "DATEADD(MOD(:I, 730) DAY TO DATE '2024-01-01'), DATEADD(MOD(:I, 730) + 30 DAY TO DATE '2024-01-01'), 'Boleto'); "
        "K = 1; WHILE (K <= 3) DO BEGIN "
        "INSERT INTO PARCPAGAR (CDPARCELA, CDCONTA, NM_PARCELA, IDENTPARC, STS_PARC, VL_PARCELA, VL_PAGAR) VALUES "
        "(LPAD((:I - 1) * 3 + :K, 6, '0'), LPAD(:I, 6, '0'), :K, 'Parcela ' || :K || ' do Título ' || LPAD(:I, 6, '0'), 'Aberta', 10, 10); "
        "K = K + 1; END I = I + 1; END END").arg(titles));
    t.commit();
}

struct Caso
{
    TestInstallation inst;
    explicit Caso(int titles)
    {
        fill(*inst.conexao().Conexao, titles);
    }
    void login() { RecordScreen::setLogin({&inst.conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}}); }

    double primeiraExibicao()
    {
        login();
        return medianMs(5, [] {
            TFrm_CtsPagar tela;
            tela.resize(1200, 800);
            tela.show();
            QApplication::processEvents();
            tela.close();
        });
    }

    // The screen's "Cubo de Datas/Valores" as it opens (titles by code, title, status, frequency, kind,
    // payment, split and date, summing three amounts), computed over every title.
    double pivo()
    {
        login();
        TFrm_CtsPagar tela;
        tela.show();
        QApplication::processEvents();
        return medianMs(5, [&] {
            tela.mainDataset()->refresh();
            tela.PVT_DTVLR()->refresh();
        });
    }

    double groupBy()
    {
        Dataset q(inst.conexao().Conexao);
        q.setSql(QStringLiteral("SELECT CDCONTA, IDENTTITULO, STS_TITULO, FREQTITULO, TPDESPESA, TP_PGTO, PARCELADO, DT_GERACAO, "
                                "SUM(VL_ORIGINAL), SUM(VL_PAGAR), SUM(VALOR_PAGO) FROM CTSPAG GROUP BY CDCONTA, IDENTTITULO, "
                                "STS_TITULO, FREQTITULO, TPDESPESA, TP_PGTO, PARCELADO, DT_GERACAO"));
        return medianMs(5, [&] {
            q.close();
            q.open();
            q.fetchAll();
        });
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Caso pequeno(1000), grande(50000);

    const double mil = pequeno.primeiraExibicao();
    const double cinquentaMil = grande.primeiraExibicao();
    std::printf("first display, 1,000 titles:  %8.1f ms\n", mil);
    std::printf("first display, 50,000 titles: %8.1f ms  (%.2f x, goal <= 1.5 x)\n", cinquentaMil, cinquentaMil / mil);
    const double pivo = grande.pivo(), sql = grande.groupBy();
    std::printf("pivot over 50,000 titles:     %8.1f ms\n", pivo);
    std::printf("SQL GROUP BY of the same:     %8.1f ms  (pivot %.2f x, goal <= 3 x)\n", sql, pivo / sql);
    return 0;
}
