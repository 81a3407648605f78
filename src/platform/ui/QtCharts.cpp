// The chart module: Qt Charts behind ChartModule (see platform/os/LateModule.h for why it is apart).
#include "platform/ui/Charts.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

namespace {

// Wraps one QChartView. show() builds a fresh QChart from each spec and swaps it in, while
// setBarBrush and setSliceExploded change only the chart shown at that moment, so they have to be
// called after show().
class QtChartView : public ChartView
{
public:
    // The QChartView gets the given parent, so the parent widget owns it; widget() hands out that
    // same pointer.
    explicit QtChartView(QWidget *parent) : m_view(new QChartView(parent))
    {
        m_view->setObjectName(QStringLiteral("GRV_GRAFICO"));
        m_view->setRenderHint(QPainter::Antialiasing);
    }

    QWidget *widget() override { return m_view; }

    void show(const ChartSpec &spec) override
    {
        auto *chart = new QChart;
        chart->setTitle(spec.title);
        chart->legend()->hide();
        chart->setAnimationOptions(QChart::NoAnimation);
        // The callbacks are copied into locals and the lambdas capture them by value, so a slice
        // or bar still calls them after spec is gone; an empty callback is checked for on each
        // signal.
        const auto clicked = spec.clicked;
        const auto hovered = spec.hovered;
        // The chart is the connections' context: replaced, it takes them with it.
        if (spec.kind == ChartSpec::Kind::Pie) {
            auto *pie = new QPieSeries(chart);
            pie->setName(spec.seriesName);
            for (int i = 0; i < spec.labels.size(); ++i) {
                // QVector::value gives 0 for an index past the end, so a label with no matching
                // value becomes a slice of 0.
                QPieSlice *s = pie->append(spec.labels[i], spec.values.value(i));
                s->setLabelVisible(true);
                s->setLabelPosition(QPieSlice::LabelOutside);
                // i is captured by value, so each slice reports its own index to the callback.
                QObject::connect(s, &QPieSlice::clicked, chart, [clicked, i] {
                    if (clicked)
                        clicked(i);
                });
                QObject::connect(s, &QPieSlice::hovered, chart, [hovered, i](bool on) {
                    if (hovered)
                        hovered(i, on);
                });
            }
            // sliceLabels replace the texts given on append, but only for as many slices as both
            // lists have; the rest keep spec.labels.
            const auto slices = pie->slices();
            for (int i = 0; i < slices.size() && i < spec.sliceLabels.size(); ++i)
                slices[i]->setLabel(spec.sliceLabels[i]);
            chart->addSeries(pie);
        } else if (spec.kind == ChartSpec::Kind::Columns || spec.kind == ChartSpec::Kind::Bars) {
            auto *set = new QBarSet(spec.seriesName);
            for (double v : spec.values)
                *set << v;
            // Columns draw vertical bars and Bars horizontal ones, which is why the two axes swap
            // sides below.
            QAbstractBarSeries *series = spec.kind == ChartSpec::Kind::Columns
                                             ? static_cast<QAbstractBarSeries *>(new QBarSeries(chart))
                                             : new QHorizontalBarSeries(chart);
            series->append(set);
            series->setLabelsVisible(true);
            chart->addSeries(series);
            QObject::connect(set, &QBarSet::clicked, chart, [clicked](int i) {
                if (clicked)
                    clicked(i);
            });
            // QBarSet::hovered passes (status, index); the lambda reorders them to the callback's
            // (index, on).
            QObject::connect(set, &QBarSet::hovered, chart, [hovered](bool on, int i) {
                if (hovered)
                    hovered(i, on);
            });
            auto *categorias = new QBarCategoryAxis(chart);
            categorias->append(spec.labels);
            categorias->setTitleText(spec.categoryTitle);
            auto *valores = new QValueAxis(chart);
            valores->setLabelFormat(spec.valueFormat);
            const bool columns = spec.kind == ChartSpec::Kind::Columns;
            chart->addAxis(categorias, columns ? Qt::AlignBottom : Qt::AlignLeft);
            chart->addAxis(valores, columns ? Qt::AlignLeft : Qt::AlignBottom);
            series->attachAxis(categorias);
            series->attachAxis(valores);
        } else {
            auto *line = new QLineSeries(chart);
            line->setName(spec.seriesName);
            // Point i is placed at x = i, so the category axis puts it under label i.
            for (int i = 0; i < spec.values.size(); ++i)
                line->append(i, spec.values[i]);
            QAbstractSeries *series = line;
            // A click is turned into an index by rounding its x; for example, x 2.4 gives category
            // 2.
            auto atPoint = [clicked](const QPointF &p) {
                if (clicked)
                    clicked(qRound(p.x()));
            };
            if (spec.kind == ChartSpec::Kind::Area) {
                // An area over one point has no width: one category is filled across its whole width.
                if (spec.values.size() == 1)
                    line->replace({QPointF(-0.5, spec.values[0]), QPointF(0.5, spec.values[0])});
                // The line is the area's upper series and there is no lower series.
                auto *area = new QAreaSeries(line);
                area->setBrush(spec.areaBrush);
                series = area;
                QObject::connect(area, &QAreaSeries::clicked, chart, atPoint);
            } else {
                line->setPointsVisible(true);
                QObject::connect(line, &QLineSeries::clicked, chart, atPoint);
            }
            chart->addSeries(series);
            auto *categorias = new QBarCategoryAxis(chart);
            categorias->append(spec.labels);
            categorias->setTitleText(spec.categoryTitle);
            auto *valores = new QValueAxis(chart);
            valores->setLabelFormat(spec.valueFormat);
            chart->addAxis(categorias, Qt::AlignBottom);
            chart->addAxis(valores, Qt::AlignLeft);
            series->attachAxis(categorias);
            series->attachAxis(valores);
            if (spec.kind == ChartSpec::Kind::Area) {
                // The area is filled from zero: the value axis reaches it, and keeps a height when every value is
                // the same (one month).
                double low = 0, high = 0;
                for (double v : spec.values) {
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
                valores->setRange(low, high > low ? high : low + 1);
            }
        }
        // setChart releases the previous chart without deleting it. Deleting it here also removes
        // its series and the connections that used it as context.
        QChart *old = m_view->chart();
        m_view->setChart(chart);
        delete old;
    }

    void setBarBrush(const QBrush &brush) override
    {
        for (QAbstractSeries *s : m_view->chart()->series())
            if (auto *bars = qobject_cast<QAbstractBarSeries *>(s))
                for (QBarSet *set : bars->barSets())
                    set->setBrush(brush);
    }

    // A slice index outside the pie is ignored, as are charts without a pie series.
    void setSliceExploded(int slice, bool exploded) override
    {
        for (QAbstractSeries *s : m_view->chart()->series())
            if (auto *pie = qobject_cast<QPieSeries *>(s))
                if (slice >= 0 && slice < pie->count())
                    pie->slices().at(slice)->setExploded(exploded);
    }

private:
    QChartView *m_view;
};

// Renders a chart off screen into an image whose size comes from millimetres. A chart rendered
// this way has no parent widget and does not wait for events.
QImage drawReportChart(const ReportChartSpec &c)
{
    // Qt Charts lays out in screen pixels; draw at 96 dpi scaled up three times for print sharpness.
    constexpr double pxPerMm = 96.0 / 25.4;
    constexpr qreal ratio = 3;
    // For example, a 100 mm wide chart is about 377.95 logical pixels wide, and the image is about
    // 1134 pixels wide.
    const QSizeF logical(c.sizeMm.width() * pxPerMm, c.sizeMm.height() * pxPerMm);

    // The scene lives on the stack and owns the chart once the chart is added, so both are
    // destroyed when the function returns.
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
    const QStringList &labels = c.labels;
    const QVector<QVector<double>> &values = c.values;

    if (c.kind == ReportChartSpec::Kind::Pie) {
        auto *series = new QPieSeries;
        // A pie shows only the first series; if there is none, it has no slices.
        const QVector<double> v = values.value(0);
        for (int i = 0; i < v.size(); ++i) {
            QPieSlice *slice = series->append(labels.value(i), v[i]);
            slice->setLabelFont(textFont);
            if (c.showLabels) {
                slice->setLabel(labels.value(i) + QStringLiteral(": ") + c.sliceTexts.value(i));
                // Slices of value 0 get no visible label, so labels do not pile up at a zero-width
                // angle.
                slice->setLabelVisible(v[i] != 0);
            }
        }
        series->setPieSize(0.65);
        chart->addSeries(series);
        const auto slices = series->slices();
        // Colours are read after addSeries, once the chart's theme has given each slice its
        // colour, so the drawn legend matches the slices.
        for (int i = 0; i < slices.size(); ++i)
            legend.append({labels.value(i), slices[i]->color()});
    } else {
        auto *axisX = new QBarCategoryAxis;
        axisX->append(labels);
        auto *axisY = new QValueAxis;
        // top is the largest value over all series and never below 0. With 10% headroom, a top of
        // 200 gives an axis of 0..220; if no value is positive, the axis runs 0..1.
        double top = 0;
        for (const auto &series : values)
            for (double v : series)
                top = std::max(top, v);
        axisY->setRange(0, top > 0 ? top * 1.1 : 1);
        // The value axis labels show whole numbers.
        axisY->setLabelFormat(QStringLiteral("%.0f"));
        axisX->setLabelsFont(textFont);
        axisY->setLabelsFont(textFont);
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        if (c.kind == ReportChartSpec::Kind::Bar) {
            auto *series = new QBarSeries;
            for (int s = 0; s < values.size(); ++s) {
                auto *set = new QBarSet(c.seriesNames.value(s));
                for (double v : values[s])
                    set->append(v);
                series->append(set);
            }
            series->setLabelsVisible(c.showLabels);
            series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            chart->addSeries(series);
            // As with the pie, the bar colours are read after addSeries so the legend can match
            // them.
            for (QBarSet *set : series->barSets())
                legend.append({set->label(), set->color()});
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        } else {
            // Each series becomes its own line on the shared axes and gets its own legend entry.
            for (int s = 0; s < values.size(); ++s) {
                auto *series = new QLineSeries;
                series->setName(c.seriesNames.value(s));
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
    // The legend is as wide as the widest of its title and its entries (square, 6 gap, text), plus
    // Pad on both sides, and at most a third of the width. For example, with a width of 300 and a
    // widest entry of 140, 156 is capped to 100.
    if (c.showLegend && !legend.isEmpty()) {
        legendWidth = titleMetrics.horizontalAdvance(c.legendTitle);
        for (const Entry &e : legend)
            legendWidth = std::max(legendWidth, Square + 6 + textMetrics.horizontalAdvance(e.label));
        legendWidth = std::min(legendWidth + 2 * Pad, logical.width() / 3);
    }
    // The chart gets only the width left of the legend. Activating the layout applies that
    // geometry at once, before the scene is rendered.
    chart->setGeometry(QRectF(0, 0, logical.width() - legendWidth, logical.height()));
    if (chart->layout())
        chart->layout()->activate();

    // The image holds ratio times the logical size in pixels, and its device pixel ratio lets the
    // painter keep working in logical units.
    QImage image((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF plot(0, 0, logical.width() - legendWidth, logical.height());
    // Only the plot part of the scene is drawn, and at the same coordinates, which leaves the
    // legend strip white for the painter.
    scene.render(&painter, plot, plot);
    if (legendWidth > 0) {
        const bool titled = !c.legendTitle.trimmed().isEmpty();
        // The legend block is centred vertically, but never closer than Pad to the top. For
        // example, a title plus 3 entries is 22 + 54 = 76 high, which starts at y 62 in a height
        // of 200.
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

// Hands out the interactive view and the report drawing behind the ChartModule interface.
class QtChartModule : public ChartModule
{
public:
    std::unique_ptr<ChartView> view(QWidget *parent) override { return std::make_unique<QtChartView>(parent); }
    QImage draw(const ReportChartSpec &spec) override { return drawReportChart(spec); }
};

} // namespace

// extern "C" keeps this name unmangled so the module can be found by it. The static module is
// built on the first call, and every call returns that same instance.
extern "C" Q_DECL_EXPORT ChartModule *zambrelinora_graficos()
{
    static QtChartModule module;
    return &module;
}
