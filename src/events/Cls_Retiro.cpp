/*
 * Builds TRetiro as the generic event object over DescricaoRetiro's description.
 */
#include "events/Cls_Retiro.h"
#include "events/DescricaoRetiro.h"

TRetiro::TRetiro(TConexao *Conexao) : TEvento(Conexao, DescricaoRetiro()) {}
