#pragma once
// The member growth chart's data object: the members registered in each month of a year, counted and listed.
#include "finance/Cls_Grafico.h"

class TGraficoMembro : public TGrafico
{
public:
    explicit TGraficoMembro(TConexao *Conexao);

    // Qry_Geral: MESEX (month name), MES and TOTAL, one row per month of `Ano` with registrations, by month.
    bool MontaGraficoMembro(int Ano) { return MontaGrafico(Ano); }
    // Qry_Geral1: the members registered in `Ano` with MESEX and MES, by month and then code.
    bool MontaDadosMembro(int Ano) { return MontaDados(Ano); }
};
