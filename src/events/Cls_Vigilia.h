#pragma once
// The vigil's data object: the event data object with the vigil's description.
#include "events/Cls_Evento.h"

class TVigilia : public TEvento
{
public:
    explicit TVigilia(TConexao *Conexao);
};
