#pragma once
// The campaign's data object: the event data object with the campaign's description.
#include "events/Cls_Evento.h"

class TCampanha : public TEvento
{
public:
    explicit TCampanha(TConexao *Conexao);
};
