#include "finance/Cls_Grafico.h"
#include "members/Dtm_Relatorios.h"

TGrafico::TGrafico(TConexao *Conexao, QString sqlTotais, QString sqlDados)
    : TBd(Conexao), m_sqlTotais(std::move(sqlTotais)), m_sqlDados(std::move(sqlDados))
{
}

bool TGrafico::MontaGrafico(int Ano) { return carrega(Qry_Geral(), m_sqlTotais, {{QStringLiteral("ANO"), Ano}}); }

bool TGrafico::MontaDados(int Ano) { return carrega(Qry_Geral1(), m_sqlDados, {{QStringLiteral("ANO"), Ano}}); }

QString TGrafico::sqlTotaisMensais(const QString &tabela, const QString &data, const QString &total, const QString &nome)
{
    return QStringLiteral("SELECT %1 AS MESEX, EXTRACT(MONTH FROM %2) AS MES, %3 AS %4 FROM %5 "
                          "WHERE %2 IS NOT NULL AND EXTRACT(YEAR FROM %2) = :ANO GROUP BY 1, 2 ORDER BY 2")
        .arg(TDtm_Relatorios::mesPorExtenso(data), data, total, nome, tabela);
}

QString TGrafico::sqlLancamentos(const QString &tabela, const QString &data, const QStringList &campos)
{
    return QStringLiteral("SELECT DISTINCT %1, %2 AS MESEX, EXTRACT(MONTH FROM %3) AS MES FROM %4 "
                          "WHERE %3 IS NOT NULL AND EXTRACT(YEAR FROM %3) = :ANO ORDER BY %5, 1")
        .arg(campos.join(QStringLiteral(", ")), TDtm_Relatorios::mesPorExtenso(data), data, tabela)
        .arg(campos.size() + 2);
}
