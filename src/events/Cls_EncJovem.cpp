/*
 * The youth encounter's data object: a TEvento built with its description.
 */
#include "events/Cls_EncJovem.h"
#include "events/DescricaoEncontro.h"

TJovem::TJovem(TConexao *Conexao) : TEvento(Conexao, DescricaoEncontroJovens()) {}
