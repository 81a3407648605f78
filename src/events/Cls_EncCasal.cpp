/*
 * The couples' encounter's data object: a TEvento built with its description.
 */
#include "events/Cls_EncCasal.h"
#include "events/DescricaoEncontro.h"

TCasal::TCasal(TConexao *Conexao) : TEvento(Conexao, DescricaoEncontroCasais()) {}
