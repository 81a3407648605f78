/*
 * The evangelism data object: a TEvento built with the evangelism description.
 */
#include "events/Cls_Evangelismo.h"
#include "events/DescricaoEvangelismo.h"

TEvangelismo::TEvangelismo(TConexao *Conexao) : TEvento(Conexao, DescricaoEvangelismo()) {}
