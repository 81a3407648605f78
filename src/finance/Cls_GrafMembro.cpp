#include "finance/Cls_GrafMembro.h"
#include "members/Dtm_Relatorios.h"

TGraficoMembro::TGraficoMembro(TConexao *Conexao) : TBd(Conexao) {}

// The chart and its reports count the same rows: the statements are the member report module's.
bool TGraficoMembro::MontaGraficoMembro(int Ano)
{
    return carrega(Qry_Geral(), TDtm_Relatorios::SqlGrafMembro, {{QStringLiteral("ANO"), Ano}});
}

bool TGraficoMembro::MontaDadosMembro(int Ano)
{
    return carrega(Qry_Geral1(), TDtm_Relatorios::SqlGrafMemDados, {{QStringLiteral("ANO"), Ano}});
}
