/*
 * Builds the payable titles' reports: a short title list, the titles with their installments, a
 * short installment list, a boxed full report per title, and the yearly chart with its rows
 * grouped by month. The constructor opens five queries on the church connection and lays out all
 * six reports. The Imprimir functions bind Db_Master, and Db_Detail where there are installments,
 * to a caller's datasets or to the module's own query and show one report in the preview. The
 * local helpers wrap RelatorioBlocos with this file's defaults: values that never wrap, portrait
 * pages and navy captions.
 */
#include "finance/Dtm_Titulos.h"
#include "core/Cls_Conexao.h"
#include "core/RecordScreen.h"
#include "core/RelatorioBlocos.h"
#include "core/Unt_Relatorios.h"
#include "finance/Cls_Titulo.h"

namespace {

using RelatorioBlocos::campo;
using RelatorioBlocos::Maroon;
using RelatorioBlocos::Navy;

// Amounts and dates of the payable reports never wrap.
TextObject *texto(ReportBand &band, const QString &name, const QRectF &rect, const QString &text, double points = 8,
                  bool bold = false, QColor color = Qt::black)
{
    TextObject *t = RelatorioBlocos::texto(band, name, rect, text, points, bold, color);
    // Callers that need wrapping (description, movement, observation) turn it back on afterwards.
    t->wordWrap = false;
    return t;
}

void titulo(BandReport &rel, const QString &text, const QString &name = QStringLiteral("Memo1"))
{
    // Every report in this module is set to portrait before its title is placed.
    rel.page.orientation = QPageLayout::Portrait;
    RelatorioBlocos::titulo(rel, name, text, 18);
}

void rodape(BandReport &rel) { RelatorioBlocos::rodape(rel); }

// Valor prints right-aligned with two decimals, Data as a date, Inteiro as a whole number; Texto
// as it comes.
enum class Tipo { Texto, Valor, Data, Inteiro };

struct Coluna
{
    // The caption may be empty where only a value is placed and no caption band is passed.
    const char *caption, *field;
    double x, width;
    Tipo tipo;
};

// A line of values on a band, and optionally their captions on another.
void linha(ReportBand &band, const char *dataset, const QList<Coluna> &colunas, double y = 0, ReportBand *cabecalho = nullptr,
           double yCab = 0)
{
    for (const Coluna &c : colunas) {
        // Captions are drawn only when a band is given for them; a Valor caption is right-aligned
        // like its value.
        if (cabecalho)
            texto(*cabecalho, QStringLiteral("Cab_") + QLatin1String(c.field), {c.x, yCab, c.width, 5},
                  QString::fromUtf8(c.caption), 8, true, Navy)->align = c.tipo == Tipo::Valor ? int(Qt::AlignRight) : int(Qt::AlignLeft);
        // Each value is named Val_ plus its field and reads the field from the named dataset.
        TextObject *v = texto(band, QStringLiteral("Val_") + QLatin1String(c.field), {c.x, y, c.width, 5}, campo(dataset, c.field));
        switch (c.tipo) {
        case Tipo::Valor:
            v->format = ReportFormat::number(2);
            v->align = Qt::AlignRight;
            break;
        case Tipo::Data: v->format = ReportFormat::date(); break;
        case Tipo::Inteiro: v->format = ReportFormat::integer(); break;
        case Tipo::Texto: break;
        }
    }
}

// Shared by the short title list and the titles-with-installments report, so their columns line
// up.
const QList<Coluna> ColunasTitulo = {
    {"Código", "CDCONTA", 0, 14, Tipo::Texto},         {"Título", "IDENTTITULO", 15, 58, Tipo::Texto},
    {"Status", "STS_TITULO", 74, 20, Tipo::Texto},     {"Vlr. a Pagar", "VL_PAGAR", 95, 24, Tipo::Valor},
    {"Geração", "DT_GERACAO", 122, 20, Tipo::Data},    {"Vencime.", "DT_VENC", 143, 20, Tipo::Data},
    {"Valor Pago", "VALOR_PAGO", 164, 26, Tipo::Valor}};

// A one-line-per-row list: the title, the captions on the page header over its gradient, the values on the
// master band, the page numbers.
void listaSintetica(BandReport &rel, const QString &text, const QList<Coluna> &colunas)
{
    titulo(rel, text);
    ReportBand &cab = rel.pageHeader();
    cab.height = 7;
    // The captions sit on a 7 mm page header over a 1.2 mm gradient line at 5.5 mm.
    cab.addGradient(QStringLiteral("Gradiente"), {0, 5.5, rel.page.contentWidth(), 1.2}, QColor(0, 0, 255), QColor(135, 206, 250));
    ReportBand &m = rel.master();
    m.dataset = QStringLiteral("Db_Master");
    m.height = 5;
    linha(m, "Db_Master", colunas, 0, &cab, 0);
    rodape(rel);
}

// "Título pertencente ao Culto 000012" for the first link column set, a blank for none.
QString movimento()
{
    // The order sets precedence: the first link column that is not blank supplies the text, so a
    // title with both a service and a campaign shows the service.
    static const struct { const char *coluna, *texto; } vinculos[] = {
        {"CDCULTO", "Título pertencente ao Culto "},           {"CDCAMPANHA", "Título pertencente a Campanha "},
        {"CDENCCASAL", "Título pertencente ao Enc. Casal "},   {"CDENCJOVEM", "Título pertencente ao Enc. Jovem "},
        {"CDENCEVANG", "Título pertencente ao Enc. Evangelismo "}, {"CDVIGILIA", "Título pertencente a Vigilia "},
        {"CDRETIRO", "Título pertencente ao Retiro "},         {"CDACAMP", "Título pertencente ao Acampamento "},
        {"CDEVANGELISMO", "Título pertencente ao Evangelismo "}, {"CDVISITA", "Título pertencente a Visita "},
        {"CDMISSAOSOC", "Título pertencente a Missão Social "}};
    QString sql = QStringLiteral("CASE");
    // COALESCE and TRIM treat null and all-space codes alike as blank, and the code is appended
    // after the text.
    for (const auto &v : vinculos)
        sql += QStringLiteral(" WHEN COALESCE(TRIM(%1), '') <> '' THEN '%2' || %1").arg(QLatin1String(v.coluna), QString::fromUtf8(v.texto));
    // A title with no link gets a single space.
    return sql + QStringLiteral(" ELSE ' ' END");
}

} // namespace

