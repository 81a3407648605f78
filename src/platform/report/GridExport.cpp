/*
 * Exports a grid's rows to XLSX, Excel 2003 XML, HTML, column-aligned text and PDF. The grid can
 * be a view, a bare model, or a dataset wrapped in an owned model. GridSource::columns yields the
 * columns in the view's visual order, skips hidden ones and gives each a width. GridSource::rows
 * fetches everything and flattens the model depth-first. Each exporter walks those columns and
 * rows: spreadsheets get native numbers and dates through cellAt, while HTML, text and PDF use the
 * displayed text. The PDF path builds a BandReport whose master band reads the same rows through
 * GridReportData.
 */
#include "platform/report/GridExport.h"
#include "platform/Error.h"
#include "platform/report/LateXlsx.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Decimal.h"
#include "platform/os/FileSwap.h"
#include "platform/report/BandReport.h"
#include "platform/report/ReportExport.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QStringEncoder>
#include <QTreeView>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace {

// Only the file name, not the full path, goes into the message, followed by the reason after a
// carriage return.
QString cannotWrite(const QString &fileName, const QString &why)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(QFileInfo(fileName).fileName(), why);
}

// FileSwap::write returns an empty string on success and a reason otherwise; any non-empty reason
// becomes an Error.
void writeAll(const QString &fileName, const QByteArray &bytes)
{
    const QString why = FileSwap::write(fileName, bytes);
    if (!why.isEmpty())
        throw Error(cannotWrite(fileName, why));
}

// The horizontal header supplies the visual column order, hidden sections and pixel widths; other
// view kinds give null, so columns fall back to model order and estimated widths.
QHeaderView *headerOf(QAbstractItemView *view)
{
    if (auto *t = qobject_cast<QTableView *>(view))
        return t->horizontalHeader();
    if (auto *t = qobject_cast<QTreeView *>(view))
        return t->header();
    return nullptr;
}

// A lazily loading model reports only the rows fetched so far, so fetching until canFetchMore is
// false makes the export cover every row, not just those already scrolled into view.
void fetchAll(QAbstractItemModel *model, const QModelIndex &parent)
{
    while (model->canFetchMore(parent))
        model->fetchMore(parent);
}

// Pre-order and depth-first: each row is followed by its children, so a tree exports parents above
// their children. Only column 0 indexes are kept; exporters rebuild each cell from row(), the
// column section and parent().
void collectRows(QAbstractItemModel *model, const QModelIndex &parent, QVector<QModelIndex> &out)
{
    fetchAll(model, parent);
    const int n = model->rowCount(parent);
    for (int r = 0; r < n; ++r) {
        const QModelIndex ix = model->index(r, 0, parent);
        out.append(ix);
        if (model->hasChildren(ix))
            collectRows(model, ix, out);
    }
}

// A cell as written to a spreadsheet: native numbers and dates, everything else the text the grid shows.
struct Cell
{
    // Text is the fallback for any value without a native spreadsheet type; Empty writes nothing.
    enum class Kind { Empty, Text, Integer, Decimal, Float, Date, DateTime, Time };
    Kind kind = Kind::Empty;
    QString text;
    QVariant value;
};

bool isDecimal(const QVariant &v) { return v.userType() == qMetaTypeId<Decimal>(); }

// EditRole picks the native kind, with Decimal tested before the switch because it is a user
// metatype. Invalid dates, date-times and times drop to Empty and then to the display text.
Cell cellAt(const QModelIndex &ix)
{
    Cell c;
    c.value = ix.data(Qt::EditRole);
    const QVariant &v = c.value;
    if (isDecimal(v))
        c.kind = Cell::Kind::Decimal;
    else
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: c.kind = Cell::Kind::Integer; break;
        case QMetaType::Double: case QMetaType::Float: c.kind = Cell::Kind::Float; break;
        case QMetaType::QDate: c.kind = v.toDate().isValid() ? Cell::Kind::Date : Cell::Kind::Empty; break;
        case QMetaType::QDateTime: c.kind = v.toDateTime().isValid() ? Cell::Kind::DateTime : Cell::Kind::Empty; break;
        case QMetaType::QTime: c.kind = v.toTime().isValid() ? Cell::Kind::Time : Cell::Kind::Empty; break;
        default: break;
        }
    // A null value of a typed kind must not be written as zero or as an epoch date, so it falls
    // through to the displayed text below.
    if (v.isNull() && c.kind != Cell::Kind::Empty)
        c.kind = Cell::Kind::Empty;
    // Strings, bools and every other type arrive here with kind Empty and take the DisplayRole
    // text; only a blank display leaves the cell Empty.
    if (c.kind == Cell::Kind::Empty || c.kind == Cell::Kind::Text) {
        c.text = ix.data(Qt::DisplayRole).toString();
        c.kind = c.text.isEmpty() ? Cell::Kind::Empty : Cell::Kind::Text;
    }
    return c;
}

