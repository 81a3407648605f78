#include "finance/Unt_Arrecadacao.h"

TFrm_Arrecadacao *Frm_Arrecadacao = nullptr;

namespace {

// The list report of fund-raising and donations: plain black captions over 6 mm lines, the value's caption
// wider than its column and right-aligned with it.
const LayoutSint LayoutEntradas{.colunas = {{0.4, 15}, {15.5, 67.6}, {83.6, 23}, {106.9, 23}, {130.1, 32, 130.1, 24}, {162.6, 27, 153.6, 36}},
                                .captionPagamento = QStringLiteral("Pagamento"),
                                .altTitulo = 9,
                                .fonteTitulo = 15.75,
                                .altCabecalho = 7,
                                .yGradiente = 6,
                                .espGradiente = 1,
                                .fonteCabecalho = 12,
                                .altLinha = 6,
                                .fonteLinha = 11.25,
                                .fonteRodape = 9.75,
                                .captionsDestacados = false};

} // namespace

DescricaoReceita TFrm_Arrecadacao::descricaoDe(const Nomes &n)
{
    DescricaoReceita d;
    d.tabela = n.tabela;
    d.chave = QStringLiteral("CD") + n.radical;
    d.identificacao = QStringLiteral("IDENT") + n.radical;
    d.valor = QStringLiteral("VL_") + n.radical;
    d.pessoas = QStringLiteral("PES_") + n.radical;
    d.observacao = QStringLiteral("OBS_") + n.radical;
    d.nome = n.nome;
    d.plural = n.plural;
    d.grade = n.tabela;
    d.navegador = n.sufixo;
    d.abaPrincipal = QStringLiteral("Tab_") + n.sufixo;
    d.categoria = QStringLiteral("Ctr_") + n.sufixo;
    d.pivot = QStringLiteral("PVG_") + n.tabela;
    d.planilha = QStringLiteral("Planilha_") + n.sufixo;
    d.rotuloOrigem = QStringLiteral("Lbl_Info") + n.sufixo;
    d.captionIdent = n.nome;
    d.captionValor = QStringLiteral("Valor da ") + n.nome;
    d.captionPessoas = n.pessoas;
    d.captionObservacao = QStringLiteral("Observação ") + n.nome;
    d.captionCategoria = n.nome;
    d.msgSemAlterar = QStringLiteral("Não há %1 selecionado para alteração !!!").arg(n.nome);
    d.msgSemApagar = QStringLiteral("Não há %1 selecionado para apagar !!!").arg(n.nome);
    d.msgApagar = QStringLiteral("Deseja realmente apagar a %1 selecionado ???").arg(n.nome);
    d.msgVerifica = QStringLiteral("Não há %1 cadastrada para esta operação !!!").arg(n.nome);
    d.msgValor = QStringLiteral("É necessário informar o Valor da %1.").arg(n.nome);
    d.prefixoOrigem = n.nome + QStringLiteral(" pertencente");
    d.falaIdent = n.nome;
    d.falaValor = d.captionValor;
    d.exportaGrade = QStringLiteral("Exportar Grade de ") + n.plural;
    d.baseGrade = QStringLiteral("Grade%1 ").arg(n.sufixo);
    d.linkGrade = QStringLiteral("Grade de ") + n.plural;
    d.exportaCubo = QStringLiteral("Exportar Cubo de ") + n.plural;
    d.baseCubo = QStringLiteral("Cubo%1 ").arg(n.sufixo);
    d.linkCubo = QStringLiteral("Cubo de ") + n.plural;
    d.exportaPlanilha = QStringLiteral("Exportar Planilha de ") + n.plural;
    d.basePlanilha = QStringLiteral("Planilha%1 ").arg(n.sufixo);
    d.linkPlanilha = QStringLiteral("Planilha de ") + n.plural;
    d.arquivoPlanilha = QStringLiteral("Grade%1Planilha.xlsx").arg(n.sufixo);
    d.relSint = QStringLiteral("Rel_%1Sint").arg(n.sufixo);
    d.tituloSint = QStringLiteral("Relatório de ") + n.plural;
    d.colunaIdentSint = n.nome;
    d.colunaValorSint = QStringLiteral("Valor ") + n.nome;
    d.relGrafico = QStringLiteral("Rel_Graf") + n.sufixo;
    d.relGraficoDados = n.relGraficoDados;
    d.colunaIdentDados = n.nome;
    d.colunaValorDados = n.colunaValorDados;
    d.totalDados = QStringLiteral("Total de %1:").arg(n.plural);
    d.acesso = n.acesso;
    d.acessoRelatorio = n.acessoRelatorio;
    d.acessoGrafico = n.acessoGrafico;
    d.paginaCubo = n.paginaCubo;
    d.paginaPlanilha = QPageLayout::Portrait;
    d.abaPlanilha = n.nome;
    d.layoutSint = &LayoutEntradas;
    return d;
}

const DescricaoReceita &TFrm_Arrecadacao::DescricaoArrecadacao()
{
    static const DescricaoReceita d = descricaoDe({QStringLiteral("ARRECADACAO"), QStringLiteral("ARRECADA"), QStringLiteral("Arrecadação"),
                                                   QStringLiteral("Arrecadações"), QStringLiteral("Arrecadacao"),
                                                   QStringLiteral("Pessoas que Arrecadaram"), QStringLiteral("Rel_GrafArreDados"),
                                                   QStringLiteral("Vlr. Arrecadação"), QStringLiteral("403"), QStringLiteral("309"),
                                                   QStringLiteral("504"), QPageLayout::Portrait});
    return d;
}

TFrm_Arrecadacao::TFrm_Arrecadacao(QWidget *parent)
    : TFrm_Receita(DescricaoArrecadacao(), QStringLiteral("Frm_Arrecadacao"), &TFrm_Receita::fabrica<TArrecadacao>, parent)
{
}
