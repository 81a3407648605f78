/*
 * Loads every member into Qry_Geral, ordered by code, with an unticked SELECAO column added to
 * each row.
 */
#include "members/Cls_BuscaMembro.h"

TBuscaMembro::TBuscaMembro(TConexao *Conexao) : TBd(Conexao) {}

bool TBuscaMembro::CarregaMembros()
{
    return carrega(Qry_Geral(), QStringLiteral("SELECT FALSE AS SELECAO, CDMEMBRO, FSMEMBRO FROM CADMEMBRO ORDER BY CDMEMBRO"));
}
