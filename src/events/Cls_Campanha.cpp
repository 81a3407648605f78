/*
 * The campaign's data object: a TEvento built with the campaign's description.
 */
#include "events/Cls_Campanha.h"
#include "events/DescricaoCampanha.h"

TCampanha::TCampanha(TConexao *Conexao) : TEvento(Conexao, DescricaoCampanha()) {}