bool isNumeric(Cell::Kind k) { return k == Cell::Kind::Integer || k == Cell::Kind::Decimal || k == Cell::Kind::Float; }

QString shownText(const QModelIndex &ix) { return ix.data(Qt::DisplayRole).toString(); }

// The model's own TextAlignmentRole wins. Without one, numeric cells go right: an int 5 is right
// aligned, and a QString "5" is left aligned.
bool alignedRight(const QModelIndex &ix)
{
    const QVariant a = ix.data(Qt::TextAlignmentRole);
    if (a.isValid())
        return (a.toInt() & Qt::AlignRight) != 0;
    return isNumeric(cellAt(ix).kind);
}

// Per column, the formats a spreadsheet needs: money shown with "R$" stays money.
struct ColumnKinds
{
    // Indexed by position in the exported columns, not by model section.
    QVector<bool> currency;
};

// For each column, the first row with a non-null EditRole decides: the column is currency only if
// that value is a Decimal whose display starts with "R$". A column whose rows are all null stays
// false.
ColumnKinds columnKinds(QAbstractItemModel *model, const QVector<GridSource::Column> &cols, const QVector<QModelIndex> &rows)
{
    ColumnKinds k;
    k.currency.resize(cols.size());
    for (int c = 0; c < cols.size(); ++c)
        for (const QModelIndex &row : rows) {
            const QModelIndex ix = model->index(row.row(), cols[c].section, row.parent());
            const QVariant v = ix.data(Qt::EditRole);
            if (v.isNull())
                continue;
            k.currency[c] = isDecimal(v) && shownText(ix).trimmed().startsWith(QLatin1String("R$"));
            break;
        }
    return k;
}

double numberOf(const Cell &c)
{
    return c.kind == Cell::Kind::Decimal ? c.value.value<Decimal>().toDouble() : c.value.toDouble();
}

// Decimal keeps its own text, so it is not rounded through a double. Integers print as 64-bit
// values, and floats with 17 significant digits so the double reads back unchanged.
QString plainNumber(const Cell &c)
{
    if (c.kind == Cell::Kind::Decimal)
        return c.value.value<Decimal>().toString();
    if (c.kind == Cell::Kind::Integer)
        return QString::number(c.value.toLongLong());
    return QString::number(c.value.toDouble(), 'g', 17);
}

// The text export is one line per row. The CR LF pair is replaced before lone CR and LF so it
// becomes one space, not two; tabs would break the column padding.
QString oneLine(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
    return s;
}

