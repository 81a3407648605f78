#pragma once
// The visit register: the event frame with the visit's description.
#include "events/Cls_Visita.h"
#include "events/Unt_Evento.h"

class TFrm_Visita : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_Visita(QWidget *parent = nullptr);

    TVisita *Visita() const { return static_cast<TVisita *>(Evento()); }
};
