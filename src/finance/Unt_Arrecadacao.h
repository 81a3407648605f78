#pragma once
// The fund-raising register (ARRECADACAO): the income register over its own description, whose printed
// pages the donation register shares.
#include "finance/Unt_Receita.h"

class TFrm_Arrecadacao;
// The open register, none otherwise.
extern TFrm_Arrecadacao *Frm_Arrecadacao;

class TFrm_Arrecadacao : public TFrm_Receita
{
    Q_OBJECT
public:
    explicit TFrm_Arrecadacao(QWidget *parent = nullptr);

    static const DescricaoReceita &DescricaoArrecadacao();
    TArrecadacao *Arrecadacao() const { return static_cast<TArrecadacao *>(Receita()); }
    QLabel *Lbl_InfoArrecadacao() const { return Lbl_Info(); }

    // Gives a description the list report, page orientations and sheet tab of fund-raising; donations print
    // their pivot page its own way.
    static void comoEntrada(DescricaoReceita &d, QPageLayout::Orientation paginaCubo);

private:
    TelaAberta<TFrm_Arrecadacao> m_aberta{Frm_Arrecadacao, this};
};
