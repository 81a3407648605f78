/*
 * Opens every cell group by code. The activity and photo queries are opened with FIRST 0, so they
 * carry their columns but no row.
 */
#include "ministries/Cls_GestCelula.h"

TGestCelula::TGestCelula(TConexao *Conexao) : TBd(Conexao) {}

bool TGestCelula::CarregaGestao() { return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM GESTAOCELULA ORDER BY CDGESTCELULA")); }
bool TGestCelula::CarregaAtividades() { return carrega(Qry_Geral1(), QStringLiteral("SELECT FIRST 0 * FROM ATIVICELULA")); }
bool TGestCelula::CarregaFotos() { return carrega(Qry_Foto(), QStringLiteral("SELECT FIRST 0 * FROM FOTOSATVCEL")); }
