#pragma once
// What one member of the income register family is: the table with its noun-bearing columns, the nouns
// and captions, the messages, the origin label's prefix, the exports, the worksheet file and the reports.
// Everything else (common columns, payment list, pivot fields, bank and account choice, the steps) is the
// family's own (TFrm_Receita).
#include <QString>
#include <QStringList>

struct DescricaoReceita
{
    // Table and columns: "DIZIMO", "CDDIZIMO", "IDENTDIZIMO", "VL_DIZIMO", "PES_DIZIMO", "OBS_DIZIMO".
    QString tabela, chave, identificacao, valor, pessoas, observacao;

    // Nouns: the status label's and messages' ("Dizimo"), the window caption and first tab ("Dizimos").
    QString nome, plural;
    // Component endings: GRD_/GRV_/VGR_ ("DIZIMOS"), Nvg_ ("Dizimos"), the first tab ("Tab_Dizimo"), the
    // category row ("Ctr_Dizimo"), the pivot ("PVG_DIZIMO"), the sheet ("Planilha_Dizimo"), the origin
    // label ("Lbl_InfoDizimo").
    QString grade, navegador, abaPrincipal, categoria, pivot, planilha, rotuloOrigem;

    // Captions carrying the noun: list column 1 and pivot field 4 ("Dizimo"), the value ("Valor do Dizimo"),
    // the people ("Pessoas que Dizimaram"), the observation ("Observação Dizimo"), the editor's category.
    QString captionIdent, captionValor, captionPessoas, captionObservacao, captionCategoria;

    // Messages (caption " Atenção").
    QString msgSemAlterar, msgSemApagar, msgApagar, msgVerifica, msgValor;
    // The origin label: prefix + " ao Culto " + code ("Dizimo pertencente").
    QString prefixoOrigem;
    // Read-aloud captions of the identification and the value ("Dizimo", "Valor do Dizimo").
    QString falaIdent, falaValor;

    // Exports: title, base name and report link caption of the list, the pivot and the sheet.
    QString exportaGrade, baseGrade, linkGrade;
    QString exportaCubo, baseCubo, linkCubo;
    QString exportaPlanilha, basePlanilha, linkPlanilha;
    QString arquivoPlanilha; // "GradeDizimoPlanilha.xlsx"

    // Reports: the list report and its title, its two noun-bearing column captions, the chart reports.
    QString relSint, tituloSint, colunaIdentSint, colunaValorSint;
    QString relGrafico, relGraficoDados, colunaIdentDados, colunaValorDados, totalDados;

    // Screen access codes: register, report, chart.
    QString acesso, acessoRelatorio, acessoGrafico;
};
