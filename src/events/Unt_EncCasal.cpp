/*
 * Couples' encounter register: the event frame with its description and data object.
 */
#include "events/Unt_EncCasal.h"
#include "events/DescricaoEncontro.h"

TFrm_EncCasal::TFrm_EncCasal(QWidget *parent)
    : TFrm_Evento(DescricaoEncontroCasais(), std::make_unique<TCasal>(login().Conexao), parent)
{
}
