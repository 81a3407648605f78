#pragma once
// The offering register (OFERTA): the income register over its own description.
#include "finance/Unt_Receita.h"

class TFrm_Oferta;
// The open register, none otherwise.
extern TFrm_Oferta *Frm_Oferta;

class TFrm_Oferta : public TFrm_Receita
{
    Q_OBJECT
public:
    explicit TFrm_Oferta(QWidget *parent = nullptr);

    static const DescricaoReceita &DescricaoOferta();
    TOferta *Oferta() const { return static_cast<TOferta *>(Receita()); }
    QLabel *Lbl_InfoOferta() const { return Lbl_Info(); }

private:
    TelaAberta<TFrm_Oferta> m_aberta{Frm_Oferta, this};
};