// The report dataset of a grid's PDF: field "C<n>" is the text of column n.
// "A" … "Z", "AA" …: a worksheet's name of a column.
QString columnLetters(int section)
{
    QString s;
    // Bijective base 26. Section 0 gives "A" and 25 gives "Z". Section 26: n=27 gives 'A', then
    // n=1 gives 'A', so "AA". Section 27: n=28 gives 'B', then n=1 gives 'A', so "AB".
    for (int n = section + 1; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

// A cursor over the row list taken at construction. Field "C<n>" is position n in the exported
// columns, not a model section, and "H" is the row's vertical header. value returns display text
// too, so the report sees strings only.
class GridReportData : public ReportData
{
public:
    // m_rows is built from m_grid after the move; this works because m_grid is declared before
    // m_rows.
    GridReportData(GridSource grid, QVector<GridSource::Column> cols)
        : m_grid(std::move(grid)), m_cols(std::move(cols)), m_rows(m_grid.rows()) {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_rows.size(); }
    bool hasField(const QString &field) const override { return field == QLatin1String("H") || column(field) >= 0; }
    QVariant value(const QString &field) const override { return displayText(field); }
    QString displayText(const QString &field) const override
    {
        // "H" heads the row-number column of the PDF; past the last row or without a model it is
        // empty.
        if (field == QLatin1String("H"))
            return eof() || !m_grid.model() ? QString()
                                            : m_grid.model()->headerData(m_rows[m_row].row(), Qt::Vertical).toString();
        const int c = column(field);
        if (c < 0 || eof() || !m_grid.model())
            return {};
        const QModelIndex &row = m_rows[m_row];
        return shownText(m_grid.model()->index(row.row(), m_cols[c].section, row.parent()));
    }

private:
    // "C3" gives 3 when there are more than three columns. "C" (empty number), "C-1" (negative),
    // "X3" and any position past the end give -1.
    int column(const QString &field) const
    {
        bool ok = false;
        const int c = field.mid(1).toInt(&ok);
        return field.startsWith('C') && ok && c >= 0 && c < m_cols.size() ? c : -1;
    }
    GridSource m_grid;
    QVector<GridSource::Column> m_cols;
    QVector<QModelIndex> m_rows;
    int m_row = 0;
};

} // namespace

// The view is kept alongside its model because columns() reads the header's order, visibility and
// widths from it.
GridSource::GridSource(QAbstractItemView *view) : m_model(view ? view->model() : nullptr), m_view(view) {}

GridSource::GridSource(QAbstractItemModel *model) : m_model(model) {}

// The DatasetModel is held by shared_ptr so that copies of this GridSource, such as the one inside
// GridReportData, keep it alive. A null dataset leaves the model null. An empty field list keeps
// the model's own columns.
GridSource::GridSource(Dataset *dataset, const QStringList &fields, const QStringList &captions)
{
    if (!dataset)
        return;
    m_owned = std::make_shared<DatasetModel>(dataset);
    if (!fields.isEmpty())
        m_owned->setColumns(fields, captions);
    m_model = m_owned.get();
}

// v is the visual position, and logicalIndex maps it to the model section. Columns therefore come
// out in the order the user arranged them, and hidden sections are skipped.
QVector<GridSource::Column> GridSource::columns() const
{
    QVector<Column> out;
    if (!m_model)
        return out;
    QHeaderView *header = m_view ? headerOf(m_view) : nullptr;
    const int n = m_model->columnCount();
    for (int v = 0; v < n; ++v) {
        const int section = header ? header->logicalIndex(v) : v;
        if (section < 0 || (header && header->isSectionHidden(section)))
            continue;
        const QString caption = m_model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        int width = header ? header->sectionSize(section) : 0;
        if (width <= 0) {
            // No view: as wide as the caption and the first rows' texts, within reason.
            int chars = int(caption.size());
            // Only the first 50 top-level rows are measured, to bound the cost on large models.
            const int probe = std::min(m_model->rowCount(), 50);
            for (int r = 0; r < probe; ++r)
                chars = std::max(chars, int(shownText(m_model->index(r, section)).size()));
            // About 7 px per character plus padding: 12 characters gives 94 px, and anything under
            // 4 characters gives 38 px, while over 60 is capped at 430 px.
            width = std::clamp(chars, 4, 60) * 7 + 10;
        }
        out.append({section, caption, width});
    }
    return out;
}

QVector<QModelIndex> GridSource::rows() const
{
    QVector<QModelIndex> out;
    if (m_model)
        collectRows(m_model, QModelIndex(), out);
    return out;
}

// --- XLSX ---

void GridExport::toXlsx(const GridSource &grid, const QString &fileName)
{
    // Unlike xlsBytes, the file exporters throw on a null grid instead of writing an empty file.
    if (grid.isNull())
        throw Error(QStringLiteral("Não há grade para exportar."));
    QAbstractItemModel *model = grid.model();
    const QVector<GridSource::Column> cols = grid.columns();
    const QVector<QModelIndex> rows = grid.rows();
    // Currency formats must be known before any row is written, because in constant-memory mode
    // rows are flushed in order.
    const ColumnKinds kinds = columnKinds(model, cols, rows);

    const QFileInfo target(fileName);
    // Checking the folder first yields a message naming the missing folder instead of a vague
    // library failure.
    if (!QFileInfo(target.absolutePath()).isDir())
        throw Error(cannotWrite(fileName, QStringLiteral("A pasta \"%1\" não existe.").arg(target.absolutePath())));
    // Written beside the target under another name, so a failure leaves an earlier file untouched.
    const QString temp = FileSwap::besideName(fileName);
    // The C library takes a narrow path; encodeName gives the local file-system encoding of the
    // name.
    const QByteArray tempName = QFile::encodeName(temp);

    const XlsxLibrary &xl = xlsxLibrary();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go out as they are written: large grids stay small in memory
    lxw_workbook *book = xl.workbook_new_opt(tempName.constData(), &options);
    if (!book)
        throw Error(cannotWrite(fileName, QStringLiteral("A planilha não pôde ser criada.")));
    // In constant-memory mode cells go out row by row in increasing order, so the header row (0)
    // is written first and data rows follow from 1.
    lxw_worksheet *sheet = xl.workbook_add_worksheet(book, "Planilha1");

    // Formats are created once per workbook and shared by every cell that uses them.
    lxw_format *head = xl.workbook_add_format(book);
    xl.format_set_bold(head);
    xl.format_set_bg_color(head, 0xD9D9D9);
    xl.format_set_border(head, LXW_BORDER_THIN);
    lxw_format *date = xl.workbook_add_format(book);
    xl.format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *dateTime = xl.workbook_add_format(book);
    xl.format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    lxw_format *time = xl.workbook_add_format(book);
    xl.format_set_num_format(time, "hh:mm:ss");
    lxw_format *decimal = xl.workbook_add_format(book);
    xl.format_set_num_format(decimal, "#,##0.00");
    lxw_format *money = xl.workbook_add_format(book);
    xl.format_set_num_format(money, "\"R$\" #,##0.00");

    // Pixels are turned into character widths by dividing by 7, clamped to 6–80: a 94 px column
    // becomes about 13.4 characters wide.
    for (int c = 0; c < cols.size(); ++c)
        xl.worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(cols[c].widthPx / 7.0, 6.0, 80.0), nullptr);
    for (int c = 0; c < cols.size(); ++c)
        xl.worksheet_write_string(sheet, 0, lxw_col_t(c), cols[c].caption.toUtf8().constData(), head);
    // Freezing the first row keeps the captions visible while scrolling.
    xl.worksheet_freeze_panes(sheet, 1, 0);

    // One buffer for every text cell's UTF-8, not an allocation per cell.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    QByteArray utf8;
    // The returned pointer aims into the shared buffer and stays valid only until the next call;
    // each caller hands it straight to worksheet_write_string. The buffer grows to the largest
    // cell and never shrinks; the +1 leaves room for the NUL terminator.
    const auto utf8Of = [&](const QString &text) {
        const QStringView cut = QStringView(text).left(32767); // Excel keeps at most 32767 characters in a cell
        const qsizetype need = toUtf8.requiredSpace(cut.size()) + 1;
        if (utf8.size() < need)
            utf8.resize(need);
        *toUtf8.appendToBuffer(utf8.data(), cut) = '\0';
        return utf8.constData();
    };
    lxw_row_t r = 1;
    for (const QModelIndex &row : rows) {
        for (int c = 0; c < cols.size(); ++c) {
            // Re-indexing through the row's parent makes child rows of a tree resolve to the right
            // cells.
            const Cell cell = cellAt(model->index(row.row(), cols[c].section, row.parent()));
            const lxw_col_t col = lxw_col_t(c);
            switch (cell.kind) {
            case Cell::Kind::Empty: break;
            case Cell::Kind::Text:
                xl.worksheet_write_string(sheet, r, col, utf8Of(cell.text), nullptr);
                break;
            case Cell::Kind::Integer:
            case Cell::Kind::Float:
                xl.worksheet_write_number(sheet, r, col, numberOf(cell), nullptr);
                break;
            case Cell::Kind::Decimal:
                // The per-column decision picks the "R$" money format or the plain two-decimal
                // format.
                xl.worksheet_write_number(sheet, r, col, numberOf(cell), kinds.currency[c] ? money : decimal);
                break;
            case Cell::Kind::Date: {
                lxw_datetime dt{};
                cell.value.toDate().getDate(&dt.year, &dt.month, &dt.day); // one calendar conversion, not three
                xl.worksheet_write_datetime(sheet, r, col, &dt, date);
                break;
            }
            case Cell::Kind::DateTime: {
                const QDateTime t = cell.value.toDateTime();
                lxw_datetime dt{};
                t.date().getDate(&dt.year, &dt.month, &dt.day);
                const QTime clock = t.time();
                dt.hour = clock.hour();
                dt.min = clock.minute();
                // Milliseconds survive as fractional seconds: 12:30:05.250 gives sec 5.25.
                dt.sec = clock.second() + clock.msec() / 1000.0;
                xl.worksheet_write_datetime(sheet, r, col, &dt, dateTime);
                break;
            }
            case Cell::Kind::Time: {
                const QTime t = cell.value.toTime();
                // Year, month and day are left zero so only a time of day is written.
                lxw_datetime dt{0, 0, 0, t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                xl.worksheet_write_datetime(sheet, r, col, &dt, time);
                break;
            }
            }
        }
        ++r;
    }
    // errno is cleared so that any value left afterwards comes from the close, which writes the
    // file; xlsxFailure gets both the library code and that errno.
    errno = 0;
    const lxw_error result = xl.workbook_close(book);
    const int error = errno;
    if (result != LXW_NO_ERROR) {
        // Only the temporary file is removed; a file already at the target stays as it was.
        QFile::remove(temp);
        throw Error(cannotWrite(fileName, xlsxFailure(result, error)));
    }
    // moveOver puts the finished temporary file in place of the target and returns a non-empty
    // reason on failure.
    if (const QString why = FileSwap::moveOver(temp, fileName); !why.isEmpty())
        throw Error(cannotWrite(fileName, why));
}

// --- XLS: Excel 2003 XML spreadsheet ---

QByteArray GridExport::xlsBytes(const GridSource &grid)
{
    // A null grid gives an empty array here; toXls rejects it before calling.
    QByteArray out;
    if (grid.isNull())
        return out;
    QAbstractItemModel *model = grid.model();
    const QVector<GridSource::Column> cols = grid.columns();
    const QVector<QModelIndex> rows = grid.rows();
    const ColumnKinds kinds = columnKinds(model, cols, rows);

    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(1);
    x.writeStartDocument();
    // This processing instruction lets Windows open the XML file with Excel.
    x.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    x.writeNamespace(ss, QStringLiteral("ss"));
    x.writeStartElement(QStringLiteral("Workbook"));
    // Elements go unprefixed under the default namespace, while attributes carry the ss prefix.
    x.writeDefaultNamespace(ss);
    x.writeStartElement(QStringLiteral("Styles"));
    // Style IDs written here are referenced by the cells' StyleID below: "h" is the bold grey
    // header, and the others are date, time and number formats.
    auto style = [&](const QString &id, const QString &numberFormat, bool bold) {
        x.writeStartElement(QStringLiteral("Style"));
        x.writeAttribute(ss, QStringLiteral("ID"), id);
        if (bold) {
            x.writeEmptyElement(QStringLiteral("Font"));
            x.writeAttribute(ss, QStringLiteral("Bold"), QStringLiteral("1"));
            x.writeEmptyElement(QStringLiteral("Interior"));
            x.writeAttribute(ss, QStringLiteral("Color"), QStringLiteral("#D9D9D9"));
            x.writeAttribute(ss, QStringLiteral("Pattern"), QStringLiteral("Solid"));
        }
        if (!numberFormat.isEmpty()) {
            x.writeEmptyElement(QStringLiteral("NumberFormat"));
            x.writeAttribute(ss, QStringLiteral("Format"), numberFormat);
        }
        x.writeEndElement();
    };
    style(QStringLiteral("h"), {}, true);
    style(QStringLiteral("d"), QStringLiteral("dd/mm/yyyy"), false);
    style(QStringLiteral("dt"), QStringLiteral("dd/mm/yyyy hh:mm:ss"), false);
    style(QStringLiteral("t"), QStringLiteral("hh:mm:ss"), false);
    style(QStringLiteral("n2"), QStringLiteral("#,##0.00"), false);
    style(QStringLiteral("m"), QStringLiteral("\"R$\" #,##0.00"), false);
    x.writeEndElement(); // Styles

    x.writeStartElement(QStringLiteral("Worksheet"));
    x.writeAttribute(ss, QStringLiteral("Name"), QStringLiteral("Planilha1"));
    x.writeStartElement(QStringLiteral("Table"));
    for (const auto &c : cols) {
        x.writeEmptyElement(QStringLiteral("Column"));
        // Pixels to points at 0.75, clamped to 30–400: a 100 px column becomes 75.
        x.writeAttribute(ss, QStringLiteral("Width"), QString::number(std::clamp(c.widthPx * 0.75, 30.0, 400.0), 'f', 0));
    }
    // An empty type writes an empty Cell element with no Data. The empty Cell still occupies its
    // position, so the cells after it stay in their columns.
    auto cell = [&](const QString &styleId, const QString &type, const QString &data) {
        x.writeStartElement(QStringLiteral("Cell"));
        if (!styleId.isEmpty())
            x.writeAttribute(ss, QStringLiteral("StyleID"), styleId);
        if (!type.isEmpty()) {
            x.writeStartElement(QStringLiteral("Data"));
            x.writeAttribute(ss, QStringLiteral("Type"), type);
            x.writeCharacters(data);
            x.writeEndElement();
        }
        x.writeEndElement();
    };
    x.writeStartElement(QStringLiteral("Row"));
    for (const auto &c : cols)
        cell(QStringLiteral("h"), QStringLiteral("String"), c.caption);
    x.writeEndElement();
    for (const QModelIndex &row : rows) {
        x.writeStartElement(QStringLiteral("Row"));
        for (int c = 0; c < cols.size(); ++c) {
            const Cell v = cellAt(model->index(row.row(), cols[c].section, row.parent()));
            switch (v.kind) {
            case Cell::Kind::Empty: cell({}, {}, {}); break;
            case Cell::Kind::Text: cell({}, QStringLiteral("String"), v.text); break;
            case Cell::Kind::Integer:
            case Cell::Kind::Float: cell({}, QStringLiteral("Number"), plainNumber(v)); break;
            case Cell::Kind::Decimal:
                cell(kinds.currency[c] ? QStringLiteral("m") : QStringLiteral("n2"), QStringLiteral("Number"), plainNumber(v));
                break;
            case Cell::Kind::Date:
                // A date-only value gets midnight appended to form the ISO date-time this format
                // expects.
                cell(QStringLiteral("d"), QStringLiteral("DateTime"), v.value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000"));
                break;
            case Cell::Kind::DateTime:
                cell(QStringLiteral("dt"), QStringLiteral("DateTime"), v.value.toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")));
                break;
            case Cell::Kind::Time:
                // A time gets a fixed date in front, because this format needs a full date-time;
                // the "t" style shows only the clock.
                cell(QStringLiteral("t"), QStringLiteral("DateTime"), QStringLiteral("1899-12-31T") + v.value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
                break;
            }
        }
        x.writeEndElement();
    }
    x.writeEndElement(); // Table
    x.writeEndElement(); // Worksheet
    x.writeEndElement(); // Workbook
    x.writeEndDocument();
    return out;
}

void GridExport::toXls(const GridSource &grid, const QString &fileName)
{
    if (grid.isNull())
        throw Error(QStringLiteral("Não há grade para exportar."));
    writeAll(fileName, xlsBytes(grid));
}

// --- HTML ---

QByteArray GridExport::htmlBytes(const GridSource &grid, const QString &title)
{
    // The whole page is built as one QString and encoded as UTF-8, matching the meta charset. A
    // null grid still yields a page with an empty table.
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n").arg(title.toHtmlEscaped());
    h += QStringLiteral("<style>\n"
                        "table { border-collapse: collapse; font-family: Arial, sans-serif; font-size: 10pt; }\n"
                        "th, td { border: 1px solid #a0a0a0; padding: 2px 4px; vertical-align: top; }\n"
                        "th { background: #d9d9d9; text-align: left; }\n"
                        "td.n { text-align: right; }\n"
                        "</style>\n</head>\n<body>\n<table>\n");
    if (!grid.isNull()) {
        QAbstractItemModel *model = grid.model();
        const QVector<GridSource::Column> cols = grid.columns();
        h += QStringLiteral("<tr>");
        for (const auto &c : cols)
            h += QStringLiteral("<th>%1</th>").arg(c.caption.toHtmlEscaped());
        h += QStringLiteral("</tr>\n");
        for (const QModelIndex &row : grid.rows()) {
            h += QStringLiteral("<tr>");
            for (const auto &c : cols) {
                const QModelIndex ix = model->index(row.row(), c.section, row.parent());
                // Escaping comes first, so the <br> tags inserted for line breaks are not escaped
                // themselves.
                QString text = shownText(ix).toHtmlEscaped();
                text.replace(QLatin1String("\r\n"), QLatin1String("<br>")).replace('\n', QLatin1String("<br>"));
                // Cells judged right aligned get class "n", which the style sheet above
                // right-justifies.
                h += alignedRight(ix) ? QStringLiteral("<td class=\"n\">%1</td>").arg(text) : QStringLiteral("<td>%1</td>").arg(text);
            }
            h += QStringLiteral("</tr>\n");
        }
    }
    h += QStringLiteral("</table>\n</body>\n</html>\n");
    return h.toUtf8();
}

void GridExport::toHtml(const GridSource &grid, const QString &fileName, const QString &title)
{
    if (grid.isNull())
        throw Error(QStringLiteral("Não há grade para exportar."));
    writeAll(fileName, htmlBytes(grid, title));
}

// --- text ---

QByteArray GridExport::textBytes(const GridSource &grid)
{
    // This works in two passes: the first collects every cell and widens each column to its
    // longest text (caption included), and the second pads. For example, caption "Nome" (4) with
    // cells "Ana" and "Roberto" gives width 7.
    if (grid.isNull())
        return {};
    QAbstractItemModel *model = grid.model();
    const QVector<GridSource::Column> cols = grid.columns();
    const QVector<QModelIndex> rows = grid.rows();
    QVector<QStringList> table;
    QVector<QVector<bool>> right;
    table.reserve(rows.size());
    QVector<int> widths(cols.size());
    for (int c = 0; c < cols.size(); ++c)
        widths[c] = int(cols[c].caption.size());
    for (const QModelIndex &row : rows) {
        QStringList cells;
        QVector<bool> r;
        for (int c = 0; c < cols.size(); ++c) {
            const QModelIndex ix = model->index(row.row(), cols[c].section, row.parent());
            cells.append(oneLine(shownText(ix)));
            r.append(alignedRight(ix));
            widths[c] = std::max(widths[c], int(cells.last().size()));
        }
        table.append(cells);
        right.append(r);
    }
    // Columns are joined by two spaces. alignRight.value(c) is false beyond the vector, so the
    // caption and rule lines, passed {}, are left aligned.
    auto line = [&](const QStringList &cells, const QVector<bool> &alignRight) {
        QString s;
        for (int c = 0; c < cells.size(); ++c) {
            if (c)
                s += QStringLiteral("  ");
            s += alignRight.value(c) ? cells[c].rightJustified(widths[c]) : cells[c].leftJustified(widths[c]);
        }
        // Trailing spaces are trimmed, since left-padding the last column only adds blanks at the
        // end of the line.
        while (s.endsWith(' '))
            s.chop(1);
        return s + '\n';
    };
    QString out;
    QStringList captions, rules;
    for (int c = 0; c < cols.size(); ++c) {
        captions.append(oneLine(cols[c].caption));
        // Each rule is a run of dashes exactly as wide as its column.
        rules.append(QString(widths[c], '-'));
    }
    out += line(captions, {});
    out += line(rules, {});
    for (int r = 0; r < table.size(); ++r)
        out += line(table[r], right[r]);
    return out.toUtf8();
}

void GridExport::toText(const GridSource &grid, const QString &fileName)
{
    if (grid.isNull())
        throw Error(QStringLiteral("Não há grade para exportar."));
    writeAll(fileName, textBytes(grid));
}

// --- PDF ---

std::unique_ptr<BandReport> GridExport::report(const GridSource &grid, const GridPrintLink &link)
{
    auto rel = std::make_unique<BandReport>(QStringLiteral("Grade"));
    // The PDF title falls back to the caption when no PDF title is set.
    rel->title = link.pdfTitle.isEmpty() ? link.documentCaption : link.pdfTitle;
    rel->page.orientation = link.orientation;
    rel->page.left = rel->page.top = rel->page.right = rel->page.bottom = link.margin;
    const QVector<GridSource::Column> cols = grid.columns();
    // Columns share the content width in proportion to their pixel widths. On 190 mm, columns of
    // 100 and 300 px become 47.5 and 142.5 mm. max(1, …) keeps a zero-width column visible.
    const double width = rel->page.contentWidth();
    double totalPx = 0;
    for (const auto &c : cols)
        totalPx += std::max(1, c.widthPx);

    // The title band is added only when a caption exists.
    if (!link.documentCaption.isEmpty()) {
        ReportBand &title = rel->reportTitle();
        title.height = 9;
        TextObject *t = title.addText(QStringLiteral("Titulo"), {0, 0, width, 7}, link.documentCaption);
        t->font.pointSize = 12;
        t->font.bold = true;
        t->canGrow = true;
    }

    ReportBand &header = rel->pageHeader();
    ReportBand &row = rel->master();
    row.dataset = QStringLiteral("Grade");
    // The header and the row are both 5 mm, and the row grows with canGrow text.
    header.height = row.height = 5;
    QAbstractItemModel *model = grid.model();
    const QVector<QModelIndex> rows = grid.rows();
    double x = 0;
    // With sheet headings, the column letters take the top 5 mm of the header and the captions
    // move below them.
    const double captionTop = link.sheetHeadings ? 5 : 0;
    const auto heading = [&](const QString &name, const QRectF &rc, const QString &text) {
        TextObject *t = header.addText(name, rc, text);
        t->font.pointSize = 8;
        t->font.bold = true;
        t->fill = QColor(0xEE, 0xEE, 0xEE);
        t->frame = FrameAll;
        t->frameColor = QColor(0x80, 0x80, 0x80);
        t->align = Qt::AlignCenter;
        return t;
    };
    if (link.sheetHeadings) {
        // The captions are the sheet's first row: its number heads the number column.
        const double numberWidth = 10;
        // A 10 mm header holds the letter row and the caption row.
        header.height = 10;
        heading(QStringLiteral("Canto"), {0, 0, numberWidth, 5}, QString());
        heading(QStringLiteral("Linha1"), {0, 5, numberWidth, 5}, QStringLiteral("1"));
        // The row number comes from GridReportData's "H" field.
        TextObject *n = row.addText(QStringLiteral("Linha"), {0, 0, numberWidth, 5}, QStringLiteral("[Grade.\"H\"]"));
        n->font.pointSize = 8;
        n->font.bold = true;
        n->fill = QColor(0xEE, 0xEE, 0xEE);
        n->frame = FrameAll;
        n->frameColor = QColor(0x80, 0x80, 0x80);
        n->align = Qt::AlignCenter;
        n->stretchToBand = true;
        x = numberWidth;
    }
    // With sheet headings, the data columns share only what is left after the 10 mm number column.
    const double dataWidth = width - x;
    for (int c = 0; c < cols.size(); ++c) {
        // The totalPx guard avoids dividing by zero when the grid has no columns.
        const double w = totalPx > 0 ? dataWidth * std::max(1, cols[c].widthPx) / totalPx : 0;
        if (link.sheetHeadings)
            heading(QStringLiteral("Letra%1").arg(c), {x, 0, w, 5}, columnLetters(cols[c].section));
        TextObject *h = header.addText(QStringLiteral("Cab%1").arg(c), {x, captionTop, w, 5}, cols[c].caption);
        h->font.pointSize = 8;
        h->font.bold = true;
        h->fill = QColor(0xD9, 0xD9, 0xD9);
        h->frame = FrameAll;
        h->frameColor = QColor(0x80, 0x80, 0x80);
        h->align = Qt::AlignLeft | Qt::AlignVCenter;
        h->canGrow = h->stretchToBand = true;
        // The field uses position c, which GridReportData::column maps back to the same column.
        TextObject *v = row.addText(QStringLiteral("Col%1").arg(c), {x, 0, w, 5}, QStringLiteral("[Grade.\"C%1\"]").arg(c));
        v->font.pointSize = 8;
        v->frame = FrameAll;
        v->frameColor = QColor(0xA0, 0xA0, 0xA0);
        v->canGrow = v->stretchToBand = true;
        // The first non-null cell decides the whole column's alignment, the same rule columnKinds
        // uses for currency.
        bool numeric = false;
        for (const QModelIndex &r : rows) {
            const QModelIndex ix = model->index(r.row(), cols[c].section, r.parent());
            if (ix.data(Qt::EditRole).isNull())
                continue;
            numeric = alignedRight(ix);
            break;
        }
        v->align = (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        x += w;
    }

    ReportBand &footer = rel->pageFooter();
    // The footer's height comes from the link, and the page count sits in its bottom 5 mm, at the
    // right 50 mm.
    footer.height = link.headerFooter;
    TextObject *pages = footer.addText(QStringLiteral("Paginas"), {width - 50, link.headerFooter - 5, 50, 5}, QStringLiteral("[Page#] de [TotalPages#]"));
    pages->font.pointSize = 8;
    pages->align = Qt::AlignRight | Qt::AlignBottom;

    // The dataset is registered under the name the texts use. GridReportData holds its own copies
    // of the source and columns, so it outlives the local values.
    rel->setDataset(QStringLiteral("Grade"), std::make_shared<GridReportData>(grid, cols));
    return rel;
}

void GridExport::toPdf(const GridSource &grid, const QString &fileName, const GridPrintLink &link)
{
    if (grid.isNull())
        throw Error(QStringLiteral("Não há grade para exportar."));
    // prepare renders the report and throws on a field or dataset it cannot find; only then is the
    // PDF written.
    auto rel = report(grid, link);
    ReportExport::PdfOptions options;
    options.title = rel->title;
    options.creator = link.creator;
    ReportExport::toPdf(rel->prepare(), fileName, options);
}
