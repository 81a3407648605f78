#pragma once
// The campaign register: the event frame with the campaign's description.
#include "events/Cls_Campanha.h"
#include "events/Unt_Evento.h"

class TFrm_Campanha : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_Campanha(QWidget *parent = nullptr);

    TCampanha *Campanha() const { return static_cast<TCampanha *>(Evento()); }
};
