/*
 * Builds TVisita as the generic event object over DescricaoVisita's description.
 */
#include "events/Cls_Visita.h"
#include "events/DescricaoVisita.h"

TVisita::TVisita(TConexao *Conexao) : TEvento(Conexao, DescricaoVisita()) {}
