#pragma once
// The fixed lists that several screens offer, and the month names of the charts and reports. A screen with
// pictures on its combo pairs a list with the picture indexes of its own image list.
#include "platform/ui/FixedList.h"

#include <QString>
#include <QStringList>

namespace SharedLists {

inline const QStringList Estados{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                 "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX"};
inline const QStringList LogicoSN{"Sim", "Não"};
inline const QStringList TpPagto{"Dinheiro", "Cartão de Débito", "Cartão de Crédito", "Depósito", "Cheque",
                                 "Transferência", "Outros"};
inline const QStringList Meses{"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// "Março" for 3; "Mês Desconhecido" outside 1 to 12.
QString nomeDoMes(int mes);

// The list with pictures first, first + 1, ... of the screen's image list.
FixedList comImagens(const QStringList &itens, int primeira);

} // namespace SharedLists

// The statements of a month-by-month view of one year (parameter ANO) of a dated table.
namespace MonthlyQuery {

// "CAST(CASE EXTRACT(MONTH FROM <coluna>) WHEN 1 THEN 'Janeiro' ... ELSE 'Mês Desconhecido' END AS VARCHAR(16))".
QString monthName(const QString &coluna);
// MESEX, MES and <total> AS <nome>: the dated rows of the year summed per month, months without rows left out.
QString totals(const QString &tabela, const QString &data, const QString &total, const QString &nome = QStringLiteral("TOTAL"));
// The dated rows of the year with MESEX and MES, by month and then the first field (the code).
QString entries(const QString &tabela, const QString &data, const QStringList &campos);

} // namespace MonthlyQuery
