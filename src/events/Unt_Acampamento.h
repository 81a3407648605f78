#pragma once
// The camp register: the event frame with the camp's description.
#include "events/Cls_Acampamento.h"
#include "events/Unt_Evento.h"

class TFrm_Acampamento : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_Acampamento(QWidget *parent = nullptr);

    TAcampamento *Acampamento() const { return static_cast<TAcampamento *>(Evento()); }
};
