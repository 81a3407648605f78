#include "finance/Unt_Dizimo.h"

TFrm_Dizimo *Frm_Dizimo = nullptr;

const DescricaoReceita &TFrm_Dizimo::DescricaoDizimo()
{
    static const DescricaoReceita d = [] {
        DescricaoReceita d;
        d.tabela = QStringLiteral("DIZIMO");
        d.chave = QStringLiteral("CDDIZIMO");
        d.identificacao = QStringLiteral("IDENTDIZIMO");
        d.valor = QStringLiteral("VL_DIZIMO");
        d.pessoas = QStringLiteral("PES_DIZIMO");
        d.observacao = QStringLiteral("OBS_DIZIMO");
        d.nome = QStringLiteral("Dizimo");
        d.plural = QStringLiteral("Dizimos");
        d.grade = QStringLiteral("DIZIMOS");
        d.navegador = QStringLiteral("Dizimos");
        d.abaPrincipal = QStringLiteral("Tab_Dizimo");
        d.categoria = QStringLiteral("Ctr_Dizimo");
        d.pivot = QStringLiteral("PVG_DIZIMO");
        d.planilha = QStringLiteral("Planilha_Dizimo");
        d.rotuloOrigem = QStringLiteral("Lbl_InfoDizimo");
        d.captionIdent = QStringLiteral("Dizimo");
        d.captionValor = QStringLiteral("Valor do Dizimo");
        d.captionPessoas = QStringLiteral("Pessoas que Dizimaram");
        d.captionObservacao = QStringLiteral("Observação Dizimo");
        d.captionCategoria = QStringLiteral("Dizimo");
        d.msgSemAlterar = QStringLiteral("Não há Dizimo selecionado para alteração !!!");
        d.msgSemApagar = QStringLiteral("Não há Dizimo selecionado para apagar !!!");
        d.msgApagar = QStringLiteral("Deseja realmente apagar o Dizimo selecionado ???");
        d.msgVerifica = QStringLiteral("Não há Dizimo cadastrado para esta operação !!!");
        d.msgValor = QStringLiteral("É necessário informar o Valor do Dizimo.");
        d.prefixoOrigem = QStringLiteral("Dizimo pertencente");
        d.falaIdent = QStringLiteral("Dizimo");
        d.falaValor = QStringLiteral("Valor do Dizimo");
        d.exportaGrade = QStringLiteral("Exportar Grade de Dizimos");
        d.baseGrade = QStringLiteral("GradeDizimo ");
        d.linkGrade = QStringLiteral("Grade de Dizimos");
        d.exportaCubo = QStringLiteral("Exportar Cubo de Dizimos");
        d.baseCubo = QStringLiteral("CuboDizimos ");
        d.linkCubo = QStringLiteral("Cubo de Dizimos");
        d.exportaPlanilha = QStringLiteral("Exportar Planilha de Dizimos");
        d.basePlanilha = QStringLiteral("PlanilhaDizimo ");
        d.linkPlanilha = QStringLiteral("Planilha de Dizimos");
        d.arquivoPlanilha = QStringLiteral("GradeDizimoPlanilha.xlsx");
        d.relSint = QStringLiteral("Rel_DizimoSint");
        d.tituloSint = QStringLiteral("Relatório de Dizimos");
        d.colunaIdentSint = QStringLiteral("Dizimo");
        d.colunaValorSint = QStringLiteral("Valor Dizimo");
        d.relGrafico = QStringLiteral("Rel_GrafDizimo");
        d.relGraficoDados = QStringLiteral("Rel_GrafDizDados");
        d.colunaIdentDados = QStringLiteral("Dizimo");
        d.colunaValorDados = QStringLiteral("Valor Dizimo");
        d.totalDados = QStringLiteral("Total de Dizimos:");
        d.acesso = QStringLiteral("400");
        d.acessoRelatorio = QStringLiteral("306");
        d.acessoGrafico = QStringLiteral("501");
        return d;
    }();
    return d;
}

TFrm_Dizimo::TFrm_Dizimo(QWidget *parent)
    : TFrm_Receita(DescricaoDizimo(), QStringLiteral("Frm_Dizimo"), &TFrm_Receita::fabrica<TDizimo>, parent)
{
}
