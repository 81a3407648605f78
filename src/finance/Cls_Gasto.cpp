/*
 * Loads every GASTOS row into Qry_Geral, ordered by CDGASTO.
 */
#include "finance/Cls_Gasto.h"

bool TGasto::CarregaGasto() { return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM GASTOS ORDER BY CDGASTO")); }
