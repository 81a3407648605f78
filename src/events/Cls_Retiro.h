#pragma once
// The retreat's data object: the event data object with the retreat's description.
#include "events/Cls_Evento.h"

class TRetiro : public TEvento
{
public:
    explicit TRetiro(TConexao *Conexao);
};
