/*
 * Defines the offering register. A description of the OFERTA table is built once, with its names,
 * access codes and value caption. The constructor passes that description, the screen's object
 * name and a factory for TOferta to the shared income register, and that register does all the
 * work.
 */
#include "finance/Unt_Oferta.h"

// Points at the live offering screen; the TelaAberta member sets it on construction and clears it
// on destruction only if it still points at that screen.
TFrm_Oferta *Frm_Oferta = nullptr;

const DescricaoReceita &TFrm_Oferta::DescricaoOferta()
{
    // Built on the first call and kept for the program's run, so the reference the base screen
    // holds in Descricao stays valid.
    static const DescricaoReceita d = descricaoReceita(
        {.tabela = QStringLiteral("OFERTA"), .radical = QStringLiteral("OFERTA"), .nome = QStringLiteral("Oferta"),
         .plural = QStringLiteral("Ofertas"), .genero = Genero::Feminino, .sufixo = QStringLiteral("Oferta"),
         .grade = QStringLiteral("OFERTAS"), .navegador = QStringLiteral("Ofertas"), .pessoas = QStringLiteral("Pessoas que Ofertaram"),
         .abreviacao = QStringLiteral("Ofer"), .acesso = QStringLiteral("401"), .acessoRelatorio = QStringLiteral("307"),
         .acessoGrafico = QStringLiteral("502"), .colunaValorSint = QStringLiteral("Valor da Oferta")});
    return d;
}

TFrm_Oferta::TFrm_Oferta(QWidget *parent)
    : TFrm_Receita(DescricaoOferta(), QStringLiteral("Frm_Oferta"), &TFrm_Receita::fabrica<TOferta>, parent)
{
}
