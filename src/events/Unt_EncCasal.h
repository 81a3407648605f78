#pragma once
// The couples' encounter register: the event frame with the couples' encounter's description.
#include "events/Cls_EncCasal.h"
#include "events/Unt_Evento.h"

class TFrm_EncCasal : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_EncCasal(QWidget *parent = nullptr);

    TCasal *Casal() const { return static_cast<TCasal *>(Evento()); }
};
