/*
 * Campaign register: the event frame with campaign description and data object.
 */
#include "events/Unt_Campanha.h"
#include "events/DescricaoCampanha.h"

TFrm_Campanha::TFrm_Campanha(QWidget *parent)
    : TFrm_Evento(DescricaoCampanha(), std::make_unique<TCampanha>(login().Conexao), parent)
{
}
