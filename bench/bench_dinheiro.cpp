// The money of an event on a large church: saving a retreat's income (the record and its four register rows,
// inserted the first time and updated afterwards) and generating its payable title, with 100,000 rows in each
// register and in CTSPAG, must each stay within 1.5 times the same with 1,000 rows: the link columns are
// indexed and new codes come from the issued-codes row, never from a scan.
#include "Fixture.h"
#include "support/Bench.h"
#include "core/Cls_Conexao.h"
#include "core/Funcoes.h"
#include "core/RecordScreen.h"
#include "events/DescricaoRetiro.h"
#include "finance/MoneyTabs.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <vector>

namespace {

// Rows of other retreats (and of nobody) in the four registers, and as many titles.
void fill(Connection &c, int rows)
{
    Transaction t(c);
    const struct { const char *table, *key; } regs[] = {{"DIZIMO", "CDDIZIMO"}, {"OFERTA", "CDOFERTA"}, {"ARRECADACAO", "CDARRECADA"}, {"DOACAO", "CDDOACAO"}};
    for (const auto &r : regs)
        c.executeScriptStatement(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                                "INSERT INTO %2 (%3, CDRETIRO, TP_PGTO, DT_ENTRADA) VALUES (LPAD(:I, 6, '0'), "
                                                "IIF(MOD(:I, 2) = 0, LPAD(500000 + :I, 6, '0'), NULL), 'Dinheiro', DATE '2025-01-01'); "
                                                "I = I + 1; END END")
                                     .arg(rows)
                                     .arg(QLatin1String(r.table), QLatin1String(r.key)));
    c.executeScriptStatement(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                            "INSERT INTO CTSPAG (CDCONTA, CDRETIRO, IDENTTITULO, STS_TITULO) VALUES (LPAD(:I, 6, '0'), "
                                            "IIF(MOD(:I, 2) = 0, LPAD(500000 + :I, 6, '0'), NULL), 'Título', 'Aberto'); I = I + 1; END END")
                                 .arg(rows));
    // The retreats whose money is saved, each with its expense record.
    c.executeScriptStatement(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 60) DO BEGIN "
                                            "INSERT INTO RETIRO (CDRETIRO, IDENTIFICACAO) VALUES (LPAD(:I, 6, '0'), 'Retiro ' || :I); "
                                            "INSERT INTO DESPRETIRO (CDDESPRETIRO, CDRETIRO, CDIGREJA, IDENTDESP, STS_DESP, VL_ORIGINAL, VL_PAGAR) "
                                            "VALUES (LPAD(:I, 6, '0'), LPAD(:I, 6, '0'), '001', 'Despesa', 'Aberto', 100, 100); "
                                            "I = I + 1; END END"));
    t.commit();
}

struct Caso
{
    TestInstallation inst;
    Connection &c;
    MoneySection s;
    int next = 1;

    explicit Caso(int rows) : c(*inst.conexao().Conexao), s(DescricaoRetiro().money)
    {
        s.eventTable = QStringLiteral("RETIRO");
        s.eventKey = s.link = s.financeLink = QStringLiteral("CDRETIRO");
        fill(c, rows);
        RecordScreen::setLogin({&inst.conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        // The issued-codes rows are seeded once, outside what is measured.
        salvar(codigo(), true);
        titulo(codigo());
    }
    QString codigo() { return QString::number(next++).rightJustified(6, QLatin1Char('0')); }

    // One "Gravar" of the income record: the row, then the sync in the same transaction.
    void salvar(const QString &retiro, bool novo)
    {
        Dataset lucro(&c);
        lucro.setSql(QStringLiteral("SELECT * FROM LUCRORETIRO WHERE CDRETIRO = :C"));
        lucro.setParam(QStringLiteral("C"), retiro);
        lucro.open();
        Transaction t(c);
        MoneyTabs::lockEvent(c, s.eventTable, retiro);
        if (novo) {
            lucro.append();
            Dataset q(&c);
            lucro.setValue(QStringLiteral("CDLUCRORETIRO"), fCodDefault(&q, QStringLiteral("CDLUCRORETIRO"), QStringLiteral("LUCRORETIRO")));
            lucro.setValue(QStringLiteral("CDRETIRO"), retiro);
            lucro.setValue(QStringLiteral("CDIGREJA"), QStringLiteral("001"));
        } else {
            lucro.edit();
        }
        lucro.setValue(QStringLiteral("VL_DIZIMO"), QVariant::fromValue(Decimal::fromInt(next)));
        MoneyTabs::GravarLucro(s, lucro);
        lucro.post();
        MoneyTabs::Event e{retiro, [](const QString &) { return QVariant(QStringLiteral("Retiro")); }};
        MoneyTabs::UpdateLucros(s, c, lucro, e);
        t.commit();
    }
    void titulo(const QString &retiro)
    {
        Dataset desp(&c);
        desp.setSql(QStringLiteral("SELECT * FROM DESPRETIRO WHERE CDRETIRO = :C"));
        desp.setParam(QStringLiteral("C"), retiro);
        desp.open();
        MoneyTabs::Event e{retiro, [](const QString &) { return QVariant(QStringLiteral("Retiro")); }};
        if (MoneyTabs::GerarTituloPag(s, c, desp, e).isEmpty())
            qFatal("no title for %s", qPrintable(retiro));
    }

    struct Tempos { double primeira, seguinte, titulo; };
    Tempos medir()
    {
        std::vector<double> primeira, seguinte, titulos;
        for (int i = 0; i < 15; ++i) {
            const QString r = codigo();
            primeira.push_back(bench::onceMs([&] { salvar(r, true); }));
            seguinte.push_back(bench::onceMs([&] { salvar(r, false); }));
            titulos.push_back(bench::onceMs([&] { titulo(r); }));
        }
        return {bench::median(primeira), bench::median(seguinte), bench::median(titulos)};
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Caso::Tempos mil, cemMil;
    {
        Caso c(1000);
        mil = c.medir();
    }
    {
        Caso c(100000);
        cemMil = c.medir();
    }
    bench::ratio("first income save (four rows inserted), 100,000 against 1,000 register rows", cemMil.primeira, mil.primeira, 1.5);
    bench::ratio("next income save (four rows updated), 100,000 against 1,000 register rows", cemMil.seguinte, mil.seguinte, 1.5);
    bench::ratio("\"Cts. Pagar\", 100,000 against 1,000 titles", cemMil.titulo, mil.titulo, 1.5);
    return bench::finish();
}
