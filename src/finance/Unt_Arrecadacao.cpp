/*
 * Builds the fund-raising register as an income register over its own description. The constructor
 * hands TFrm_Receita three things: the shared ARRECADACAO description, the screen's object name,
 * and the factory that makes a TArrecadacao. The description is built once and then reused.
 */
#include "finance/Unt_Arrecadacao.h"

TFrm_Arrecadacao *Frm_Arrecadacao = nullptr;

// The list report, the pivot's and the sheet's pages and the sheet's tab as the newer kinds print them.
void TFrm_Arrecadacao::comoEntrada(DescricaoReceita &d, QPageLayout::Orientation paginaCubo)
{
    // Only the pivot page's orientation comes from the caller. The sheet always prints portrait,
    // and its tab takes the register's noun, so fund-raising's tab reads "Arrecadação".
    d.paginaCubo = paginaCubo;
    d.paginaPlanilha = QPageLayout::Portrait;
    d.abaPlanilha = d.nome;
    d.layoutSint = &layoutEntradas();
}

const DescricaoReceita &TFrm_Arrecadacao::DescricaoArrecadacao()
{
    // The static local is initialised once, on the first call, as the language guarantees. Every
    // later call returns the same object, so the layout pointer comoEntrada stores stays with it.
    static const DescricaoReceita d = [] {
        DescricaoReceita d = descricaoReceita(
            {.tabela = QStringLiteral("ARRECADACAO"), .radical = QStringLiteral("ARRECADA"), .nome = QStringLiteral("Arrecadação"),
             .plural = QStringLiteral("Arrecadações"), .genero = Genero::Feminino, .sufixo = QStringLiteral("Arrecadacao"),
             .grade = QStringLiteral("ARRECADACAO"), .navegador = QStringLiteral("Arrecadacao"),
             .pessoas = QStringLiteral("Pessoas que Arrecadaram"), .abreviacao = QStringLiteral("Arre"), .acesso = QStringLiteral("403"),
             .acessoRelatorio = QStringLiteral("309"), .acessoGrafico = QStringLiteral("504"),
             .msgApagar = QStringLiteral("Deseja realmente apagar a Arrecadação selecionado ???"),
             .colunaValorDados = QStringLiteral("Vlr. Arrecadação")});
        // Fund-raising prints its pivot page portrait.
        comoEntrada(d, QPageLayout::Portrait);
        return d;
    }();
    return d;
}

TFrm_Arrecadacao::TFrm_Arrecadacao(QWidget *parent)
    : TFrm_Receita(DescricaoArrecadacao(), QStringLiteral("Frm_Arrecadacao"), &TFrm_Receita::fabrica<TArrecadacao>, parent)
{
}
