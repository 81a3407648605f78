/*
 * Loads every AGENDA row into Qry_Geral, with the latest start first.
 */
#include "ministries/Cls_Agenda.h"

TAgenda::TAgenda(TConexao *Conexao) : TBd(Conexao) {}

bool TAgenda::CarregaAgenda() { return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM AGENDA ORDER BY AGENINICIO DESC")); }
