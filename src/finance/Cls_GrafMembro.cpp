#include "finance/Cls_GrafMembro.h"
#include "members/Dtm_Relatorios.h"

// The chart and its reports count the same rows: the statements are the member report module's.
TGraficoMembro::TGraficoMembro(TConexao *Conexao)
    : TGrafico(Conexao, TDtm_Relatorios::SqlGrafMembro, TDtm_Relatorios::SqlGrafMemDados)
{
}
