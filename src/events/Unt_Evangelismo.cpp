/*
 * Evangelism outing register: the event frame with its description and data object.
 */
#include "events/Unt_Evangelismo.h"
#include "events/DescricaoEvangelismo.h"

TFrm_Evangelismo::TFrm_Evangelismo(QWidget *parent)
    : TFrm_Evento(DescricaoEvangelismo(), std::make_unique<TEvangelismo>(login().Conexao), parent)
{
}
