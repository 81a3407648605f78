#pragma once
// Data object of the church registry: churches, their foundation and legal companions, their assets and the
// registry's access users, all in the configuration database.
#include "core/Cls_BD.h"

class TIgreja : public TBd
{
public:
    explicit TIgreja(TConexao *Conexao);
    void Destruir() {}

    bool CarregaIgreja();   // CADIGREJA into Qry_GeralCFG
    bool CarregaFundacao(); // FUNDACAO into Qry_Pesquisa1CFG
    bool CarregaJuridico(); // JUDIGREJA into Qry_ConsultaCFG
    bool CarregaPatribem(); // PATRIBEM into Qry_PesquisaCFG
    bool CarregaAcTela();   // ACIGREJA into Qry_Pesquisa2CFG
};
