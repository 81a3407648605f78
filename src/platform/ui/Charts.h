#pragma once
// Charts (Qt Charts, in a module opened on first use: see platform/os/LateModule.h): the interactive chart of
// a screen and the chart picture of a report.
#include <QBrush>
#include <QImage>
#include <QSizeF>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QWidget;

// One series of values over named categories.
struct ChartSpec
{
    enum class Kind { Pie, Columns, Bars, Lines, Area };
    Kind kind = Kind::Pie;
    QString title;
    QString seriesName;
    QStringList labels;       // one per category
    QVector<double> values;   // one per category
    QStringList sliceLabels;  // pie: the text beside each slice
    QString categoryTitle;    // title of the category axis
    QString valueFormat;      // printf format of the value axis' labels
    QBrush areaBrush;
    std::function<void(int)> clicked;       // a category's slice, bar or point
    std::function<void(int, bool)> hovered; // a slice or bar under the mouse, or no longer
};

class ChartView
{
public:
    virtual ~ChartView() = default;
    // The view, a child of the parent given at creation.
    virtual QWidget *widget() = 0;
    // Replaces the chart shown.
    virtual void show(const ChartSpec &spec) = 0;
    virtual void setBarBrush(const QBrush &brush) = 0;
    virtual void setSliceExploded(int slice, bool exploded) = 0;
};

// A report's chart: every series over the same labels, drawn into a picture.
struct ReportChartSpec
{
    enum class Kind { Pie, Bar, Line };
    Kind kind = Kind::Pie;
    QString title;
    QString legendTitle;
    QStringList labels;
    QStringList seriesNames;
    QVector<QVector<double>> values; // per series, one per label
    QStringList sliceTexts;          // pie: the value text of each slice
    bool showLabels = true;
    bool showLegend = true;
    QSizeF sizeMm;
};

class ChartModule
{
public:
    virtual std::unique_ptr<ChartView> view(QWidget *parent) = 0;
    virtual QImage draw(const ReportChartSpec &spec) = 0;

    // The module, opened on first call; nullptr with a Portuguese `error` when it cannot be opened.
    static ChartModule *get(QString *error = nullptr);

protected:
    ~ChartModule() = default;
};
