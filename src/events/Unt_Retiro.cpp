/*
 * Builds the event frame over a new retreat on login().Conexao.
 */
#include "events/Unt_Retiro.h"
#include "events/DescricaoRetiro.h"

TFrm_Retiro::TFrm_Retiro(QWidget *parent)
    : TFrm_Evento(DescricaoRetiro(), std::make_unique<TRetiro>(login().Conexao), parent)
{
}
