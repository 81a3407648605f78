/*
 * Builds band reports from column descriptions and shows them in the preview. The helpers in the
 * anonymous namespace place one heading or one bound value per column. lista puts the headings in
 * the page header and the values in the master band. mestreDetalhe puts both in the master band,
 * followed by a detail band linked on one key field. Both builders only lay out bands that refer
 * to Db_Master and Db_Detail; mostrar binds datasets under those names and opens the preview.
 */
#include "ministries/RelatorioSintetico.h"
#include "core/RecordScreen.h"
#include "core/RelatorioBlocos.h"
#include "core/Unt_Relatorios.h"
#include "platform/report/BandReport.h"

namespace RelatorioSintetico {

namespace {

const QColor Roxo{128, 0, 128};

// An explicit alignment wins. Otherwise Data and DataPadrao columns align right and all others
// left, always vertically centred; for example, a Formato::Data column with alinhamento 0 gets
// AlignRight | AlignVCenter.
int alinhamento(const Coluna &c)
{
    if (c.alinhamento)
        return c.alinhamento | Qt::AlignVCenter;
    return (c.formato == Formato::Data || c.formato == Formato::DataPadrao ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Adds a 5 mm high text object named Val_ plus the field, bound to that field. Only Data and
// Inteiro get a display format, so DataPadrao keeps the field's own text while still aligning
// right.
TextObject *valor(ReportBand &band, const char *dataset, const Coluna &c, double x, double y, double largura)
{
    TextObject *t = RelatorioBlocos::texto(band, QStringLiteral("Val_") + QLatin1String(c.campo), {x, y, largura, 5},
                                           RelatorioBlocos::campo(dataset, c.campo));
    t->align = alinhamento(c);
    if (c.formato == Formato::Data)
        t->format = ReportFormat::date();
    else if (c.formato == Formato::Inteiro)
        t->format = ReportFormat::integer();
    return t;
}

// One bold size-9 label per column, named Rot_ plus the field, at the column's x and width on row
// y and aligned like its values.
void cabecalhos(ReportBand &band, const QList<Coluna> &colunas, double y)
{
    for (const Coluna &c : colunas) {
        TextObject *t = RelatorioBlocos::texto(band, QStringLiteral("Rot_") + QLatin1String(c.campo), {c.x, y, c.largura, 5},
                                               QString::fromUtf8(c.rotulo), 9, true);
        t->align = alinhamento(c);
    }
}

} // namespace

void lista(BandReport &rel, const QString &titulo, const QList<Coluna> &colunas)
{
    const double w = rel.page.contentWidth();
    RelatorioBlocos::titulo(rel, QStringLiteral("Titulo"), titulo);
    ReportBand &cabecalho = rel.pageHeader();
    cabecalho.height = 8;
    // The bar spans the whole content width across the top 6 mm of the 8 mm header, and the
    // headings sit 0.5 mm down on it.
    cabecalho.addGradient(QStringLiteral("Barra"), {0, 0, w, 6}, QColor(0, 0, 255), QColor(135, 206, 235));
    cabecalhos(cabecalho, colunas, 0.5);
    ReportBand &m = rel.master();
    m.dataset = QStringLiteral("Db_Master");
    m.height = 6;
    for (const Coluna &c : colunas)
        valor(m, "Db_Master", c, c.x, 0.5, c.largura);
    RelatorioBlocos::rodape(rel);
}

void mestreDetalhe(BandReport &rel, const QString &titulo, const QList<Coluna> &mestre, const QList<Coluna> &detalhe,
                   const QString &chave)
{
    const double w = rel.page.contentWidth();
    RelatorioBlocos::titulo(rel, QStringLiteral("Titulo"), titulo);
    ReportBand &m = rel.master();
    m.dataset = QStringLiteral("Db_Master");
    // 14 mm holds the bar from 1 to 7 mm, the headings at 1.5 mm and the values from 8 to 13 mm.
    m.height = 14;
    m.keepTogether = true;
    m.printIfDetailEmpty = false;
    m.addGradient(QStringLiteral("Barra"), {0, 1, w, 6}, QColor(0, 0, 255), QColor(135, 206, 235));
    cabecalhos(m, mestre, 1.5);
    for (const Coluna &c : mestre)
        valor(m, "Db_Master", c, c.x, 8, c.largura);

    ReportBand &d = rel.detail();
    d.dataset = QStringLiteral("Db_Detail");
    // Master and detail are linked on the same field name, chave, on both sides.
    d.masterField = chave;
    d.detailField = chave;
    d.height = 6;
    for (const Coluna &c : detalhe) {
        TextObject *r = RelatorioBlocos::texto(d, QStringLiteral("Rot_") + QLatin1String(c.campo), {c.x, 0.5, c.largura, 5},
                                               QString::fromUtf8(c.rotulo), 8, true, Roxo);
        r->font.underline = true;
        // A copy forced to the left, so each value starts right after its label whatever the
        // column asks for; its zero width is set by the loop below.
        Coluna v = c;
        v.alinhamento = Qt::AlignLeft;
        valor(d, "Db_Detail", v, c.x + c.largura, 0.5, 0);
    }
    // Each value runs up to the next label.
    for (int i = 0; i < detalhe.size(); ++i) {
        const double inicio = detalhe[i].x + detalhe[i].largura;
        // The last value runs to the content width, and the others stop 1 mm before the next
        // label. For example, labels at x 10 width 20 and at x 60 give the first value 30 to 59,
        // width 29.
        const double fim = i + 1 < detalhe.size() ? detalhe[i + 1].x - 1 : w;
        // Looked up by name because the pointer valor returned was not kept.
        if (auto *t = static_cast<TextObject *>(d.findObject(QStringLiteral("Val_") + QLatin1String(detalhe[i].campo))))
            t->rect = QRectF(inicio, 0.5, fim - inicio, 5);
    }
    RelatorioBlocos::rodape(rel);
}

void mostrar(RecordScreen &tela, BandReport &rel, Dataset *mestre, Dataset *detalhe)
{
    TFrm_Relatorios preview(RecordScreen::login(), &tela);
    rel.setDataset(QStringLiteral("Db_Master"), mestre);
    // Db_Detail is bound only when a detail dataset is given; lista reports pass none.
    if (detalhe)
        rel.setDataset(QStringLiteral("Db_Detail"), detalhe);
    preview.ShowReport(rel);
}

} // namespace RelatorioSintetico
