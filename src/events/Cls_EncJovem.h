#pragma once
// The youth encounter's data object: the event data object with the youth encounter's description.
#include "events/Cls_Evento.h"

class TJovem : public TEvento
{
public:
    explicit TJovem(TConexao *Conexao);
};
