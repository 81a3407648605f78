/*
 * The camp's data object: a TEvento built with the camp's description.
 */
#include "events/Cls_Acampamento.h"
#include "events/DescricaoAcampamento.h"

TAcampamento::TAcampamento(TConexao *Conexao) : TEvento(Conexao, DescricaoAcampamento()) {}
