/*
 * Describes the tithes register once and builds the income register over that description, with a
 * factory that makes TDizimo records.
 */
#include "finance/Unt_Dizimo.h"

TFrm_Dizimo *Frm_Dizimo = nullptr;

const DescricaoReceita &TFrm_Dizimo::DescricaoDizimo()
{
    // A function-local static, built on the first call and reused; the constructor calls it before
    // its base class is constructed.
    static const DescricaoReceita d = descricaoReceita(
        {.tabela = QStringLiteral("DIZIMO"), .radical = QStringLiteral("DIZIMO"), .nome = QStringLiteral("Dizimo"),
         .plural = QStringLiteral("Dizimos"), .genero = Genero::Masculino, .sufixo = QStringLiteral("Dizimo"),
         .grade = QStringLiteral("DIZIMOS"), .navegador = QStringLiteral("Dizimos"), .pessoas = QStringLiteral("Pessoas que Dizimaram"),
         .abreviacao = QStringLiteral("Diz"), .acesso = QStringLiteral("400"), .acessoRelatorio = QStringLiteral("306"),
         .acessoGrafico = QStringLiteral("501")});
    return d;
}

TFrm_Dizimo::TFrm_Dizimo(QWidget *parent)
    : TFrm_Receita(DescricaoDizimo(), QStringLiteral("Frm_Dizimo"), &TFrm_Receita::fabrica<TDizimo>, parent)
{
}
