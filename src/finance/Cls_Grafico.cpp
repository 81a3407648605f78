/*
 * Runs the totals and rows statements given at construction against Qry_Geral and Qry_Geral1, each
 * with the year bound as ANO.
 */
#include "finance/Cls_Grafico.h"

TGrafico::TGrafico(TConexao *Conexao, QString sqlTotais, QString sqlDados)
    : TBd(Conexao), m_sqlTotais(std::move(sqlTotais)), m_sqlDados(std::move(sqlDados))
{
}

bool TGrafico::MontaGrafico(int Ano) { return carrega(Qry_Geral(), m_sqlTotais, {{QStringLiteral("ANO"), Ano}}); }

bool TGrafico::MontaDados(int Ano) { return carrega(Qry_Geral1(), m_sqlDados, {{QStringLiteral("ANO"), Ano}}); }
