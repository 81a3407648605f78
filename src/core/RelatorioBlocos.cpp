/*
 * Helpers that add formatted text objects to a BandReport's bands: a field reference string, a
 * text with font and colour, the title band and the page-number footer. Each helper returns the
 * object so the caller can adjust it further.
 */
#include "core/RelatorioBlocos.h"

namespace RelatorioBlocos {

QString campo(const char *dataset, const char *coluna)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(dataset), QLatin1String(coluna));
}

TextObject *texto(ReportBand &band, const QString &name, const QRectF &rect, const QString &text, double points, bool bold,
                  QColor color)
{
    TextObject *t = band.addText(name, rect, text);
    t->font.pointSize = points;
    t->font.bold = bold;
    t->color = color;
    return t;
}

TextObject *titulo(BandReport &rel, const QString &name, const QString &text, double points)
{
    rel.title = text;
    ReportBand &t = rel.reportTitle();
    t.height = 15;
    // The box is 12 tall inside a 15-tall band and spans the page's content width, so the centred
    // text sits across the whole page.
    TextObject *m = texto(t, name, {0, 0, rel.page.contentWidth(), 12}, text, points, true, Qt::white);
    m->fill = Navy;
    m->align = Qt::AlignCenter;
    return m;
}

TextObject *rodape(BandReport &rel, const QString &name, double points)
{
    const double w = rel.page.contentWidth();
    ReportBand &f = rel.pageFooter();
    f.height = 6;
    TextObject *p = texto(f, name, {w - 50, 1, 50, 5}, QStringLiteral("[Page#] de [TotalPages#]"), points);
    p->align = Qt::AlignRight | Qt::AlignVCenter;
    return p;
}

} // namespace RelatorioBlocos
