#pragma once
// The retreat register: the event frame with the retreat's description.
#include "events/Cls_Retiro.h"
#include "events/Unt_Evento.h"

class TFrm_Retiro : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_Retiro(QWidget *parent = nullptr);

    TRetiro *Retiro() const { return static_cast<TRetiro *>(Evento()); }
};
