// Figures of the report engine and the grid export:
//  1. 100,000 rows x 10 columns to XLSX through the grid export, beside a bare libxlsxwriter loop writing the
//     same cells (goal: within 1.5 times);
//  2. a member list of 10,000 rows rendered and written to PDF, in pages per second, beside LibreOffice
//     converting the same rows from CSV when it is installed (goal: ours faster).
#include "platform/db/Decimal.h"
#include "platform/report/BandReport.h"
#include "platform/report/GridExport.h"
#include "platform/report/ReportExport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

constexpr int Rows = 100000, Cols = 10;

// A grid's model as the list grid gives it: display texts, native values on the edit role.
class Grid : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &p) const override { return p.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &p) const override { return p.isValid() ? 0 : Cols; }
    static QVariant valueAt(int r, int c)
    {
        switch (c % 5) {
        case 0: return QStringLiteral("%1").arg(r, 6, 10, QChar('0'));
        case 1: return QStringLiteral("Membro número %1 da Conceição").arg(r);
        case 2: return QDate(2026, 1, 1).addDays(r % 365);
        case 3: return QVariant::fromValue(Decimal::fromRaw(qint64(r) * 1234 + c));
        default: return r * 3 + c;
        }
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role == Qt::EditRole)
            return valueAt(i.row(), i.column());
        if (role != Qt::DisplayRole)
            return {};
        const QVariant v = valueAt(i.row(), i.column());
        if (v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toLocaleString(2);
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QStringLiteral("Coluna %1").arg(s)) : QVariant();
    }
};

double bareLoop(const QString &file)
{
    // The cells prepared beforehand: the loop measures the writer alone.
    std::vector<std::vector<QByteArray>> texts(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; c += 5) {
            texts[r].push_back(Grid::valueAt(r, c).toString().toUtf8());
            texts[r].push_back(Grid::valueAt(r, c + 1).toString().toUtf8());
        }
    QElapsedTimer t;
    t.start();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00");
    for (int c = 0; c < Cols; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), "Coluna", nullptr);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            const lxw_row_t row = lxw_row_t(r + 1);
            switch (c % 5) {
            case 0:
            case 1: worksheet_write_string(sheet, row, lxw_col_t(c), texts[r][(c / 5) * 2 + c % 5].constData(), nullptr); break;
            case 2: {
                const QDate d = QDate(2026, 1, 1).addDays(r % 365);
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, lxw_col_t(c), &dt, date);
                break;
            }
            case 3: worksheet_write_number(sheet, row, lxw_col_t(c), (qint64(r) * 1234 + c) / 10000.0, money); break;
            default: worksheet_write_number(sheet, row, lxw_col_t(c), r * 3 + c, nullptr); break;
            }
        }
    workbook_close(book);
    return t.elapsed() / 1000.0;
}

void memberList(BandReport &rel)
{
    const double w = rel.page.contentWidth();
    TextObject *t = rel.reportTitle().addText("Titulo", {0, 0, w, 12}, "Relatório de Membros Sintético");
    t->font.pointSize = 21;
    t->font.bold = true;
    t->fill = QColor(0, 0, 128);
    t->color = Qt::white;
    t->align = Qt::AlignCenter;
    rel.reportTitle().height = 14;
    rel.pageHeader().height = 8;
    rel.pageHeader().addGradient("G", {0, 5.5, w, 1.5}, QColor(0, 0, 255), QColor(135, 206, 250));
    rel.master().dataset = "Db_Master";
    rel.master().height = 5;
    const char *fields[] = {"CDMEMBRO", "FSMEMBRO", "STS_MEM", "FREQREUN", "TELEFONE", "TELEFONE1"};
    const double xs[] = {0, 18, 90, 115, 140, 165}, ws[] = {18, 72, 25, 25, 25, 25};
    for (int i = 0; i < 6; ++i) {
        rel.pageHeader().addText(QString("C%1").arg(i), {xs[i], 0, ws[i], 5}, fields[i])->font.bold = true;
        rel.master().addText(QString("V%1").arg(i), {xs[i], 0, ws[i], 5}, QStringLiteral("[Db_Master.\"%1\"]").arg(fields[i]));
    }
    rel.pageFooter().height = 6;
    rel.pageFooter().addText("P", {w - 40, 1, 40, 5}, "[Page#] de [TotalPages#]")->align = Qt::AlignRight;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;

    const double bare = bareLoop(dir.filePath("bare.xlsx"));
    Grid grid;
    QElapsedTimer t;
    t.start();
    GridExport::toXlsx(GridSource(&grid), dir.filePath("grid.xlsx"));
    const double ours = t.elapsed() / 1000.0;
    std::printf("XLSX %d x %d: bare libxlsxwriter %.2f s, grid export %.2f s, ratio %.2f (goal <= 1.5)\n", Rows, Cols, bare,
                ours, ours / bare);

    constexpr int Members = 10000;
    auto data = std::make_shared<TableReportData>(QStringList{"CDMEMBRO", "FSMEMBRO", "STS_MEM", "FREQREUN", "TELEFONE", "TELEFONE1"});
    QByteArray csv = "CDMEMBRO;FSMEMBRO;STS_MEM;FREQREUN;TELEFONE;TELEFONE1\n";
    for (int i = 1; i <= Members; ++i) {
        const QVariantList row{QStringLiteral("%1").arg(i, 6, 10, QChar('0')), QStringLiteral("Membro da Conceição %1").arg(i),
                               "Ativo", "Frequente", QStringLiteral("(11) 4000-%1").arg(i % 10000, 4, 10, QChar('0')), ""};
        data->addRow(row);
        QStringList cells;
        for (const QVariant &v : row)
            cells.append(v.toString());
        csv += cells.join(';').toUtf8() + '\n';
    }
    BandReport rel("Rel_MembroSint");
    memberList(rel);
    rel.setDataset("Db_Master", data);
    t.restart();
    const ReportDocument doc = rel.prepare();
    const double rendered = t.elapsed() / 1000.0;
    ReportExport::toPdf(doc, dir.filePath("membros.pdf"));
    const double total = t.elapsed() / 1000.0;
    std::printf("Report %d rows: %d pages, rendered in %.2f s, PDF written in %.2f s in all: %.0f pages/s\n", Members,
                doc.pageCount(), rendered, total, doc.pageCount() / total);

    const QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty()) {
        std::printf("LibreOffice: not installed, no comparison\n");
        return 0;
    }
    QFile f(dir.filePath("membros.csv"));
    f.open(QIODevice::WriteOnly);
    f.write(csv);
    f.close();
    t.restart();
    QProcess p;
    p.start(office, {"--headless", "--convert-to", "pdf", "--outdir", dir.path(), f.fileName()});
    p.waitForFinished(600000);
    const double lo = t.elapsed() / 1000.0;
    std::printf("LibreOffice CSV to PDF: %.2f s (ours %.2f s, %s)\n", lo, total, total < lo ? "faster" : "slower");
    return 0;
}
