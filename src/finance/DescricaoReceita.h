#pragma once
// What one member of the income register family is: the table with its noun-bearing columns, the nouns
// and captions, the messages, the origin label's prefix, the exports, the worksheet file and the reports.
// Everything else (common columns, payment list, pivot fields, bank and account choice, the steps) is the
// family's own (TFrm_Receita).
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

// The list report's layout, where a member prints it its own way: band heights and column places in mm,
// type sizes in points.
struct LayoutSint
{
    struct Coluna
    {
        double x, largura;
        double xCaption = -1, larguraCaption = -1; // the caption over the value when negative
    };
    // Code, identification, entry, cash, payment, value.
    QList<Coluna> colunas;
    QString captionPagamento;
    double altTitulo, fonteTitulo;
    double altCabecalho, yGradiente, espGradiente, fonteCabecalho; // the header closes with a gradient line
    double altLinha, fonteLinha, fonteRodape;
    bool captionsDestacados; // bold navy captions, else plain black
};

struct DescricaoReceita
{
    // Table and columns: "DIZIMO", "CDDIZIMO", "IDENTDIZIMO", "VL_DIZIMO", "PES_DIZIMO", "OBS_DIZIMO".
    QString tabela, chave, identificacao, valor, pessoas, observacao;

    // Nouns: the status label's and messages' ("Dizimo"), the window caption and first tab ("Dizimos").
    QString nome, plural;
    // The ending of components, files and reports that name one row's kind ("Dizimo", "Arrecadacao").
    QString sufixo;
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
    // The date the charts group the rows by, with its column caption in the chart's list report.
    QString data = QStringLiteral("DT_ENTRADA"), colunaDataDados = QStringLiteral("Dt. Entrada");

    // Screen access codes: register, report, chart.
    QString acesso, acessoRelatorio, acessoGrafico;

    // Where a member departs from the family: the page of the pivot's and the sheet's PDF links, the sheet
    // page's inner tab (the plural when empty) and the list report's layout (the family's when null).
    QPageLayout::Orientation paginaCubo = QPageLayout::Landscape, paginaPlanilha = QPageLayout::Landscape;
    QString abaPlanilha;
    const LayoutSint *layoutSint = nullptr;
};

enum class Genero { Masculino, Feminino };

// What one income kind names its own way; the whole description follows from these and the noun's gender.
struct NomesReceita
{
    QString tabela;     // "DIZIMO"
    QString radical;    // of the columns: "DIZIMO" (CDDIZIMO, VL_DIZIMO, ...), "ARRECADA"
    QString nome;       // "Dizimo"
    QString plural;     // "Dizimos"
    Genero genero;
    QString sufixo;     // of components, files and reports: "Dizimo", "Arrecadacao"
    QString grade;      // of GRD_/GRV_/VGR_: "DIZIMOS"
    QString navegador;  // of Nvg_ and the pivot's files: "Dizimos"
    QString pessoas;    // "Pessoas que Dizimaram"
    QString abreviacao; // of the chart's list report: "Diz" (Rel_GrafDizDados)
    QString acesso, acessoRelatorio, acessoGrafico;
    // Texts a kind has always written its own way rather than as its gender has it ("" follows the rule).
    QString msgApagar, colunaValorSint, colunaValorDados;
};

DescricaoReceita descricaoReceita(const NomesReceita &n);

// The list report's layout of fund-raising and donations.
const LayoutSint &layoutEntradas();
