#pragma once
// The fund-raising register (ARRECADACAO): the income register over its own description, which the
// donation register repeats with its own table and nouns.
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

    // What a register built like this one names its own way; everything else follows from these.
    struct Nomes
    {
        QString tabela;   // "ARRECADACAO"
        QString radical;  // of the columns: "ARRECADA" (CDARRECADA, VL_ARRECADA, ...)
        QString nome;     // "Arrecadação"
        QString plural;   // "Arrecadações"
        QString sufixo;   // of components, files and reports: "Arrecadacao"
        QString pessoas;  // "Pessoas que Arrecadaram"
        QString relGraficoDados, colunaValorDados; // "Rel_GrafArreDados", "Vlr. Arrecadação"
        QString acesso, acessoRelatorio, acessoGrafico;
        QPageLayout::Orientation paginaCubo;
    };
    static DescricaoReceita descricaoDe(const Nomes &n);

private:
    TelaAberta<TFrm_Arrecadacao> m_aberta{Frm_Arrecadacao, this};
};
