/*
 * Derives an income register's whole description from its few names. Column names come from the
 * radical, widget and report names mostly from the suffix, and captions and messages from the
 * name, plural and grammatical gender. TReceita reads its table and key from the result.
 * layoutEntradas holds one shared report layout.
 */
#include "finance/DescricaoReceita.h"

DescricaoReceita descricaoReceita(const NomesReceita &n)
{
    const bool fem = n.genero == Genero::Feminino;
    const QString artigo = fem ? QStringLiteral("a") : QStringLiteral("o");
    const QString da = fem ? QStringLiteral("da") : QStringLiteral("do");
    const QString cadastrado = fem ? QStringLiteral("cadastrada") : QStringLiteral("cadastrado");
    const QString selecionado = fem ? QStringLiteral("selecionada") : QStringLiteral("selecionado");
    // A register's own text, when not empty, replaces the built one.
    const auto ou = [](const QString &proprio, const QString &regra) { return proprio.isEmpty() ? regra : proprio; };

    DescricaoReceita d;
    d.tabela = n.tabela;
    // With radical OFERTA the columns are CDOFERTA, IDENTOFERTA, VL_OFERTA, PES_OFERTA and
    // OBS_OFERTA. TReceita::Carrega refuses a key with anything but upper-case letters, digits and
    // underscores.
    d.chave = QStringLiteral("CD") + n.radical;
    d.identificacao = QStringLiteral("IDENT") + n.radical;
    d.valor = QStringLiteral("VL_") + n.radical;
    d.pessoas = QStringLiteral("PES_") + n.radical;
    d.observacao = QStringLiteral("OBS_") + n.radical;
    d.nome = n.nome;
    d.plural = n.plural;
    d.sufixo = n.sufixo;
    d.grade = n.grade;
    d.navegador = n.navegador;
    d.abaPrincipal = QStringLiteral("Tab_") + n.sufixo;
    d.categoria = QStringLiteral("Ctr_") + n.sufixo;
    // The pivot is named from the table, not from the suffix.
    d.pivot = QStringLiteral("PVG_") + n.tabela;
    d.planilha = QStringLiteral("Planilha_") + n.sufixo;
    d.rotuloOrigem = QStringLiteral("Lbl_Info") + n.sufixo;
    d.captionIdent = n.nome;
    d.captionValor = QStringLiteral("Valor %1 %2").arg(da, n.nome);
    d.captionPessoas = n.pessoas;
    d.captionObservacao = QStringLiteral("Observação ") + n.nome;
    d.captionCategoria = n.nome;
    d.msgSemAlterar = QStringLiteral("Não há %1 selecionado para alteração !!!").arg(n.nome);
    d.msgSemApagar = QStringLiteral("Não há %1 selecionado para apagar !!!").arg(n.nome);
    d.msgApagar = ou(n.msgApagar, QStringLiteral("Deseja realmente apagar %1 %2 %3 ???").arg(artigo, n.nome, selecionado));
    d.msgVerifica = QStringLiteral("Não há %1 %2 para esta operação !!!").arg(n.nome, cadastrado);
    d.msgValor = QStringLiteral("É necessário informar o Valor %1 %2.").arg(da, n.nome);
    d.prefixoOrigem = n.nome + QStringLiteral(" pertencente");
    d.falaIdent = n.nome;
    d.falaValor = d.captionValor;
    d.exportaGrade = QStringLiteral("Exportar Grade de ") + n.plural;
    d.baseGrade = QStringLiteral("Grade%1 ").arg(n.sufixo);
    d.linkGrade = QStringLiteral("Grade de ") + n.plural;
    d.exportaCubo = QStringLiteral("Exportar Cubo de ") + n.plural;
    // The cube's base name comes from the navigator name, not from the suffix.
    d.baseCubo = QStringLiteral("Cubo%1 ").arg(n.navegador);
    d.linkCubo = QStringLiteral("Cubo de ") + n.plural;
    d.exportaPlanilha = QStringLiteral("Exportar Planilha de ") + n.plural;
    d.basePlanilha = QStringLiteral("Planilha%1 ").arg(n.sufixo);
    d.linkPlanilha = QStringLiteral("Planilha de ") + n.plural;
    d.arquivoPlanilha = QStringLiteral("Grade%1Planilha.xlsx").arg(n.sufixo);
    d.relSint = QStringLiteral("Rel_%1Sint").arg(n.sufixo);
    d.tituloSint = QStringLiteral("Relatório de ") + n.plural;
    d.colunaIdentSint = n.nome;
    d.colunaValorSint = ou(n.colunaValorSint, QStringLiteral("Valor ") + n.nome);
    d.relGrafico = QStringLiteral("Rel_Graf") + n.sufixo;
    // The chart-data report alone is named from the abbreviation.
    d.relGraficoDados = QStringLiteral("Rel_Graf%1Dados").arg(n.abreviacao);
    d.colunaIdentDados = n.nome;
    d.colunaValorDados = ou(n.colunaValorDados, QStringLiteral("Valor ") + n.nome);
    d.totalDados = QStringLiteral("Total de %1:").arg(n.plural);
    d.acesso = n.acesso;
    d.acessoRelatorio = n.acessoRelatorio;
    d.acessoGrafico = n.acessoGrafico;
    return d;
}

// Built once on the first call and shared by every caller through the returned reference. In the
// last column both pairs end at 189.6 (162.6 + 27 and 153.6 + 36), which is what right-aligns the
// wider caption with its column.
const LayoutSint &layoutEntradas()
{
    // Plain black captions over 6 mm lines, the value's caption wider than its column and right-aligned with it.
    static const LayoutSint l{.colunas = {{0.4, 15}, {15.5, 67.6}, {83.6, 23}, {106.9, 23}, {130.1, 32, 130.1, 24}, {162.6, 27, 153.6, 36}},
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
    return l;
}
