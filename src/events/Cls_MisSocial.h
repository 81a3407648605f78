#pragma once
// The social mission's data object: the event data object with the mission's description, and the reason
// lists that its expense offers.
#include "events/Cls_Evento.h"

class TMisSocial : public TEvento
{
public:
    explicit TMisSocial(TConexao *Conexao);

    // One of the seven reason lists into the scratch slot (1 MOTIVO_ABATO, 2 MOTIVO_ADIAM, 3 MOTIVO_CANC,
    // 4 MOTIVO_DESC, 5 MOTIVO_ESTOR, 6 MOTIVO_JROS, 7 MOTIVO_RETEN); any other number leaves the slot as
    // it was.
    bool CarregaMovitos(int Mot);
    // The texts of a reason list (its first column), in the order the query returns them.
    QStringList motivos(int Mot);
};
