/*
 * Provides the month-name lookup, pairs fixed lists with picture indexes, and builds SQL that
 * splits one year of a dated table by month.
 */
#include "core/SharedLists.h"

namespace SharedLists {

QString nomeDoMes(int mes)
{
    return mes >= 1 && mes <= 12 ? Meses[mes - 1] : QStringLiteral("Mês Desconhecido");
}

FixedList comImagens(const QStringList &itens, int primeira)
{
    QVector<int> imagens;
    for (int i = 0; i < itens.size(); ++i)
        imagens.append(primeira + i);
    return FixedList{itens, imagens};
}

} // namespace SharedLists

namespace MonthlyQuery {

QString monthName(const QString &coluna)
{
    QString sql = QStringLiteral("CAST(CASE EXTRACT(MONTH FROM %1)").arg(coluna);
    for (int m = 1; m <= 12; ++m)
        sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(m).arg(SharedLists::nomeDoMes(m));
    return sql + QStringLiteral(" ELSE 'Mês Desconhecido' END AS VARCHAR(16))");
}

QString totals(const QString &tabela, const QString &data, const QString &total, const QString &nome)
{
    // GROUP BY 1, 2 names MESEX and MES by position. Every %2 is replaced, so the date column
    // appears in all three places.
    return QStringLiteral("SELECT %1 AS MESEX, EXTRACT(MONTH FROM %2) AS MES, %3 AS %4 FROM %5 "
                          "WHERE %2 IS NOT NULL AND EXTRACT(YEAR FROM %2) = :ANO GROUP BY 1, 2 ORDER BY 2")
        .arg(monthName(data), data, total, nome, tabela);
}

QString entries(const QString &tabela, const QString &data, const QStringList &campos)
{
    return QStringLiteral("SELECT DISTINCT %1, %2 AS MESEX, EXTRACT(MONTH FROM %3) AS MES FROM %4 "
                          "WHERE %3 IS NOT NULL AND EXTRACT(YEAR FROM %3) = :ANO ORDER BY %5, 1")
        .arg(campos.join(QStringLiteral(", ")), monthName(data), data, tabela)
        .arg(campos.size() + 2);
}

} // namespace MonthlyQuery
