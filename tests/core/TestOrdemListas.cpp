// The main lists read their rows in key order, whatever order the engine stored them in: a reload, a delete or
// a second PC never moves another row under the user's cursor.
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "finance/Cls_Gasto.h"
#include "finance/Cls_Receita.h"
#include "finance/Cls_Titulo.h"
#include "members/Cls_BuscaMembro.h"
#include "members/Cls_Contato.h"
#include "members/Cls_Membro.h"
#include "ministries/Cls_Lembrete.h"
#include "ministries/Cls_PedidoOra.h"
#include "platform/db/Dataset.h"

#include <QTest>
#include <functional>
#include <memory>

namespace {

struct Lista
{
    const char *nome, *tabela, *chave;
    // Loads the list as its screen does and returns its dataset; the object stays alive in `dono`.
    std::function<Dataset *(TConexao *, std::shared_ptr<void> &dono)> carregar;
};

template <class T> std::function<Dataset *(TConexao *, std::shared_ptr<void> &)> pela(bool (T::*carga)())
{
    return [carga](TConexao *c, std::shared_ptr<void> &dono) {
        auto obj = std::make_shared<T>(c);
        dono = obj;
        ((*obj).*carga)();
        return obj->Qry_Geral();
    };
}

const Lista Listas[] = {
    {"prayer requests", "PEDORA", "CDPEDORA", pela(&TPedidoOra::MontaPedidoOra)},
    {"reminders", "LEMBRETE", "CDLEMBRETE", pela(&TLembrete::MontaLembrete)},
    {"payable titles", "CTSPAG", "CDCONTA", pela(&TTitulo::CarregaTitulo)},
    {"expenses", "GASTOS", "CDGASTO", pela(&TGasto::CarregaGasto)},
    {"contacts", "CONTATO", "CDCONTATO", pela(&TContato::CarregaContato)},
    {"tithes", "DIZIMO", "CDDIZIMO", pela<TDizimo>(&TReceita::Carrega)},
    {"offerings", "OFERTA", "CDOFERTA", pela<TOferta>(&TReceita::Carrega)},
    {"fund-raising", "ARRECADACAO", "CDARRECADA", pela<TArrecadacao>(&TReceita::Carrega)},
    {"donations", "DOACAO", "CDDOACAO", pela<TDoacao>(&TReceita::Carrega)},
    {"members", "CADMEMBRO", "CDMEMBRO", [](TConexao *c, std::shared_ptr<void> &dono) {
         auto obj = std::make_shared<TMembro>(c);
         dono = obj;
         obj->CarregaMembro();
         return obj->Qry_Geral();
     }},
    {"member picker", "CADMEMBRO", "CDMEMBRO", pela(&TBuscaMembro::CarregaMembros)},
};

} // namespace

class TestOrdemListas : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;

private Q_SLOTS:
    void initTestCase() { inst = std::make_unique<TestInstallation>(); }
    void cleanupTestCase() { inst.reset(); }

    void listsReadInKeyOrder_data()
    {
        QTest::addColumn<int>("lista");
        for (int i = 0; i < int(std::size(Listas)); ++i)
            QTest::newRow(Listas[i].nome) << i;
    }
    void listsReadInKeyOrder()
    {
        QFETCH(int, lista);
        const Lista &l = Listas[lista];
        Connection &c = *inst->conexao().Conexao;
        c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(l.tabela)));
        // Stored out of key order, as rows written after a delete reuse the space of the deleted ones.
        for (const char *k : {"000002", "000003", "000001"})
            c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:K)").arg(QLatin1String(l.tabela), QLatin1String(l.chave)), {{"K", k}});
        std::shared_ptr<void> dono;
        Dataset *ds = l.carregar(&inst->conexao(), dono);
        QStringList lidas;
        for (ds->first(); !ds->eof(); ds->next())
            lidas << ds->fieldByName(QString::fromLatin1(l.chave)).asString();
        QCOMPARE(lidas, (QStringList{"000001", "000002", "000003"}));
        c.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(l.tabela)));
    }
};

QTEST_MAIN(TestOrdemListas)
#include "TestOrdemListas.moc"
