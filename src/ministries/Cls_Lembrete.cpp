/*
 * Loads every LEMBRETE note into Qry_Geral, ordered by its code.
 */
#include "ministries/Cls_Lembrete.h"

TLembrete::TLembrete(TConexao *Conexao) : TBd(Conexao) {}

bool TLembrete::MontaLembrete() { return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM LEMBRETE ORDER BY CDLEMBRETE")); }