// The link text comes back as MOVIMENTO, a VARCHAR(60), for the full report's movement line; rows
// are ordered by due date, latest first.
const QString TDtm_Titulos::SqlRelTitulo = QStringLiteral(
    "SELECT CDCONTA, IDENTTITULO, DESCRICAO, TPTITULO, IPTITULO, STS_TITULO, FREQTITULO, TPDESPESA, TP_PGTO, QUITADO, "
    "PARCELADO, NM_PARCELAS, VL_ORIGINAL, VL_DESCONTO, VL_ABATIMENTO, VL_JUROS, VL_PAGAR, VALOR_PAGO, DT_GERACAO, "
    "DT_VENC, DT_PAGTO, DT_DEPOSITO, DT_CAIXA, DT_BAIXA, OBS_PGTO, OBS_GERAL, CAST(%1 AS VARCHAR(60)) AS MOVIMENTO "
    "FROM CTSPAG ORDER BY DT_VENC DESC").arg(movimento());

TDtm_Titulos::TDtm_Titulos(Connection *church)
    : Qry_RelTituloSint(church), Qry_RelParcSint(church), Qry_RelTitulo(church), Qry_GrafTitulo(church),
      Qry_GrafTitDados(church)
{
    // Only builds layouts; no dataset is bound until an Imprimir function does it.
    montaTituloSint();
    montaTitParcSint();
    montaParcSint();
    montaTitulo();
    montaGrafTitulo();
    montaGrafTitDados();
}

TDtm_Titulos::~TDtm_Titulos() = default;

void TDtm_Titulos::montaTituloSint()
{
    listaSintetica(Rel_TituloSint, QStringLiteral("Relatório de Títulos Sintético"), ColunasTitulo);
}

