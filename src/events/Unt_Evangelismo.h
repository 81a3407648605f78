#pragma once
// The evangelism outing register: the event frame with the evangelism outing's description.
#include "events/Cls_Evangelismo.h"
#include "events/Unt_Evento.h"

class TFrm_Evangelismo : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_Evangelismo(QWidget *parent = nullptr);

    TEvangelismo *Evangelismo() const { return static_cast<TEvangelismo *>(Evento()); }
};
