#pragma once
// The social mission register: the event frame with the mission's description.
#include "events/Cls_MisSocial.h"
#include "events/Unt_Evento.h"

class TFrm_MisSocial : public TFrm_Evento
{
    Q_OBJECT
public:
    explicit TFrm_MisSocial(QWidget *parent = nullptr);

    TMisSocial *Missao() const { return static_cast<TMisSocial *>(Evento()); }
    // "Motivo de Juros" offers these, read once when the screen opens.
    QStringList motivosJuros() const { return m_motivosJuros; }

private:
    QStringList m_motivosJuros;
};
