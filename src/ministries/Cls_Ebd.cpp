/*
 * Fills the Sunday school queries: every lesson by code and every class, plus FIRST 0 opens that
 * give the classes and photos their columns with no rows.
 */
#include "ministries/Cls_Ebd.h"

TEbd::TEbd(TConexao *Conexao) : TBd(Conexao) {}

bool TEbd::CarregaAula() { return carrega(Qry_Geral(), QStringLiteral("SELECT * FROM ESCOLABD ORDER BY CDEBD")); }
bool TEbd::CarregaSalas() { return carrega(Qry_Geral1(), QStringLiteral("SELECT FIRST 0 * FROM EBDPROFSALA")); }
bool TEbd::CarregaDetalhes() { return carrega(Qry_Geral2(), QStringLiteral("SELECT * FROM EBDPROFSALA")); }
bool TEbd::CarregaFotos() { return carrega(Qry_Foto(), QStringLiteral("SELECT FIRST 0 * FROM FOTOSEBD")); }
