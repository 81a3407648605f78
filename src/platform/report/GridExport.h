#pragma once
// Writing what a grid shows to a file: PDF (through a band report), XLSX (libxlsxwriter, numbers and dates
// kept as such), XLS (Excel 2003 XML spreadsheet under the .xls name, which Excel and LibreOffice open),
// HTML and plain text. Only the rows the grid holds are written: a dataset's filter and a proxy's filter
// have already removed the others.
#include <QModelIndex>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class BandReport;
class Dataset;
class DatasetModel;
class QAbstractItemModel;
class QAbstractItemView;

class GridSource
{
public:
    GridSource() = default;
    // The view's model, with the columns the view shows, in the order and widths it shows them.
    explicit GridSource(QAbstractItemView *view);
    // Every column of the model, captions from its horizontal header.
    explicit GridSource(QAbstractItemModel *model);
    // A dataset's rows (those its filter leaves); fields and captions as the grid builder gives them, every
    // field with its name when empty.
    GridSource(Dataset *dataset, const QStringList &fields = {}, const QStringList &captions = {});

    bool isNull() const { return !m_model; }
    QAbstractItemModel *model() const { return m_model; }

    struct Column
    {
        int section;    // model column
        QString caption;
        int widthPx;    // as shown, or estimated from the texts
    };
    QVector<Column> columns() const;
    // Every row, each tree level expanded; rows the model had not fetched yet are fetched first.
    QVector<QModelIndex> rows() const;

private:
    QPointer<QAbstractItemModel> m_model;
    QPointer<QAbstractItemView> m_view;
    std::shared_ptr<DatasetModel> m_owned;
};

// A grid's "report link": how its PDF is laid out.
struct GridPrintLink
{
    QString documentCaption; // printed at the top of the first page
    QString pdfTitle;        // the PDF's title
    QString pdfFileName;     // default name of the PDF, without extension
    QString creator = QStringLiteral("Zambrelinora");
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    double margin = 12.7;    // mm, every side
    double headerFooter = 6.35; // mm kept for the page footer
    // A worksheet's headings: the column letters over the captions and the row numbers (the model's vertical
    // header) left of the rows, as a spreadsheet prints them.
    bool sheetHeadings = false;
};

// A control that writes itself in the format its file name's extension names (the spreadsheet page).
class SelfSavingSheet
{
public:
    virtual ~SelfSavingSheet() = default;
    virtual void saveToFile(const QString &fileName) = 0;
    // What the sheet shows, for its PDF.
    virtual GridSource gridSource() const = 0;
};

namespace GridExport {

// Each writer throws Error with a message for the user when the file cannot be written, leaving any
// earlier file of that name as it was.
void toXlsx(const GridSource &grid, const QString &fileName);
void toXls(const GridSource &grid, const QString &fileName);
void toHtml(const GridSource &grid, const QString &fileName, const QString &title = {});
void toText(const GridSource &grid, const QString &fileName);
void toPdf(const GridSource &grid, const QString &fileName, const GridPrintLink &link);

QByteArray htmlBytes(const GridSource &grid, const QString &title = {});
QByteArray textBytes(const GridSource &grid);
QByteArray xlsBytes(const GridSource &grid);
// The band report the PDF is drawn from (also for printing a grid). The grid must outlive it.
std::unique_ptr<BandReport> report(const GridSource &grid, const GridPrintLink &link);

} // namespace GridExport
