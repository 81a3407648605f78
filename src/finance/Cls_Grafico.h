#pragma once
// The data object of a chart screen: one year of one table, its totals per month and its rows by month,
// each from the statement its chart kind describes (parameter ANO).
#include "core/Cls_BD.h"

#include <QString>
#include <QStringList>

class TGrafico : public TBd
{
public:
    TGrafico(TConexao *Conexao, QString sqlTotais, QString sqlDados);
    void Destruir() {}

    // Qry_Geral: MESEX, MES and TOTAL, one row per month of `Ano` with dated rows, by month.
    bool MontaGrafico(int Ano);
    // Qry_Geral1: the year's rows with MESEX and MES, by month and then code.
    bool MontaDados(int Ano);

private:
    QString m_sqlTotais, m_sqlDados;
};
