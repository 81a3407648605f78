#pragma once
// The pieces every report module builds its bands from, so that all printed reports share one look: field
// references, texts, the navy title band and the page-number footer.
#include "platform/report/BandReport.h"

#include <QColor>
#include <QRectF>
#include <QString>

namespace RelatorioBlocos {

inline const QColor Navy{0, 0, 128};
inline const QColor Maroon{128, 0, 0};

// The reference a text prints a field with: [Db_Master."CAMPO"].
QString campo(const char *dataset, const char *coluna);
TextObject *texto(ReportBand &band, const QString &name, const QRectF &rect, const QString &text, double points = 9,
                  bool bold = false, QColor color = Qt::black);
// The report's name in white on a navy band across the top of its first page.
TextObject *titulo(BandReport &rel, const QString &name, const QString &text, double points = 21);
// "N de M" at the right of every page's footer.
TextObject *rodape(BandReport &rel, const QString &name = QStringLiteral("Paginas"), double points = 9);

} // namespace RelatorioBlocos
