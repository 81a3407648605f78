#pragma once
// The evangelism outing's data object: the event data object with the evangelism outing's description.
#include "events/Cls_Evento.h"

class TEvangelismo : public TEvento
{
public:
    explicit TEvangelismo(TConexao *Conexao);
};
