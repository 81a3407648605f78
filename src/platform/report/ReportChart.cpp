/*
 * Draws a report's chart object as an image: the report data is walked once, collecting a label
 * and one number per value field for each row, then a ReportChartSpec is filled and handed to the
 * chart module, which is looked up when the chart is drawn and throws its error when missing.
 */
#include "platform/report/ReportChart.h"
#include "platform/Error.h"
#include "platform/db/Decimal.h"
#include "platform/report/ReportData.h"
#include "platform/ui/Charts.h"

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
    // Whole values print without decimals, e.g. 12.0000000001 gives 12; any other value is rounded
    // to the Decimal scale and printed with two places in the locale's format.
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
        // end() must follow begin() even when reading a row throws, so the catch closes the data
        // before rethrowing.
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

    ReportChartSpec spec;
    spec.kind = c.kind == ChartObject::Kind::Pie   ? ReportChartSpec::Kind::Pie
                : c.kind == ChartObject::Kind::Bar ? ReportChartSpec::Kind::Bar
                                                   : ReportChartSpec::Kind::Line;
    spec.title = c.title;
    spec.legendTitle = c.legendTitle;
    spec.labels = labels;
    for (int s = 0; s < c.valueFields.size(); ++s)
        spec.seriesNames.append(c.seriesNames.value(s, c.valueFields[s]));
    // Slice texts come only from the first series; with no value fields there are none.
    for (double v : values.value(0))
        spec.sliceTexts.append(numberText(v));
    spec.values = std::move(values);
    spec.showLabels = c.showLabels;
    spec.showLegend = c.showLegend;
    spec.sizeMm = sizeMm;
    QString error;
    ChartModule *charts = ChartModule::get(&error);
    if (!charts)
        throw Error(error);
    return charts->draw(spec);
}