void TDtm_Titulos::montaTitParcSint()
{
    BandReport &rel = Rel_TitParcSint;
    titulo(rel, QStringLiteral("Relatório de Títulos/Parcelas Sintético"));
    const double w = rel.page.contentWidth();
    ReportBand &m = rel.master();
    m.name = QStringLiteral("Titulos");
    m.dataset = QStringLiteral("Db_Master");
    m.height = 12;
    // A title with no installments still prints its band.
    m.printIfDetailEmpty = true;
    // A pale bar from 0.5 to 5.5 mm sits behind the captions at the top of each title band.
    m.addGradient(QStringLiteral("Faixa"), {0, 0.5, w, 5}, QColor(220, 230, 250), QColor(245, 248, 255));
    // The master band carries its own captions at y 0.5 and the values at y 6 under them, repeated
    // for every title.
    linha(m, "Db_Master", ColunasTitulo, 6, &m, 0.5);
    ReportBand &d = rel.detail();
    d.name = QStringLiteral("Parcelas");
    d.dataset = QStringLiteral("Db_Detail");
    // Installments follow their title through CDCONTA in both datasets.
    d.masterField = d.detailField = QStringLiteral("CDCONTA");
    d.height = 10;
    const struct { const char *rotulo, *field; double x, rw, vw; Tipo tipo; } parcela[] = {
        {"Parcela:", "IDENTPARC", 4, 13, 38, Tipo::Texto},  {"Nº:", "NM_PARCELA", 56, 5, 6, Tipo::Inteiro},
        {"Status:", "STS_PARC", 68, 10, 16, Tipo::Texto},   {"Geração:", "DT_GERACAO", 95, 12, 16, Tipo::Data},
        {"Vencimento:", "DT_VENC", 123, 15, 16, Tipo::Data}, {"Vlr. Parcela:", "VL_PARCELA", 155, 17, 18, Tipo::Valor}};
    for (const auto &p : parcela) {
        texto(d, QStringLiteral("Rot_") + QLatin1String(p.field), {p.x, 0, p.rw, 5}, QString::fromUtf8(p.rotulo), 7, true, Maroon);
        // Each value starts where its caption ends: "Parcela:" runs from 4 to 17 mm and its value
        // from 17 to 55 mm.
        linha(d, "Db_Detail", {{"", p.field, p.x + p.rw, p.vw, p.tipo}});
    }
    texto(d, QStringLiteral("Rot_VALOR_PAGO"), {155, 5, 17, 5}, QStringLiteral("Vlr. Pago:"), 7, true, Maroon);
    // A second line at y 5 puts the paid value under the installment value, at 172 = 155 + 17.
    linha(d, "Db_Detail", {{"", "VALOR_PAGO", 172, 18, Tipo::Valor}}, 5);
    rodape(rel);
}

void TDtm_Titulos::montaParcSint()
{
    listaSintetica(Rel_ParcSint, QStringLiteral("Relatório de Parcelas Sintético"),
                   {{"Título", "CDCONTA", 0, 14, Tipo::Texto},      {"Parcela", "IDENTPARC", 15, 60, Tipo::Texto},
                    {"Parc. Nº", "NM_PARCELA", 76, 14, Tipo::Inteiro}, {"Vlr. a Pagar", "VL_PAGAR", 91, 24, Tipo::Valor},
                    {"Status", "STS_PARC", 118, 22, Tipo::Texto},   {"Vencime.", "DT_VENC", 141, 22, Tipo::Data},
                    {"Valor Pago", "VALOR_PAGO", 164, 26, Tipo::Valor}});
}

