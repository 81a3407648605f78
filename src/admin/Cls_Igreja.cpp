/*
 * Loads the church registry tables from the configuration database into fixed query slots. Every
 * loader goes through one helper that reopens its slot with a new statement.
 */
#include "admin/Cls_Igreja.h"

namespace {

// The slot is closed first, so it can take a new statement even if it is already open. It returns
// true on every path that reaches its end.
bool carregar(Dataset *q, const QString &sql)
{
    q->close();
    q->setSql(sql);
    if (sql.contains(QLatin1String(":CDIGREJA")))
        q->setParam(QStringLiteral("CDIGREJA"), QString());
    q->open();
    return true;
}

} // namespace

TIgreja::TIgreja(TConexao *Conexao) : TBd(Conexao) {}

// Lists every church by code and binds no parameter.
bool TIgreja::CarregaIgreja() { return carregar(Qry_GeralCFG(), QStringLiteral("SELECT * FROM CADIGREJA ORDER BY CDIGREJA")); }

bool TIgreja::CarregaFundacao()
{
    return carregar(Qry_Pesquisa1CFG(), QStringLiteral("SELECT * FROM FUNDACAO WHERE CDIGREJA = :CDIGREJA"));
}

bool TIgreja::CarregaJuridico()
{
    return carregar(Qry_ConsultaCFG(), QStringLiteral("SELECT * FROM JUDIGREJA WHERE CDIGREJA = :CDIGREJA"));
}

bool TIgreja::CarregaPatribem()
{
    return carregar(Qry_PesquisaCFG(), QStringLiteral("SELECT * FROM PATRIBEM WHERE CDIGREJA = :CDIGREJA ORDER BY CDPATRIBEM"));
}

bool TIgreja::CarregaAcTela() { return carregar(Qry_Pesquisa2CFG(), QStringLiteral("SELECT * FROM ACIGREJA ORDER BY CDACIGREJA")); }
