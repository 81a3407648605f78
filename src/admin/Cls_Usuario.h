#pragma once
// Data object of the users screen: program users, their screen rights and the access groups, all in the
// configuration database.
#include "core/Cls_BD.h"

class TUsuario : public TBd
{
public:
    explicit TUsuario(TConexao *Conexao);
    void Destruir() {}

    bool CarregaUsuarios(); // CADUSUARIO into Qry_GeralCFG
    bool CarregaGrupos();   // GRUPOS into Qry_PesquisaCFG
    bool CarregaAcessos();  // USUARIOACESS of the current user into Qry_ConsultaCFG
    bool CarregaGruAces();  // GRUPOACESS of the current group into Qry_Pesquisa1CFG (prepared, not opened)

    // The rights rows of one user or one group, in screen-code order.
    void abrirAcessosUsuario(const QString &cdUsuario);
    void abrirAcessosGrupo(const QString &cdGrupo);
};
