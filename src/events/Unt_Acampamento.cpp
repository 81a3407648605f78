/*
 * Camp register: the event frame with the camp description and data object.
 */
#include "events/Unt_Acampamento.h"
#include "events/DescricaoAcampamento.h"

TFrm_Acampamento::TFrm_Acampamento(QWidget *parent)
    : TFrm_Evento(DescricaoAcampamento(), std::make_unique<TAcampamento>(login().Conexao), parent)
{
}
