/*
 * Builds the event frame over a new visit on login().Conexao.
 */
#include "events/Unt_Visita.h"
#include "events/DescricaoVisita.h"

TFrm_Visita::TFrm_Visita(QWidget *parent)
    : TFrm_Evento(DescricaoVisita(), std::make_unique<TVisita>(login().Conexao), parent)
{
}