void TDtm_Titulos::montaTitulo()
{
    BandReport &rel = Rel_Titulo;
    titulo(rel, QStringLiteral("Relatório de Títulos a Pagar"));
    const double w = rel.page.contentWidth();
    ReportBand &m = rel.master();
    m.dataset = QStringLiteral("Db_Master");
    m.height = 64;
    // The 64 mm band is not split across pages.
    m.keepTogether = true;
    BoxObject *quadro = m.addBox(QStringLiteral("Quadro"), {0, 1, w, 62});
    quadro->frame = FrameAll;
    quadro->frameColor = Navy;
    // The frame stretches with the band when the memos grow, and stays at its top when objects
    // above it grow.
    quadro->stretchToBand = true;
    quadro->shiftWhenAboveGrows = false;
    texto(m, QStringLiteral("Rot_Titulo"), {2, 2, 14, 5}, QStringLiteral("Título:"), 9, true, Navy);
    texto(m, QStringLiteral("Val_Titulo"), {16, 2, w - 18, 5},
          campo("Db_Master", "CDCONTA") + QStringLiteral(" - ") + campo("Db_Master", "IDENTTITULO"), 9, true);
    // Three lines of boxes, each a caption above its value.
    const struct { const char *caption, *field; Tipo tipo; } linhas[3][6] = {
        {{"Status", "STS_TITULO", Tipo::Texto}, {"Vlr. Original", "VL_ORIGINAL", Tipo::Valor},
         {"Vlr. a Pagar", "VL_PAGAR", Tipo::Valor}, {"Geração", "DT_GERACAO", Tipo::Data},
         {"Vencimento", "DT_VENC", Tipo::Data}, {"Valor Pago", "VALOR_PAGO", Tipo::Valor}},
        {{"Tipo do Título", "TPTITULO", Tipo::Texto}, {"Importância", "IPTITULO", Tipo::Texto},
         {"Frequência", "FREQTITULO", Tipo::Texto}, {"Tipo de Pagamento", "TP_PGTO", Tipo::Texto}, {nullptr, nullptr, Tipo::Texto},
         {nullptr, nullptr, Tipo::Texto}},
        {{"Tipo de Despesa", "TPDESPESA", Tipo::Texto}, {"Quitado", "QUITADO", Tipo::Texto},
         {"Parcelado", "PARCELADO", Tipo::Texto}, {"Nº Parcelas", "NM_PARCELAS", Tipo::Inteiro},
         {"Dt. Pagamento", "DT_PAGTO", Tipo::Data}, {nullptr, nullptr, Tipo::Texto}}};
    for (int l = 0; l < 3; ++l) {
        int n = 0;
        // A row's length is its entries up to the first null caption: 6, 4 and 5.
        while (n < 6 && linhas[l][n].caption)
            ++n;
        // The boxes share the width minus 2 mm margins and 1.5 mm gaps; for a 190 mm content
        // width, 4 boxes get (190 - 4 - 4.5) / 4 = 45.375 mm each.
        const double bw = (w - 4 - (n - 1) * 1.5) / n;
        for (int k = 0; k < n; ++k) {
            const auto &c = linhas[l][k];
            // The rows start at 8, 19 and 30 mm, each box 10 mm tall with 1 mm between rows.
            const QRectF r(2 + k * (bw + 1.5), 8 + l * 11, bw, 10);
            BoxObject *b = m.addBox(QStringLiteral("Cx_") + QLatin1String(c.field), r);
            b->frame = FrameAll;
            b->frameColor = QColor(160, 170, 200);
            texto(m, QStringLiteral("Rot_") + QLatin1String(c.field), {r.x() + 0.5, r.y() + 0.3, r.width() - 1, 4},
                  QString::fromUtf8(c.caption), 6.5, false, Navy);
            // Caption at the box's top, value 4.5 mm lower, both inset 0.5 mm.
            linha(m, "Db_Master", {{"", c.field, r.x() + 0.5, r.width() - 1, c.tipo}}, r.y() + 4.5);
        }
    }
    // The description starts at 42 mm, under the third row of boxes, which ends at 40 mm.
    texto(m, QStringLiteral("Rot_Descricao"), {2, 42, 60, 4}, QStringLiteral("Descrição do Título:"), 8, true, Navy);
    TextObject *desc = texto(m, QStringLiteral("Val_DESCRICAO"), {2, 46, w - 4, 5}, campo("Db_Master", "DESCRICAO"));
    desc->canGrow = desc->wordWrap = true;
    // The movement text wraps within its 4 mm line but does not grow.
    TextObject *mov = texto(m, QStringLiteral("Val_MOVIMENTO"), {2, 51.5, w - 4, 4}, campo("Db_Master", "MOVIMENTO"), 8, true, Maroon);
    mov->wordWrap = true;
    texto(m, QStringLiteral("Rot_Observacao"), {2, 56, 30, 4}, QStringLiteral("Observação"), 8, true, Navy);
    TextObject *obs = texto(m, QStringLiteral("Val_OBS_GERAL"), {2, 60, w - 4, 3}, campo("Db_Master", "OBS_GERAL"), 7);
    // The observation grows, and the band and its frame grow with it.
    obs->canGrow = obs->wordWrap = true;
    rodape(rel);
}

void TDtm_Titulos::montaGrafTitulo()
{
    BandReport &rel = Rel_GrafTitulo;
    titulo(rel, QStringLiteral("Titulo do Ano"), QStringLiteral("Memo2"));
    ReportBand &t = rel.reportTitle();
    // 15 mm for the title, then 235 mm of chart, plus 5 mm more.
    t.height = 15 + 240;
    ChartObject *c = t.addChart(QStringLiteral("Grafico"), {0, 15, rel.page.contentWidth(), 235}, ChartObject::Kind::Pie);
    c->dataset = QStringLiteral("Db_Master");
    c->labelField = QStringLiteral("MESEX");
    c->valueFields = {QStringLiteral("VALOR")};
    c->legendTitle = QStringLiteral("Títulos");
    rodape(rel);
}

