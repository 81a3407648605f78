#pragma once
// The vigil register: the event frame with the vigil's description.
#include "events/Cls_Vigilia.h"
#include "events/Unt_Evento.h"

class TFrm_Vigilia : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_Vigilia(QWidget *parent = nullptr);

    TVigilia *Vigilia() const { return static_cast<TVigilia *>(Evento()); }
};
