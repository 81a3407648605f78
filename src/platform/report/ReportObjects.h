#pragma once
// The objects a report band holds: texts with data fields, pictures, lines, boxes, gradients and charts.
// Positions are millimetres inside the band.
#include "platform/report/ReportDocument.h"

#include <QColor>
#include <QImage>
#include <functional>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

// How the values of a text's data fields are written.
struct ReportFormat
{
    enum class Kind { Default, Date, DateTime, Currency, Number, Integer };
    Kind kind = Kind::Default;
    QString pattern; // Qt date pattern for Date and DateTime
    int places = 2;  // Number

    static ReportFormat date(const QString &pattern = QStringLiteral("dd/MM/yyyy")) { return {Kind::Date, pattern, 0}; }
    static ReportFormat dateTime(const QString &pattern = QStringLiteral("dd/MM/yyyy hh:mm")) { return {Kind::DateTime, pattern, 0}; }
    static ReportFormat currency() { return {Kind::Currency, {}, 2}; }
    static ReportFormat number(int places = 2) { return {Kind::Number, {}, places}; }
    static ReportFormat integer() { return {Kind::Integer, {}, 0}; }

    // `shown` is the text the data source would show; used when the format does not apply to the value.
    QString apply(const QVariant &value, const QString &shown) const;
};

class ReportObject
{
public:
    enum class Type { Text, Picture, Line, Box, Gradient, Chart };
    virtual ~ReportObject() = default;
    virtual Type type() const = 0;

    QString name;
    QRectF rect;
    bool visible = true;
    // Grows with its content (texts: to the text's height; the band grows with it).
    bool canGrow = false;
    // Reaches down to the bottom of the band once the band's height is known (boxes that grow to the
    // longest text beside them, vertical rules).
    bool stretchToBand = false;
    // Moves down when an object above it (overlapping horizontally) grows.
    bool shiftWhenAboveGrows = true;
    QColor fill; // invalid: transparent
    int frame = FrameNone;
    QColor frameColor = Qt::black;
    double frameWidth = 0.2; // mm
};

// Text with data fields: [Db_Master."FSMEMBRO"], [Page#], [TotalPages#], [Date], [Time], [Line#],
// [COUNT] (rows of the group or report) and [SUM(Db_Master."VL_DIZIMO")] in group footers and the summary.
class TextObject : public ReportObject
{
public:
    Type type() const override { return Type::Text; }
    QString text;
    ReportFont font;
    QColor color = Qt::black;
    int align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    ReportFormat format;
};

class PictureObject : public ReportObject
{
public:
    Type type() const override { return Type::Picture; }
    QImage image;          // a fixed picture (background artwork, logos)
    QString dataset, field; // or a picture field of a dataset's current row (photos, logos of a row)
    // Or, with `read`, a picture read only when its page is drawn: `read` gets the value of the row's
    // `keyField` and returns the picture's bytes (empty: none). Every member's card then holds no picture.
    QString keyField;
    std::function<QByteArray(const QVariant &key)> read;
    bool keepAspect = true;
};

// A line from the rect's top-left to its bottom-right corner (zero height: horizontal; zero width: vertical).
class LineObject : public ReportObject
{
public:
    Type type() const override { return Type::Line; }
    QColor color = Qt::black;
    double width = 0.2; // mm
};

class BoxObject : public ReportObject
{
public:
    Type type() const override { return Type::Box; }
};

class GradientObject : public ReportObject
{
public:
    Type type() const override { return Type::Gradient; }
    QColor begin = QColor(0, 0, 255), end = QColor(135, 206, 235);
    bool vertical = false;
};

// A chart drawn from every row of a dataset, placed on the page as a picture.
class ChartObject : public ReportObject
{
public:
    enum class Kind { Pie, Bar, Line };
    Type type() const override { return Type::Chart; }
    Kind kind = Kind::Pie;
    QString dataset;
    QString labelField;          // slice or category label
    QStringList valueFields;     // one series per field
    QStringList seriesNames;     // legend names of the series (bar and line charts)
    QString title;
    QString legendTitle;
    bool showLegend = true;
    bool showLabels = true;      // values on the slices or bars
};
