/*
 * Shows a SheetData grid for editing and reads it out through two table models over the same
 * m_sheet. Model feeds the table view: it has spare empty rows and columns, and every cell is
 * editable. Content feeds the exporters: it treats the sheet's first row as column captions. Every
 * text entry goes through setCellText, whether typed, entered in the formula bar, pasted or
 * cleared. setCellText parses the text by the cell's format and then notifies both models. Files
 * are read and written as xlsx through XlsxSheet; other extensions go through GridExport fed by
 * Content.
 */
#include "platform/ui/Spreadsheet.h"
#include "platform/Error.h"
#include "platform/db/Decimal.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The smallest grid shown, even for an empty sheet.
constexpr int MinimumRows = 50;
constexpr int MinimumColumns = 12;

// Any non-text value, such as a number, decimal or date, is right-aligned.
bool isRight(const SheetCell &c)
{
    return !c.isEmpty() && c.value.typeId() != QMetaType::QString;
}

} // namespace

// The sheet as the control shows it: every cell, under column letters and beside row numbers, with room
// to type beyond the last filled one.
class Spreadsheet::Model : public QAbstractTableModel
{
public:
    explicit Model(Spreadsheet *s) : QAbstractTableModel(s), m_s(s) {}
    void resetAll()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // At least 50 rows, otherwise the filled rows plus 10 spare: a 100-row sheet shows 110.
        return parent.isValid() ? 0 : std::max(MinimumRows, m_s->m_sheet.rowCount() + 10);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // Two spare columns past the last filled one: a 20-column sheet shows 22.
        return parent.isValid() ? 0 : std::max(MinimumColumns, m_s->m_sheet.columnCount() + 2);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return o == Qt::Horizontal ? QVariant(columnName(section)) : QVariant(section + 1);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Cells the sheet does not hold, including the whole spare margin, show nothing.
        const SheetCell *c = m_s->m_sheet.cell(index.row(), index.column());
        if (!c)
            return {};
        switch (role) {
        case Qt::DisplayRole: return c->text();
        // The editor starts from the stored value, not from the formatted text.
        case Qt::EditRole: return c->value;
        case Qt::FontRole:
            if (c->bold) {
                QFont f = m_s->font();
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::TextAlignmentRole:
            return int((isRight(*c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        default: return {};
        }
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // Every edit is handed over as text, so it is parsed again by the cell's format.
        m_s->setCellText(index.row(), index.column(), value.toString());
        return true;
    }
    void cellChanged(int row, int column)
    {
        // An edit in the spare margin (the last 10 rows or last 2 columns) can grow the sheet and
        // with it the counts, so the whole model is reset. Example: a 5-row sheet shows 50 rows,
        // so editing row 45 resets, while editing row 30 grows the sheet to 31 rows, leaves the
        // count at 50 and needs only dataChanged.
        if (row >= rowCount() - 10 || column >= columnCount() - 2) {
            resetAll();
            return;
        }
        Q_EMIT dataChanged(index(row, column), index(row, column));
    }

private:
    Spreadsheet *m_s;
};

// The sheet as the file writers read a grid: the first row gives the captions.
class Spreadsheet::Content : public QAbstractTableModel
{
public:
    explicit Content(Spreadsheet *s) : QAbstractTableModel(s), m_s(s) {}
    void resetAll()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The caption row is not data. max keeps an empty sheet at 0 rows rather than -1.
        return parent.isValid() ? 0 : std::max(0, m_s->m_sheet.rowCount() - 1);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        // No spare columns here, so exporters see only filled columns.
        return parent.isValid() ? 0 : m_s->m_sheet.columnCount();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Vertical)
            return QString::number(section + 2); // the sheet's own row number: its first row is the captions
        // Column captions are the texts of the sheet's first row.
        const SheetCell *c = m_s->m_sheet.cell(0, section);
        return c ? c->text() : QString();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Shifted down one row past the captions.
        const SheetCell *c = m_s->m_sheet.cell(index.row() + 1, index.column());
        if (!c)
            return {};
        switch (role) {
        case Qt::DisplayRole: return c->text();
        case Qt::EditRole: return c->value;
        case Qt::TextAlignmentRole: return int((isRight(*c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        default: return {};
        }
    }

private:
    Spreadsheet *m_s;
};

Spreadsheet::Spreadsheet(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    auto *bar = new QWidget(m_splitter);
    bar->setObjectName(QStringLiteral("BarraFormula"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    m_cellName = new QLabel(bar);
    m_cellName->setMinimumWidth(60);
    m_cellName->setFrameShape(QFrame::StyledPanel);
    m_formula = new QLineEdit(bar);
    m_formula->setObjectName(QStringLiteral("Edt_Formula"));
    barLayout->addWidget(m_cellName);
    barLayout->addWidget(m_formula, 1);
    // Limits the formula bar to a single line of text.
    bar->setMaximumHeight(m_formula->sizeHint().height() + 8);

    m_view = new QTableView(m_splitter);
    m_model = new Model(this);
    m_content = new Content(this);
    m_view->setModel(m_model);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_splitter->addWidget(bar);
    m_splitter->addWidget(m_view);
    m_splitter->setStretchFactor(1, 1);
    layout->addWidget(m_splitter);

    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("Copiar"), this, &Spreadsheet::copySelection);
    m_menu->addAction(QStringLiteral("Colar"), this, &Spreadsheet::pasteAtCurrent);
    m_menu->addAction(QStringLiteral("Limpar"), this, &Spreadsheet::clearSelection);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Negrito"), this, &Spreadsheet::toggleBold);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_view->viewport()->mapToGlobal(pos)); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCurrent(); });
    // editingFinished also fires when the focus leaves. isModified makes sure only text the user
    // changed is written, and clearing it afterwards stops a second signal from writing again.
    connect(m_formula, &QLineEdit::editingFinished, this, [this] {
        const QModelIndex ix = m_view->currentIndex();
        if (ix.isValid() && m_formula->isModified()) {
            setCellText(ix.row(), ix.column(), m_formula->text());
            m_formula->setModified(false);
        }
    });
    showCurrent();
}

Spreadsheet::~Spreadsheet() = default;

// Bijective base 26: 0 gives A and 25 gives Z. For 26, c = 27 yields 'A', then c = 1 yields 'A',
// making AA. For 27, c = 28 yields 'B', then 'A', making AB.
QString Spreadsheet::columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

void Spreadsheet::loadFromFile(const QString &fileName)
{
    // The file is read first, so the name and sheet change only after read returns.
    SheetData sheet = XlsxSheet::read(fileName);
    m_fileName = fileName;
    setSheet(std::move(sheet));
    Q_EMIT loaded(fileName);
}

void Spreadsheet::setSheet(SheetData sheet)
{
    m_sheet = std::move(sheet);
    m_model->resetAll();
    m_content->resetAll();
    // Stored widths count characters: a width of 10 with a 7 px average character gives 80 px.
    // Zero or missing widths, spare columns included, get the view's default.
    const int defaultWidth = m_view->horizontalHeader()->defaultSectionSize();
    const int charWidth = m_view->fontMetrics().averageCharWidth();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const double w = c < m_sheet.columnWidths.size() ? m_sheet.columnWidths[c] : 0;
        m_view->setColumnWidth(c, w > 0 ? int(w * charWidth) + 10 : defaultWidth);
    }
    // Puts the cursor on A1 and fills the formula bar for it.
    m_view->setCurrentIndex(m_model->index(0, 0));
    showCurrent();
}

void Spreadsheet::clear()
{
    m_fileName.clear();
    setSheet(SheetData());
}

QVariant Spreadsheet::value(int row, int column) const
{
    const SheetCell *c = m_sheet.cell(row, column);
    return c ? c->value : QVariant();
}

QString Spreadsheet::text(int row, int column) const
{
    const SheetCell *c = m_sheet.cell(row, column);
    return c ? c->text() : QString();
}

void Spreadsheet::setCellText(int row, int column, const QString &typed)
{
    // Negative positions are ignored, since cellRef would otherwise be called with them.
    if (row < 0 || column < 0)
        return;
    SheetCell &cell = m_sheet.cellRef(row, column);
    const QString t = typed.trimmed();
    // Empty text clears only the value; the cell keeps its format and bold.
    if (t.isEmpty()) {
        cell.value = QVariant();
    } else {
        switch (cell.format) {
        case SheetCell::Format::Currency:
        case SheetCell::Format::Number:
            // When the parse fails, the raw typed text is kept and the format drops to General, so
            // later entries in this cell are parsed as general text.
            if (auto d = Decimal::parse(t)) {
                cell.value = QVariant::fromValue(*d);
                break;
            }
            cell.value = typed;
            cell.format = SheetCell::Format::General;
            break;
        case SheetCell::Format::Date: {
            // Only day/month/four-digit-year text becomes a date; any other text demotes the cell
            // as above.
            const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
            if (d.isValid()) {
                cell.value = d;
            } else {
                cell.value = typed;
                cell.format = SheetCell::Format::General;
            }
            break;
        }
        default: {
            // Codes with leading zeros stay text; plain whole numbers and "1.234,56" become numbers.
            static const QRegularExpression whole(QStringLiteral("^-?[1-9][0-9]{0,17}$|^0$"));
            // Whole numbers have at most 18 digits, so toLongLong cannot overflow, and -0 or 007
            // stay text. The decimal pattern takes 1.234,56 or 12,5. Text such as 1.234, with no
            // comma, matches neither pattern and stays text.
            static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]+$|^-?[0-9]+,[0-9]+$"));
            if (whole.match(t).hasMatch()) {
                cell.value = t.toLongLong();
            } else if (decimal.match(t).hasMatch()) {
                if (auto d = Decimal::parse(t)) {
                    cell.value = QVariant::fromValue(*d);
                    // From then on the cell is Number, so later entries go through Decimal::parse.
                    cell.format = SheetCell::Format::Number;
                } else {
                    cell.value = typed;
                }
            } else {
                cell.value = typed;
            }
        }
        }
    }
    // Content is always reset because an edit can change its row count or its captions.
    m_model->cellChanged(row, column);
    m_content->resetAll();
    // The formula bar is refreshed only when the edited cell is the current one.
    if (m_view->currentIndex() == m_model->index(row, column))
        showCurrent();
}

void Spreadsheet::setCellBold(int row, int column, bool bold)
{
    // Only the view is notified; Content has no font role.
    m_sheet.cellRef(row, column).bold = bold;
    m_model->cellChanged(row, column);
}

void Spreadsheet::showCurrent()
{
    const QModelIndex ix = m_view->currentIndex();
    if (!ix.isValid()) {
        m_cellName->clear();
        m_formula->clear();
        return;
    }
    // Column 1, row 2 reads as B3.
    m_cellName->setText(columnName(ix.column()) + QString::number(ix.row() + 1));
    m_formula->setText(text(ix.row(), ix.column()));
    // Clearing the modified flag stops the displayed text from being written back on
    // editingFinished.
    m_formula->setModified(false);
}

void Spreadsheet::copySelection()
{
    const QModelIndexList sel = m_view->selectionModel()->selectedIndexes();
    if (sel.isEmpty())
        return;
    // The bounding rectangle of the selection is copied, unselected cells inside it included, and
    // empty cells give empty fields.
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QModelIndex &ix : sel) {
        top = std::min(top, ix.row());
        bottom = std::max(bottom, ix.row());
        left = std::min(left, ix.column());
        right = std::max(right, ix.column());
    }
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells.append(text(r, c));
        lines.append(cells.join('\t'));
    }
    QApplication::clipboard()->setText(lines.join('\n'));
}

void Spreadsheet::pasteAtCurrent()
{
    const QModelIndex ix = m_view->currentIndex();
    if (!ix.isValid())
        return;
    // Rows split on newline and cells on tab. Only a final empty line, left by a closing newline,
    // is skipped.
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    for (int r = 0; r < lines.size(); ++r) {
        if (r == lines.size() - 1 && lines[r].isEmpty())
            break;
        const QStringList cells = lines[r].split('\t');
        for (int c = 0; c < cells.size(); ++c)
            setCellText(ix.row() + r, ix.column() + c, cells[c]);
    }
}

void Spreadsheet::clearSelection()
{
    // Only cells the sheet holds are cleared, so no empty cells are created in the spare margin.
    for (const QModelIndex &ix : m_view->selectionModel()->selectedIndexes())
        if (m_sheet.cell(ix.row(), ix.column()))
            setCellText(ix.row(), ix.column(), QString());
}

void Spreadsheet::toggleBold()
{
    const QModelIndexList sel = m_view->selectionModel()->selectedIndexes();
    if (sel.isEmpty())
        return;
    // The first selected cell decides the toggle: if it is bold, every selected cell is unbolded;
    // otherwise every selected cell is made bold.
    const SheetCell *first = m_sheet.cell(sel.first().row(), sel.first().column());
    const bool bold = !(first && first->bold);
    for (const QModelIndex &ix : sel)
        setCellBold(ix.row(), ix.column(), bold);
}

// Exports read through Content, so the sheet's first row becomes the header.
GridSource Spreadsheet::gridSource() const { return GridSource(static_cast<QAbstractItemModel *>(m_content)); }

void Spreadsheet::saveToFile(const QString &fileName)
{
    // The extension is matched without regard to case. Only xlsx keeps formats and bold; every
    // other format goes through Content. An unknown extension throws Error and writes nothing.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("xlsx")) {
        XlsxSheet::write(m_sheet, fileName);
    } else if (ext == QLatin1String("xls") || ext == QLatin1String("xml")) {
        GridExport::toXls(gridSource(), fileName);
    } else if (ext == QLatin1String("html") || ext == QLatin1String("htm")) {
        GridExport::toHtml(gridSource(), fileName);
    } else if (ext == QLatin1String("txt")) {
        GridExport::toText(gridSource(), fileName);
    } else if (ext == QLatin1String("pdf")) {
        GridPrintLink link;
        link.sheetHeadings = true;
        GridExport::toPdf(gridSource(), fileName, link);
    } else {
        throw Error(QStringLiteral("A planilha não pode ser gravada no formato \"%1\".").arg(ext));
    }
}
