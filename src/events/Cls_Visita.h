#pragma once
// The visit's data object: the event data object with the visit's description.
#include "events/Cls_Evento.h"

class TVisita : public TEvento
{
public:
    explicit TVisita(TConexao *Conexao);
};
