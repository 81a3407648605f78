#include "events/Unt_MisSocial.h"
#include "events/DescricaoMissao.h"

TFrm_MisSocial::TFrm_MisSocial(QWidget *parent)
    : TFrm_Evento(DescricaoMissao(), std::make_unique<TMisSocial>(login().Conexao), parent)
{
    m_motivosJuros = Missao()->motivos(6);
}
