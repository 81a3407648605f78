#include "finance/Unt_Doacao.h"

TFrm_Doacao *Frm_Doacao = nullptr;

const DescricaoReceita &TFrm_Doacao::DescricaoDoacao()
{
    // Only the pivot's PDF page differs from the fund-raising register: it prints across.
    static const DescricaoReceita d = TFrm_Arrecadacao::descricaoDe(
        {QStringLiteral("DOACAO"), QStringLiteral("DOACAO"), QStringLiteral("Doação"), QStringLiteral("Doações"), QStringLiteral("Doacao"),
         QStringLiteral("Pessoas que Doaram"), QStringLiteral("Rel_GrafDoacDados"), QStringLiteral("Valor Doação"), QStringLiteral("402"),
         QStringLiteral("308"), QStringLiteral("503"), QPageLayout::Landscape});
    return d;
}

TFrm_Doacao::TFrm_Doacao(QWidget *parent)
    : TFrm_Receita(DescricaoDoacao(), QStringLiteral("Frm_Doacao"), &TFrm_Receita::fabrica<TDoacao>, parent)
{
}
