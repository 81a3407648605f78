/*
 * Runs the caller's statement in Qry_Geral through TBd::carrega.
 */
#include "core/Cls_BuscaTabela.h"

bool TBuscaTabela::MontaSQL() { return carrega(Qry_Geral(), VSql, VParametros); }
