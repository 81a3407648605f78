#pragma once
// The donation register (DOACAO): built as the fund-raising register, over its own table and nouns.
#include "finance/Unt_Arrecadacao.h"

class TFrm_Doacao;
// The open register, none otherwise.
extern TFrm_Doacao *Frm_Doacao;

class TFrm_Doacao : public TFrm_Receita
{
    Q_OBJECT
public:
    explicit TFrm_Doacao(QWidget *parent = nullptr);

    static const DescricaoReceita &DescricaoDoacao();
    TDoacao *Doacao() const { return static_cast<TDoacao *>(Receita()); }
    QLabel *Lbl_InfoDoacao() const { return Lbl_Info(); }

private:
    TelaAberta<TFrm_Doacao> m_aberta{Frm_Doacao, this};
};
