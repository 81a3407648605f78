/*
 * Youth encounter register: the event frame with its description and data object.
 */
#include "events/Unt_EncJovem.h"
#include "events/DescricaoEncontro.h"

TFrm_EncJovem::TFrm_EncJovem(QWidget *parent)
    : TFrm_Evento(DescricaoEncontroJovens(), std::make_unique<TJovem>(login().Conexao), parent)
{
}
