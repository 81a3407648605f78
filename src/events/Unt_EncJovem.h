#pragma once
// The youth encounter register: the event frame with the youth encounter's description.
#include "events/Cls_EncJovem.h"
#include "events/Unt_Evento.h"

class TFrm_EncJovem : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_EncJovem(QWidget *parent = nullptr);

    TJovem *Jovem() const { return static_cast<TJovem *>(Evento()); }
};
