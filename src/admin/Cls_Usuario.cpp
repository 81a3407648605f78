/*
 * Loads users, groups and screen-rights rows from the configuration database into four query
 * objects inherited from TBd. Users go into Qry_GeralCFG, groups into Qry_PesquisaCFG, a user's
 * rights into Qry_ConsultaCFG and a group's rights into Qry_Pesquisa1CFG. Each method closes its
 * query before replacing the SQL, so it can be called again.
 */
#include "admin/Cls_Usuario.h"

TUsuario::TUsuario(TConexao *Conexao) : TBd(Conexao) {}

bool TUsuario::CarregaUsuarios()
{
    Qry_GeralCFG()->close();
    Qry_GeralCFG()->setSql(QStringLiteral("SELECT * FROM CADUSUARIO ORDER BY CDUSUARIO"));
    Qry_GeralCFG()->open();
    return true;
}

bool TUsuario::CarregaGrupos()
{
    Qry_PesquisaCFG()->close();
    Qry_PesquisaCFG()->setSql(QStringLiteral("SELECT * FROM GRUPOS ORDER BY CDGRUPO"));
    Qry_PesquisaCFG()->open();
    return true;
}

bool TUsuario::CarregaAcessos()
{
    abrirAcessosUsuario(QString());
    return true;
}

bool TUsuario::CarregaGruAces()
{
    // Uses the same query and SQL as abrirAcessosGrupo, but leaves the query closed with no group
    // bound.
    Qry_Pesquisa1CFG()->close();
    Qry_Pesquisa1CFG()->setSql(QStringLiteral("SELECT * FROM GRUPOACESS WHERE CDGRUPO = :CDGRUPO ORDER BY CODTELA"));
    return true;
}

void TUsuario::abrirAcessosUsuario(const QString &cdUsuario)
{
    Dataset *q = Qry_ConsultaCFG();
    q->close();
    q->setSql(QStringLiteral("SELECT * FROM USUARIOACESS WHERE CDUSUARIO = :CDUSUARIO ORDER BY CODTELA"));
    q->setParam(QStringLiteral("CDUSUARIO"), cdUsuario);
    q->open();
}

void TUsuario::abrirAcessosGrupo(const QString &cdGrupo)
{
    Dataset *q = Qry_Pesquisa1CFG();
    q->close();
    q->setSql(QStringLiteral("SELECT * FROM GRUPOACESS WHERE CDGRUPO = :CDGRUPO ORDER BY CODTELA"));
    q->setParam(QStringLiteral("CDGRUPO"), cdGrupo);
    q->open();
}
