#include "finance/Unt_Oferta.h"

TFrm_Oferta *Frm_Oferta = nullptr;

const DescricaoReceita &TFrm_Oferta::DescricaoOferta()
{
    static const DescricaoReceita d = [] {
        DescricaoReceita d;
        d.tabela = QStringLiteral("OFERTA");
        d.chave = QStringLiteral("CDOFERTA");
        d.identificacao = QStringLiteral("IDENTOFERTA");
        d.valor = QStringLiteral("VL_OFERTA");
        d.pessoas = QStringLiteral("PES_OFERTA");
        d.observacao = QStringLiteral("OBS_OFERTA");
        d.nome = QStringLiteral("Oferta");
        d.plural = QStringLiteral("Ofertas");
        d.grade = QStringLiteral("OFERTAS");
        d.navegador = QStringLiteral("Ofertas");
        d.abaPrincipal = QStringLiteral("Tab_Oferta");
        d.categoria = QStringLiteral("Ctr_Oferta");
        d.pivot = QStringLiteral("PVG_OFERTA");
        d.planilha = QStringLiteral("Planilha_Oferta");
        d.rotuloOrigem = QStringLiteral("Lbl_InfoOferta");
        d.captionIdent = QStringLiteral("Oferta");
        d.captionValor = QStringLiteral("Valor da Oferta");
        d.captionPessoas = QStringLiteral("Pessoas que Ofertaram");
        d.captionObservacao = QStringLiteral("Observação Oferta");
        d.captionCategoria = QStringLiteral("Oferta");
        d.msgSemAlterar = QStringLiteral("Não há Oferta selecionado para alteração !!!");
        d.msgSemApagar = QStringLiteral("Não há Oferta selecionado para apagar !!!");
        d.msgApagar = QStringLiteral("Deseja realmente apagar a Oferta selecionada ???");
        d.msgVerifica = QStringLiteral("Não há Oferta cadastrada para esta operação !!!");
        d.msgValor = QStringLiteral("É necessário informar o Valor da Oferta.");
        d.prefixoOrigem = QStringLiteral("Oferta pertencente");
        d.falaIdent = QStringLiteral("Oferta");
        d.falaValor = QStringLiteral("Valor da Oferta");
        d.exportaGrade = QStringLiteral("Exportar Grade de Ofertas");
        d.baseGrade = QStringLiteral("GradeOferta ");
        d.linkGrade = QStringLiteral("Grade de Ofertas");
        d.exportaCubo = QStringLiteral("Exportar Cubo de Ofertas");
        d.baseCubo = QStringLiteral("CuboOfertas ");
        d.linkCubo = QStringLiteral("Cubo de Ofertas");
        d.exportaPlanilha = QStringLiteral("Exportar Planilha de Ofertas");
        d.basePlanilha = QStringLiteral("PlanilhaOferta ");
        d.linkPlanilha = QStringLiteral("Planilha de Ofertas");
        d.arquivoPlanilha = QStringLiteral("GradeOfertaPlanilha.xlsx");
        d.relSint = QStringLiteral("Rel_OfertaSint");
        d.tituloSint = QStringLiteral("Relatório de Ofertas");
        d.colunaIdentSint = QStringLiteral("Oferta");
        d.colunaValorSint = QStringLiteral("Valor da Oferta");
        d.relGrafico = QStringLiteral("Rel_GrafOferta");
        d.relGraficoDados = QStringLiteral("Rel_GrafOferDados");
        d.colunaIdentDados = QStringLiteral("Oferta");
        d.colunaValorDados = QStringLiteral("Valor Oferta");
        d.totalDados = QStringLiteral("Total de Ofertas:");
        d.acesso = QStringLiteral("401");
        d.acessoRelatorio = QStringLiteral("307");
        d.acessoGrafico = QStringLiteral("502");
        return d;
    }();
    return d;
}

TFrm_Oferta::TFrm_Oferta(QWidget *parent)
    : TFrm_Receita(DescricaoOferta(), QStringLiteral("Frm_Oferta"), &TFrm_Receita::fabrica<TOferta>, parent)
{
}
