// Figures of the report engine and the grid export:
//  1. 100,000 rows x 10 columns to XLSX through the grid export, beside a bare libxlsxwriter loop writing the
//     same cells;
//  2. a member list of 10,000 rows rendered and written to PDF, beside a bare QPdfWriter/QPainter loop
//     drawing the same texts (and LibreOffice converting the same rows from CSV, when it is installed);
//  3. a master-detail report (contacts and their kinds) on 10,000 masters with 30,000 details beside 1,000
//     with 3,000: it must grow with the data, not with its square.
#include "support/Bench.h"
#include "platform/db/Decimal.h"
#include "platform/report/BandReport.h"
#include "platform/report/GridExport.h"
#include "platform/report/ReportExport.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <xlsxwriter.h>

namespace {

constexpr int Rows = 100000, Cols = 10;

// A grid's model as the list grid gives it over a dataset's buffer: the values held, native on the edit role,
// display texts made from them when asked (dates and money as the screens show them).
class Grid : public QAbstractTableModel
{
public:
    Grid()
    {
        m_cells.reserve(qsizetype(Rows) * Cols);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                m_cells.append(valueAt(r, c));
    }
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
        const QVariant &v = m_cells[qsizetype(i.row()) * Cols + i.column()];
        if (role == Qt::EditRole)
            return v;
        if (role != Qt::DisplayRole)
            return {};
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

private:
    QVector<QVariant> m_cells;
};

// The cells prepared beforehand, as the grid's model holds them: the bare loop measures the writer alone.
std::vector<std::vector<QByteArray>> bareTexts()
{
    std::vector<std::vector<QByteArray>> texts(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; c += 5) {
            texts[r].push_back(Grid::valueAt(r, c).toString().toUtf8());
            texts[r].push_back(Grid::valueAt(r, c + 1).toString().toUtf8());
        }
    return texts;
}

void bareLoop(const std::vector<std::vector<QByteArray>> &texts, const QString &file)
{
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

// The limit for the PDF: the same texts drawn straight with QPainter on a QPdfWriter, rows of 5 mm on A4
// pages with 10 mm margins, a page number at the foot.
void barePdf(const QVector<QVariantList> &rows, const QString &file)
{
    QPdfWriter pdf(file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    QPainter p(&pdf);
    const double mm = 300 / 25.4;
    const double xs[] = {0, 18, 90, 115, 140, 165}, ws[] = {18, 72, 25, 25, 25, 25};
    QFont font(QStringLiteral("Arial"), 8);
    p.setFont(font);
    double y = 22;
    int page = 1;
    for (const QVariantList &row : rows) {
        if (y + 5 > 297 - 16) {
            p.drawText(QRectF((190 - 40) * mm, (297 - 15) * mm, 40 * mm, 5 * mm), Qt::AlignRight, QStringLiteral("%1").arg(page++));
            pdf.newPage();
            y = 22;
        }
        for (int i = 0; i < 6; ++i)
            p.drawText(QRectF((10 + xs[i]) * mm, y * mm, ws[i] * mm, 5 * mm), Qt::AlignLeft | Qt::AlignVCenter,
                       row[i].toString());
        y += 5;
    }
    p.end();
}

// Contacts with three kinds each, the kinds listed by contact code as the contacts report reads them.
std::unique_ptr<BandReport> masterDetail(int masters)
{
    auto contatos = std::make_shared<TableReportData>(QStringList{"CDCONTATO", "NOME"});
    auto tipos = std::make_shared<TableReportData>(QStringList{"CDCONTATO", "TIPO", "DESCRICAO"});
    for (int i = 0; i < masters; ++i) {
        const QString cd = QStringLiteral("%1").arg(i, 6, 10, QChar('0'));
        contatos->addRow({cd, QStringLiteral("Contato %1").arg(i)});
        for (const char *tipo : {"Telefone", "E-mail", "Endereço"})
            tipos->addRow({cd, QString::fromUtf8(tipo), QStringLiteral("Descrição %1").arg(i)});
    }
    auto report = std::make_unique<BandReport>("Rel_Contato");
    BandReport &rel = *report;
    const double w = rel.page.contentWidth();
    rel.master().dataset = "CONTATO";
    rel.master().height = 8;
    rel.master().printIfDetailEmpty = true;
    rel.master().addText("Nome", {22, 2, w - 22, 5}, "[CONTATO.\"NOME\"]");
    rel.detail().dataset = "TIPOCONTATO";
    rel.detail().height = 5;
    rel.detail().masterField = "CDCONTATO";
    rel.detail().detailField = "CDCONTATO";
    rel.detail().addText("Tipo", {22, 0, 45, 5}, "[TIPOCONTATO.\"TIPO\"]");
    rel.detail().addText("Desc", {70, 0, w - 70, 5}, "[TIPOCONTATO.\"DESCRICAO\"]");
    rel.setDataset("CONTATO", contatos);
    rel.setDataset("TIPOCONTATO", tipos);
    return report;
}

// Files go to a memory file system where there is one: the export's flush to the disk then costs what it
// costs the bare loop, not whatever the disk, shared with other work, takes that moment.
QString scratchTemplate()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/bench_report-XXXXXX") : QString();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::settleHeap();
    const QString where = scratchTemplate();
    QTemporaryDir dir = where.isEmpty() ? QTemporaryDir() : QTemporaryDir(where);

    {
        const auto texts = bareTexts();
        Grid grid;
        const auto [ours, bare] = bench::pairedMedianMs(
            5, [&] { GridExport::toXlsx(GridSource(&grid), dir.filePath("grid.xlsx")); },
            [&] { bareLoop(texts, dir.filePath("bare.xlsx")); });
        bench::ratio("XLSX 100,000 x 10 cells, grid export against bare libxlsxwriter", ours, bare, 1.1);
    }

    constexpr int Members = 10000;
    auto data = std::make_shared<TableReportData>(QStringList{"CDMEMBRO", "FSMEMBRO", "STS_MEM", "FREQREUN", "TELEFONE", "TELEFONE1"});
    QVector<QVariantList> rows;
    QByteArray csv = "CDMEMBRO;FSMEMBRO;STS_MEM;FREQREUN;TELEFONE;TELEFONE1\n";
    for (int i = 1; i <= Members; ++i) {
        const QVariantList row{QStringLiteral("%1").arg(i, 6, 10, QChar('0')), QStringLiteral("Membro da Conceição %1").arg(i),
                               "Ativo", "Frequente", QStringLiteral("(11) 4000-%1").arg(i % 10000, 4, 10, QChar('0')), ""};
        data->addRow(row);
        rows.append(row);
        QStringList cells;
        for (const QVariant &v : row)
            cells.append(v.toString());
        csv += cells.join(';').toUtf8() + '\n';
    }
    BandReport rel("Rel_MembroSint");
    memberList(rel);
    rel.setDataset("Db_Master", data);
    int pages = 0;
    const auto [total, painter] = bench::pairedMedianMs(
        9,
        [&] {
            const ReportDocument doc = rel.prepare();
            pages = doc.pageCount();
            ReportExport::toPdf(doc, dir.filePath("membros.pdf"));
        },
        [&] { barePdf(rows, dir.filePath("bare.pdf")); });
    std::printf("member list of %d rows: %d pages\n", Members, pages);
    bench::ratio("10,000-row list to PDF, report engine against bare QPainter", total, painter, 1.3);

    {
        const auto small = masterDetail(1000), large = masterDetail(10000);
        const auto [largeReport, smallReport] =
            bench::pairedMedianMs(15, [&] { (void)large->prepare(); }, [&] { (void)small->prepare(); });
        bench::ratio("contacts report, 10,000/30,000 against 1,000/3,000 rows", largeReport, smallReport, 12);
    }

    const QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty()) {
        std::printf("LibreOffice: not installed, no comparison\n");
        return bench::finish();
    }
    QFile f(dir.filePath("membros.csv"));
    f.open(QIODevice::WriteOnly);
    f.write(csv);
    f.close();
    const double lo = bench::onceMs([&] {
        QProcess p;
        p.start(office, {"--headless", "--convert-to", "pdf", "--outdir", dir.path(), f.fileName()});
        p.waitForFinished(600000);
    });
    bench::ratio("10,000-row list to PDF, report engine against LibreOffice", total, lo, 1);
    return bench::finish();
}