void TDtm_Titulos::montaGrafTitDados()
{
    BandReport &rel = Rel_GrafTitDados;
    titulo(rel, QStringLiteral("Grafico"), QStringLiteral("Memo6"));
    const double w = rel.page.contentWidth();
    ReportGroup &g = rel.addGroup(QStringLiteral("MESEX"));
    g.drillDown = true; // each month folded until the user opens it in the preview
    g.header.height = 13;
    // The month's bar and the column captions under it repeat on each new page.
    g.header.reprintOnNewPage = true;
    TextObject *mes = texto(g.header, QStringLiteral("Mes"), {0, 1, w, 6}, campo("Db_Master", "MESEX"), 11, true, Qt::white);
    mes->fill = Maroon;
    ReportBand &m = rel.master();
    m.name = QStringLiteral("Band6");
    m.dataset = QStringLiteral("Db_Master");
    m.height = 5;
    linha(m, "Db_Master",
          {{"Código", "CDCONTA", 0, 20, Tipo::Texto}, {"Título", "IDENTTITULO", 21, 100, Tipo::Texto},
           {"Valor Original", "VL_ORIGINAL", 122, 35, Tipo::Valor}, {"Dt. Geração", "DT_GERACAO", 160, 30, Tipo::Data}},
          0, &g.header, 8);
    g.footer.height = 7;
    // COUNT(Band6) counts the month's rows on the master band named Band6.
    texto(g.footer, QStringLiteral("TotalTitulos"), {0, 1, 80, 5}, QStringLiteral("Total de Títulos: [COUNT(Band6)]"), 9, true, Qt::red);
    TextObject *valor = texto(g.footer, QStringLiteral("ValorTotal"), {100, 1, 90, 5},
                              QStringLiteral("Valor Total [SUM(Db_Master.\"VL_ORIGINAL\")]"), 9, true, Qt::red);
    valor->align = Qt::AlignRight;
    // The month's total of VL_ORIGINAL, with two decimals.
    valor->format = ReportFormat::number(2);
    rodape(rel);
}

void ImprimirRelTitulos(QWidget *parent)
{
    const ScreenLogin &login = RecordScreen::login();
    TFrm_Relatorios preview(login, parent);
    TDtm_Titulos modulo(login.Conexao ? login.Conexao->Conexao : nullptr);
    modulo.Qry_RelTitulo.close();
    // The text is cleared before the full query is set, and the query is closed again once the
    // preview returns.
    modulo.Qry_RelTitulo.clearSql();
    modulo.Qry_RelTitulo.setSql(TDtm_Titulos::SqlRelTitulo);
    modulo.Qry_RelTitulo.open();
    modulo.Rel_Titulo.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_RelTitulo);
    preview.ShowReport(modulo.Rel_Titulo);
    modulo.Qry_RelTitulo.close();
}

void ImprimirTitulos(QWidget *parent, Dataset *titulos, Dataset *parcelas)
{
    TFrm_Relatorios preview(RecordScreen::login(), parent);
    // The module takes its connection from the caller's titles dataset.
    TDtm_Titulos modulo(titulos->connection());
    // With installments given, the titles-with-installments report is shown; otherwise the short
    // title list.
    BandReport *rel = parcelas ? &modulo.Rel_TitParcSint : &modulo.Rel_TituloSint;
    modulo.Rel_TituloSint.setDataset(QStringLiteral("Db_Master"), titulos);
    rel->setDataset(QStringLiteral("Db_Master"), titulos);
    // Db_Detail is bound only when there are installments to show.
    if (parcelas)
        rel->setDataset(QStringLiteral("Db_Detail"), parcelas);
    preview.ShowReport(*rel);
}

void ImprimirParcelas(QWidget *parent, Dataset *parcelas)
{
    TFrm_Relatorios preview(RecordScreen::login(), parent);
    TDtm_Titulos modulo(parcelas->connection());
    // The short installment list reads the caller's installments as its master rows.
    modulo.Rel_ParcSint.setDataset(QStringLiteral("Db_Master"), parcelas);
    preview.ShowReport(modulo.Rel_ParcSint);
}
