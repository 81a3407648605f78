// Accounts payable on a large church: the screen's first display with 50,000 titles and 150,000 instalments
// must stay within 1.5 times the display of 1,000 titles, its pivot over every title within 3 times the SQL
// GROUP BY that sums the same, printing the screen's titles (with or without their instalments) within 1.2 times
// the same report over detached queries, and a split into 999 instalments must cost per instalment what a split into 99 does.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/Funcoes.h"
#include "finance/Dtm_Titulos.h"
#include "finance/Unt_CtsPagar.h"
#include "platform/db/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/PivotGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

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
        return bench::medianMs(5, [] {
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
        return bench::medianMs(5, [&] {
            tela.mainDataset()->refresh();
            tela.PVT_DTVLR()->refresh();
        });
    }

    // The titles list printed from the open screen, beside the same report over a query of the same rows
    // that no screen holds.
    void impressao(double *daTela, double *destacada)
    {
        login();
        TFrm_CtsPagar tela;
        tela.show();
        QApplication::processEvents();
        TDtm_Titulos modulo(inst.conexao().Conexao);
        modulo.Rel_TituloSint.setDataset(QStringLiteral("Db_Master"), tela.mainDataset());
        *daTela = bench::medianMs(3, [&] { (void)modulo.Rel_TituloSint.prepare(); });
        Dataset q(inst.conexao().Conexao);
        q.setSql(tela.mainDataset()->sql());
        for (const QString &n : tela.mainDataset()->paramNames())
            q.setParam(n, tela.mainDataset()->param(n));
        q.open();
        q.fetchAll();
        TDtm_Titulos outro(inst.conexao().Conexao);
        outro.Rel_TituloSint.setDataset(QStringLiteral("Db_Master"), &q);
        *destacada = bench::medianMs(3, [&] { (void)outro.Rel_TituloSint.prepare(); });
    }

    // The same print with the instalment level shown (each title followed by its instalments), beside the
    // same report over a query of the titles and one of the instalments that no screen holds.
    void impressaoParcelas(double *daTela, double *destacada)
    {
        login();
        TFrm_CtsPagar tela;
        tela.show();
        QApplication::processEvents();
        tela.RdGr_Parcelas->button(0)->click(); // "Mostrar Grade"
        TDtm_Titulos modulo(inst.conexao().Conexao);
        Dataset parcelas;
        *daTela = bench::medianMs(3, [&] { (void)tela.relatorioTitulos(modulo, parcelas).prepare(); });
        Dataset q(inst.conexao().Conexao), p(inst.conexao().Conexao);
        q.setSql(tela.mainDataset()->sql());
        for (const QString &n : tela.mainDataset()->paramNames())
            q.setParam(n, tela.mainDataset()->param(n));
        q.open();
        q.fetchAll();
        p.setSql(QStringLiteral("SELECT * FROM PARCPAGAR"));
        TDtm_Titulos outro(inst.conexao().Conexao);
        outro.Rel_TitParcSint.setDataset(QStringLiteral("Db_Master"), &q);
        outro.Rel_TitParcSint.setDataset(QStringLiteral("Db_Detail"), &p);
        *destacada = bench::medianMs(3, [&] {
            p.close();
            p.open();
            (void)outro.Rel_TitParcSint.prepare();
        });
    }

    // What splitting a title does for each instalment: a new code, then the row posted, all in one transaction.
    double dividir(int parcelas)
    {
        Connection &c = *inst.conexao().Conexao;
        Dataset p(&c), codigos(&c);
        p.setSql(QStringLiteral("SELECT * FROM PARCPAGAR WHERE CDCONTA = '000001'"));
        p.open();
        const double ms = bench::onceMs([&] {
            Transaction tra(c);
            for (int k = 1; k <= parcelas; ++k) {
                p.append();
                p.setValue(QStringLiteral("CDPARCELA"), fCodDefault(&codigos, QStringLiteral("CDPARCELA"), QStringLiteral("PARCPAGAR")));
                p.setValue(QStringLiteral("CDCONTA"), QStringLiteral("000001"));
                p.setValue(QStringLiteral("NM_PARCELA"), k);
                p.setValue(QStringLiteral("IDENTPARC"), QStringLiteral("Parcela %1 do Título 000001").arg(k));
                p.setValue(QStringLiteral("STS_PARC"), QStringLiteral("Aberta"));
                p.setValue(QStringLiteral("VL_PARCELA"), QVariant::fromValue(Decimal::fromInt(10)));
                p.setValue(QStringLiteral("VL_PAGAR"), QVariant::fromValue(Decimal::fromInt(10)));
                p.post();
            }
            tra.commit();
        });
        return ms / parcelas;
    }

    double groupBy()
    {
        Dataset q(inst.conexao().Conexao);
        q.setSql(QStringLiteral("SELECT CDCONTA, IDENTTITULO, STS_TITULO, FREQTITULO, TPDESPESA, TP_PGTO, PARCELADO, DT_GERACAO, "
                                "SUM(VL_ORIGINAL), SUM(VL_PAGAR), SUM(VALOR_PAGO) FROM CTSPAG GROUP BY CDCONTA, IDENTTITULO, "
                                "STS_TITULO, FREQTITULO, TPDESPESA, TP_PGTO, PARCELADO, DT_GERACAO"));
        return bench::medianMs(5, [&] {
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
    bench::ratio("payable screen first display, 50,000 against 1,000 titles", cinquentaMil, mil, 1.5);
    const double pivo = grande.pivo(), sql = grande.groupBy();
    bench::ratio("pivot over 50,000 titles against SQL GROUP BY", pivo, sql, 3);
    double daTela = 0, destacada = 0;
    grande.impressao(&daTela, &destacada);
    bench::ratio("printing 50,000 titles from the screen against a detached query", daTela, destacada, 1.2);
    grande.impressaoParcelas(&daTela, &destacada);
    bench::ratio("titles with instalments printed from the screen against detached queries", daTela, destacada, 1.2);
    grande.dividir(20); // seeds the instalment codes
    const double cada99 = grande.dividir(99), cada999 = grande.dividir(999);
    bench::ratio("split into 999 instalments against 99, per instalment", cada999, cada99, 1.2);
    return bench::finish();
}

