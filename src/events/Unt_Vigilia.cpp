/*
 * Builds the event frame over a new vigil on login().Conexao.
 */
#include "events/Unt_Vigilia.h"
#include "events/DescricaoVigilia.h"

TFrm_Vigilia::TFrm_Vigilia(QWidget *parent)
    : TFrm_Evento(DescricaoVigilia(), std::make_unique<TVigilia>(login().Conexao), parent)
{
}
