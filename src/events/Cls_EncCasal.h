#pragma once
// The couples' encounter's data object: the event data object with the couples' encounter's description.
#include "events/Cls_Evento.h"

class TCasal : public TEvento
{
public:
    explicit TCasal(TConexao *Conexao);
};
