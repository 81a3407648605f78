/*
 * Builds TVigilia as the generic event object over DescricaoVigilia's description.
 */
#include "events/Cls_Vigilia.h"
#include "events/DescricaoVigilia.h"

TVigilia::TVigilia(TConexao *Conexao) : TEvento(Conexao, DescricaoVigilia()) {}
