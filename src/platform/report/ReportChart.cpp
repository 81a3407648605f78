#include "platform/report/ReportChart.h"
#include "platform/Error.h"
#include "platform/db/Decimal.h"
#include "platform/report/ReportData.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <cmath>

namespace {

double number(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

QString numberText(double v)
{
    if (std::fabs(v - std::round(v)) < 1e-9)
        return QString::number(qint64(std::llround(v)));
    return Decimal::fromRaw(std::llround(v * Decimal::Scale)).toLocaleString(2);
}

} // namespace

QImage renderReportChart(const ChartObject &c, ReportData *data, const QSizeF &sizeMm)
{
    QStringList labels;
    QVector<QVector<double>> values(c.valueFields.size());
    if (data) {
        data->begin();
        try {
            for (data->first(); !data->eof(); data->next()) {
                labels.append(c.labelField.isEmpty() ? QString() : data->displayText(c.labelField));
                for (int s = 0; s < c.valueFields.size(); ++s)
                    values[s].append(number(data->value(c.valueFields[s])));
            }
        } catch (...) {
            data->end();
            throw;
        }
        data->end();
    }

    // Qt Charts lays out in screen pixels; draw at 96 dpi scaled up three times for print sharpness.
    constexpr double pxPerMm = 96.0 / 25.4;
    constexpr qreal ratio = 3;
    const QSizeF logical(sizeMm.width() * pxPerMm, sizeMm.height() * pxPerMm);

    QGraphicsScene scene;
    auto *chart = new QChart;
    scene.addItem(chart);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundVisible(false);
    chart->setTitle(c.title);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    const QFont textFont(QStringLiteral("Arial"), 9);
    // Qt Charts' legend has no title; the legend is drawn here, at the right, under its title.
    chart->legend()->setVisible(false);
    struct Entry { QString label; QColor colour; };
    QVector<Entry> legend;

    if (c.kind == ChartObject::Kind::Pie) {
        auto *series = new QPieSeries;
        const QVector<double> v = values.value(0);
        for (int i = 0; i < v.size(); ++i) {
            QPieSlice *slice = series->append(labels.value(i), v[i]);
            slice->setLabelFont(textFont);
            if (c.showLabels) {
                slice->setLabel(labels.value(i) + QStringLiteral(": ") + numberText(v[i]));
                slice->setLabelVisible(v[i] != 0);
            }
        }
        series->setPieSize(0.65);
        chart->addSeries(series);
        const auto slices = series->slices();
        for (int i = 0; i < slices.size(); ++i)
            legend.append({labels.value(i), slices[i]->color()});
    } else {
        auto *axisX = new QBarCategoryAxis;
        axisX->append(labels);
        auto *axisY = new QValueAxis;
        double top = 0;
        for (const auto &series : values)
            for (double v : series)
                top = std::max(top, v);
        axisY->setRange(0, top > 0 ? top * 1.1 : 1);
        axisY->setLabelFormat(QStringLiteral("%.0f"));
        axisX->setLabelsFont(textFont);
        axisY->setLabelsFont(textFont);
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        if (c.kind == ChartObject::Kind::Bar) {
            auto *series = new QBarSeries;
            for (int s = 0; s < values.size(); ++s) {
                auto *set = new QBarSet(c.seriesNames.value(s, c.valueFields[s]));
                for (double v : values[s])
                    set->append(v);
                series->append(set);
            }
            series->setLabelsVisible(c.showLabels);
            series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            chart->addSeries(series);
            for (QBarSet *set : series->barSets())
                legend.append({set->label(), set->color()});
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        } else {
            for (int s = 0; s < values.size(); ++s) {
                auto *series = new QLineSeries;
                series->setName(c.seriesNames.value(s, c.valueFields[s]));
                for (int i = 0; i < values[s].size(); ++i)
                    series->append(i, values[s][i]);
                series->setPointsVisible(true);
                series->setPointLabelsVisible(c.showLabels);
                series->setPointLabelsFormat(QStringLiteral("@yPoint"));
                chart->addSeries(series);
                series->attachAxis(axisX);
                series->attachAxis(axisY);
                legend.append({series->name(), series->color()});
            }
        }
    }

    QFont legendTitleFont = textFont;
    legendTitleFont.setBold(true);
    const QFontMetricsF textMetrics(textFont), titleMetrics(legendTitleFont);
    constexpr double Square = 10, Pad = 8, Line = 18;
    double legendWidth = 0;
    if (c.showLegend && !legend.isEmpty()) {
        legendWidth = titleMetrics.horizontalAdvance(c.legendTitle);
        for (const Entry &e : legend)
            legendWidth = std::max(legendWidth, Square + 6 + textMetrics.horizontalAdvance(e.label));
        legendWidth = std::min(legendWidth + 2 * Pad, logical.width() / 3);
    }
    chart->setGeometry(QRectF(0, 0, logical.width() - legendWidth, logical.height()));
    if (chart->layout())
        chart->layout()->activate();

    QImage image((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF plot(0, 0, logical.width() - legendWidth, logical.height());
    scene.render(&painter, plot, plot);
    if (legendWidth > 0) {
        const bool titled = !c.legendTitle.trimmed().isEmpty();
        const double height = (titled ? Line + 4 : 0) + legend.size() * Line;
        double y = std::max(Pad, (logical.height() - height) / 2);
        const double x = logical.width() - legendWidth + Pad;
        painter.setPen(Qt::black);
        if (titled) {
            painter.setFont(legendTitleFont);
            painter.drawText(QRectF(x, y, legendWidth - 2 * Pad, Line), Qt::AlignLeft | Qt::AlignVCenter, c.legendTitle.trimmed());
            y += Line + 4;
        }
        painter.setFont(textFont);
        for (const Entry &e : legend) {
            painter.fillRect(QRectF(x, y + (Line - Square) / 2, Square, Square), e.colour);
            painter.drawText(QRectF(x + Square + 6, y, legendWidth - 2 * Pad - Square - 6, Line), Qt::AlignLeft | Qt::AlignVCenter, e.label);
            y += Line;
        }
    }
    painter.end();
    return image;
}
