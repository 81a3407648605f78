/*
 * Loads every prayer request of PEDORA into Qry_Geral by code.
 */
#include "ministries/Cls_PedidoOra.h"

TPedidoOra::TPedidoOra(TConexao *Conexao) : TBd(Conexao) {}

bool TPedidoOra::MontaPedidoOra() { return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM PEDORA ORDER BY CDPEDORA")); }
