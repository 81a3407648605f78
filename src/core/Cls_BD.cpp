/*
 * Builds and frees the seventeen query slots of TBd. Each slot is a Dataset with a fetch size of
 * 50, wrapped by its own DataSource. Eleven slots are made on the church connection of the
 * TConexao passed in and six on its configuration connection. The component pointers are copied
 * from that TConexao and never freed here. carrega is the one load path the derived data classes
 * use to run a statement in a slot.
 */
#include "core/Cls_BD.h"

namespace {
// Creates the dataset on connection c, hands its data source back through ds and returns the
// dataset, so one call fills both members of a slot.
Dataset *slot(Connection *c, DataSource *&ds)
{
    auto *q = new Dataset(c);
    q->setFetchSize(50);
    ds = new DataSource(q);
    return q;
}
} // namespace

TBd::TBd(TConexao *Conexao)
    : Provider(Conexao->Provider), ProviderCFG(Conexao->ProviderCFG), Transacao(Conexao->Transacao),
      TransacaoCFG(Conexao->TransacaoCFG), Script(Conexao->Script), ScriptCFG(Conexao->ScriptCFG),
      StProcedure(Conexao->StProcedure), StProcedureCFG(Conexao->StProcedureCFG), BackupBD(Conexao->BackupBD),
      BackupCFG(Conexao->BackupCFG), Restore(Conexao->Restore), RestoreCFG(Conexao->RestoreCFG),
      WaitCursor(Conexao->WaitCursor), V_Conexao(Conexao)
{
    // Both connections are borrowed from the TConexao, which must already have built them when
    // this constructor runs.
    Connection *church = Conexao->Conexao;
    Connection *config = Conexao->ConexaoCFG;
    V_Qry_Geral = slot(church, V_Ds_Geral);
    V_Qry_Geral1 = slot(church, V_Ds_Geral1);
    V_Qry_Geral2 = slot(church, V_Ds_Geral2);
    V_Qry_Geral3 = slot(church, V_Ds_Geral3);
    V_Qry_Pesquisa = slot(church, V_Ds_Pesquisa);
    V_Qry_Consulta = slot(church, V_Ds_Consulta);
    V_Qry_Inclusao = slot(church, V_Ds_Inclusao);
    V_Qry_Update = slot(church, V_Ds_Update);
    V_Qry_Delete = slot(church, V_Ds_Delete);
    V_Qry_Slide = slot(church, V_Ds_Slide);
    V_Qry_Foto = slot(church, V_Ds_Foto);
    V_Qry_GeralCFG = slot(config, V_Ds_GeralCFG);
    V_Qry_Geral1CFG = slot(config, V_Ds_Geral1CFG);
    V_Qry_ConsultaCFG = slot(config, V_Ds_ConsultaCFG);
    V_Qry_PesquisaCFG = slot(config, V_Ds_PesquisaCFG);
    V_Qry_Pesquisa1CFG = slot(config, V_Ds_Pesquisa1CFG);
    V_Qry_Pesquisa2CFG = slot(config, V_Ds_Pesquisa2CFG);
}

TBd::~TBd()
{
    // Frees the datasets first, then their data sources; nothing taken from the TConexao is
    // deleted here.
    for (Dataset *q : {V_Qry_Geral, V_Qry_Geral1, V_Qry_Geral2, V_Qry_Geral3, V_Qry_Pesquisa, V_Qry_Consulta,
                       V_Qry_Inclusao, V_Qry_Update, V_Qry_Delete, V_Qry_Slide, V_Qry_Foto, V_Qry_GeralCFG,
                       V_Qry_Geral1CFG, V_Qry_ConsultaCFG, V_Qry_PesquisaCFG, V_Qry_Pesquisa1CFG, V_Qry_Pesquisa2CFG})
        delete q;
    for (DataSource *d : {V_Ds_Geral, V_Ds_Geral1, V_Ds_Geral2, V_Ds_Geral3, V_Ds_Pesquisa, V_Ds_Consulta,
                          V_Ds_Inclusao, V_Ds_Update, V_Ds_Delete, V_Ds_Slide, V_Ds_Foto, V_Ds_GeralCFG,
                          V_Ds_Geral1CFG, V_Ds_ConsultaCFG, V_Ds_PesquisaCFG, V_Ds_Pesquisa1CFG, V_Ds_Pesquisa2CFG})
        delete d;
}

bool TBd::carrega(Dataset *q, const QString &sql, const QVariantMap &params)
{
    // Closing first lets a slot still open from an earlier load take the new statement. Clearing
    // the parameters keeps bindings of the earlier statement from reaching this one. Returns true
    // whenever open returns.
    q->close();
    q->setSql(sql);
    q->clearParams();
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        q->setParam(it.key(), it.value());
    q->open();
    return true;
}
