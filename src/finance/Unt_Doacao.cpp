/*
 * Describes the donation register once and builds the income register over it, with a factory that
 * makes TDoacao records. The description is passed through the fund-raising register's comoEntrada
 * before it is shared.
 */
#include "finance/Unt_Doacao.h"

TFrm_Doacao *Frm_Doacao = nullptr;

const DescricaoReceita &TFrm_Doacao::DescricaoDoacao()
{
    // Only the pivot's PDF page differs from the fund-raising register: it prints across.
    static const DescricaoReceita d = [] {
        DescricaoReceita d = descricaoReceita(
            {.tabela = QStringLiteral("DOACAO"), .radical = QStringLiteral("DOACAO"), .nome = QStringLiteral("Doação"),
             .plural = QStringLiteral("Doações"), .genero = Genero::Feminino, .sufixo = QStringLiteral("Doacao"),
             .grade = QStringLiteral("DOACAO"), .navegador = QStringLiteral("Doacao"), .pessoas = QStringLiteral("Pessoas que Doaram"),
             .abreviacao = QStringLiteral("Doac"), .acesso = QStringLiteral("402"), .acessoRelatorio = QStringLiteral("308"),
             .acessoGrafico = QStringLiteral("503"), .msgApagar = QStringLiteral("Deseja realmente apagar a Doação selecionado ???")});
        TFrm_Arrecadacao::comoEntrada(d, QPageLayout::Landscape);
        return d;
    }();
    return d;
}

TFrm_Doacao::TFrm_Doacao(QWidget *parent)
    : TFrm_Receita(DescricaoDoacao(), QStringLiteral("Frm_Doacao"), &TFrm_Receita::fabrica<TDoacao>, parent)
{
}
