#pragma once
// The tithes register (DIZIMO): the income register over its own description.
#include "finance/Unt_Receita.h"

class TFrm_Dizimo;
// The open register, none otherwise.
extern TFrm_Dizimo *Frm_Dizimo;

class TFrm_Dizimo : public TFrm_Receita
{
    Q_OBJECT
public:
    explicit TFrm_Dizimo(QWidget *parent = nullptr);

    static const DescricaoReceita &DescricaoDizimo();
    TDizimo *Dizimo() const { return static_cast<TDizimo *>(Receita()); }
    QLabel *Lbl_InfoDizimo() const { return Lbl_Info(); }

private:
    TelaAberta<TFrm_Dizimo> m_aberta{Frm_Dizimo, this};
};
