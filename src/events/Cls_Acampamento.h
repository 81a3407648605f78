#pragma once
// The camp's data object: the event data object with the camp's description.
#include "events/Cls_Evento.h"

class TAcampamento : public TEvento
{
public:
    explicit TAcampamento(TConexao *Conexao);
};
