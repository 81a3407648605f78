// The spreadsheet control and its XLSX worksheets: a list grid written by the grid export comes back with
// its texts, codes, dates and money as they were; the sheet saves itself in the format its file name asks
// for; a file it cannot read leaves what it showed.
#include "Fixture.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/Script.h"
#include "platform/report/BandReport.h"
#include "platform/report/GridExport.h"
#include "platform/report/XlsxSheet.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Spreadsheet.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Dereferences the parse result directly, so only literals that parse may be passed. Comparing
// Decimals keeps the money checks exact instead of going through double.
Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempDatabase> db;
    // Dataset over table D, opened once in initTestCase and given to every grid that writeList
    // builds.
    std::unique_ptr<Dataset> ds;
    // One temporary directory for the whole class; every workbook written by the tests lands here.
    QTemporaryDir dir;

    // The list grid of a small register, written as the sheet page writes it.
    QString writeList(ListGrid &grid)
    {
        // Columns are added between beginUpdate and endUpdate. The Currency type with the currency
        // editor on the fourth column is what makes the export write money cells.
        grid.setDataset(ds.get());
        grid.beginUpdate();
        grid.addColumn({QStringLiteral("Código"), QStringLiteral("CD")});
        grid.addColumn({QStringLiteral("Dizimo"), QStringLiteral("NOME")});
        grid.addColumn({QStringLiteral("Data de Entrada"), QStringLiteral("DT"), ValueType::DateTime});
        grid.addColumn({QStringLiteral("Valor do Dizimo"), QStringLiteral("VL"), ValueType::Currency, 100, ColumnEditor::Currency});
        grid.endUpdate();
        // Every call writes the same file name, so each test overwrites the workbook of the one
        // before.
        const QString file = dir.filePath(QStringLiteral("GradeDizimoPlanilha.xlsx"));
        GridExport::toXlsx(GridSource(grid.view()), file);
        return file;
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<TempDatabase>();
        // The three rows cover codes with leading zeros, a name with accents, a NULL date, a NULL
        // amount, and an amount with four decimals that the sheet shows rounded to two.
        Script(&db->connection()).run(QStringLiteral(
            "CREATE TABLE D (CD VARCHAR(6) NOT NULL PRIMARY KEY, NOME VARCHAR(40), DT DATE, VL NUMERIC(18,4));"));
        db->connection().execute(QStringLiteral("INSERT INTO D VALUES ('000001', 'Culto de Ceia', '2026-03-01', 1234.5678)"));
        db->connection().execute(QStringLiteral("INSERT INTO D VALUES ('000002', 'João Araújo', NULL, 0.01)"));
        db->connection().execute(QStringLiteral("INSERT INTO D VALUES ('000010', 'Sem valor', '2026-12-31', NULL)"));
        ds = std::make_unique<Dataset>(&db->connection());
        // ORDER BY CD fixes sheet rows 1 to 3 as codes 000001, 000002 and 000010.
        ds->setSql(QStringLiteral("SELECT * FROM D ORDER BY CD"));
        ds->open();
    }
    void cleanupTestCase()
    {
        // The dataset is released before the database because it was built on the database's
        // connection.
        ds.reset();
        db.reset();
    }

    void listGridComesBackAsItWasWritten()
    {
        ListGrid grid;
        const SheetData sheet = XlsxSheet::read(writeList(grid));
        // Four rows: the caption row plus the three table rows.
        QCOMPARE(sheet.rowCount(), 4);
        QCOMPARE(sheet.cell(0, 0)->text(), QStringLiteral("Código"));
        QVERIFY(sheet.cell(0, 3)->bold);
        // Codes stay text with their zeros; dates are dates; money is exact money.
        QCOMPARE(sheet.cell(1, 0)->value, QVariant(QStringLiteral("000001")));
        QCOMPARE(sheet.cell(2, 1)->text(), QStringLiteral("João Araújo"));
        QCOMPARE(sheet.cell(1, 2)->value.toDate(), QDate(2026, 3, 1));
        QCOMPARE(sheet.cell(1, 2)->text(), QStringLiteral("01/03/2026"));
        // A NULL date may come back as no cell or as an empty one; the check accepts both.
        QVERIFY(!sheet.cell(2, 2) || sheet.cell(2, 2)->isEmpty());
        QCOMPARE(sheet.cell(1, 3)->format, SheetCell::Format::Currency);
        QCOMPARE(sheet.cell(1, 3)->value.value<Decimal>(), dec("1234.5678"));
        // The value keeps all of 1234.5678, while the text is rounded to two places with dot
        // thousands and comma decimals.
        QCOMPARE(sheet.cell(1, 3)->text(), QStringLiteral("R$ 1.234,57"));
        QCOMPARE(sheet.cell(2, 3)->value.value<Decimal>(), dec("0.01"));
        QCOMPARE(sheet.cell(3, 0)->text(), QStringLiteral("000010"));
    }

    void timesOfDayAndTimestampsStayWhatTheyWere()
    {
        QStandardItemModel model(1, 3);
        // A plain model without a dataset carries one value each of date-time, time-only and
        // date-only, to check that each reads back as its own type.
        model.setData(model.index(0, 0), QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)), Qt::EditRole);
        model.setData(model.index(0, 1), QTime(19, 30), Qt::EditRole);
        model.setData(model.index(0, 2), QDate(1999, 12, 31), Qt::EditRole);
        const QString file = dir.filePath(QStringLiteral("Horarios.xlsx"));
        GridExport::toXlsx(GridSource(&model), file);
        const SheetData sheet = XlsxSheet::read(file);
        QCOMPARE(sheet.cell(1, 0)->value.toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)));
        QCOMPARE(sheet.cell(1, 1)->value.toTime(), QTime(19, 30));
        QCOMPARE(sheet.cell(1, 2)->value.toDate(), QDate(1999, 12, 31));
    }

    void sheetShowsTheFileAndTypesIntoCells()
    {
        ListGrid grid;
        Spreadsheet s;
        s.loadFromFile(writeList(grid));
        QCOMPARE(s.text(1, 1), QStringLiteral("Culto de Ceia"));
        // Headers are letters: column index 3 is D. columnName(26) gives AA further down, so
        // column indices start at 0.
        QCOMPARE(s.view()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("D"));
        s.view()->setCurrentIndex(s.view()->model()->index(1, 3));
        QCOMPARE(s.formulaBar()->text(), QStringLiteral("R$ 1.234,57"));
        // Row index 1 in column 3 is named D2, so row names count from 1.
        QCOMPARE(s.cellName()->text(), QStringLiteral("D2"));
        // A money cell reads what is typed as money; a general cell keeps codes as text.
        s.setCellText(1, 3, QStringLiteral("2.000,50"));
        // The cell has the currency format, so typed text with a dot for thousands and a comma for
        // decimals becomes the exact Decimal 2000.5.
        QCOMPARE(s.value(1, 3).value<Decimal>(), dec("2000.5"));
        s.setCellText(5, 0, QStringLiteral("000123"));
        QCOMPARE(s.value(5, 0), QVariant(QStringLiteral("000123")));
        s.setCellText(5, 1, QStringLiteral("42"));
        // A general cell with digits and no leading zero becomes a number rather than text.
        QCOMPARE(s.value(5, 1).toLongLong(), 42);
        QCOMPARE(Spreadsheet::columnName(26), QStringLiteral("AA"));
    }

    void savesInTheFormatOfItsExtension()
    {
        ListGrid grid;
        Spreadsheet s;
        s.loadFromFile(writeList(grid));
        s.setCellText(2, 1, QStringLiteral("Ana"));
        const QString xlsx = dir.filePath(QStringLiteral("PlanilhaDizimo.xlsx"));
        // saveToFile picks the writer from the extension: xlsx here, then txt and html. An odt
        // name throws an Error.
        s.saveToFile(xlsx);
        const SheetData again = XlsxSheet::read(xlsx);
        QCOMPARE(again.cell(2, 1)->text(), QStringLiteral("Ana"));
        QCOMPARE(again.cell(1, 3)->value.value<Decimal>(), dec("1234.5678"));
        QCOMPARE(again.cell(1, 3)->format, SheetCell::Format::Currency);
        QCOMPARE(again.cell(3, 2)->value.toDate(), QDate(2026, 12, 31));
        QVERIFY(again.cell(0, 0)->bold);

        const QString txt = dir.filePath(QStringLiteral("PlanilhaDizimo.txt"));
        s.saveToFile(txt);
        QFile f(txt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The first row gives the captions, as in the grid the sheet was made from.
        QVERIFY2(text.startsWith(QStringLiteral("Código")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Ana")));
        // The text file holds the captions and not the sheet's column letters.
        QVERIFY(!text.contains(QStringLiteral("\tB\t")));

        s.saveToFile(dir.filePath(QStringLiteral("PlanilhaDizimo.html")));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("PlanilhaDizimo.html"))));
        QVERIFY_THROWS_EXCEPTION(Error, s.saveToFile(dir.filePath(QStringLiteral("PlanilhaDizimo.odt"))));
    }

    // Its PDF prints as a worksheet: column letters over the captions, the sheet's row numbers beside the rows.
    void pdfCarriesTheSheetsHeadings()
    {
        ListGrid grid;
        Spreadsheet s;
        s.loadFromFile(writeList(grid));
        GridPrintLink link;
        link.sheetHeadings = true;
        // pageTexts(0) lists the first page's texts in reading order, so their index positions
        // stand for their layout order.
        const QStringList texts = GridExport::report(s.gridSource(), link)->prepare().pageTexts(0);
        // Read down the page: the letters, then row 1 with the captions, then the rows from 2.
        const int a = int(texts.indexOf(QStringLiteral("A"))), um = int(texts.indexOf(QStringLiteral("1")));
        QVERIFY2(a >= 0 && a < um, qPrintable(texts.join('|')));
        QCOMPARE(texts.value(um + 1), QStringLiteral("Código"));
        // D comes three texts after A, so the letters A to D print together along one row.
        QCOMPARE(texts.value(a + 3), QStringLiteral("D"));
        const int primeira = int(texts.indexOf(s.text(1, 0)));
        // The text just before the first data row's code is its sheet row number 2, since row 1
        // holds the captions.
        QCOMPARE(texts.value(primeira - 1), QStringLiteral("2"));
        // Without the headings the captions lead.
        const QStringList simples = GridExport::report(s.gridSource(), GridPrintLink())->prepare().pageTexts(0);
        QCOMPARE(simples.first(), QStringLiteral("Código"));
    }

    void unreadableFileKeepsWhatWasShown()
    {
        ListGrid grid;
        Spreadsheet s;
        const QString good = writeList(grid);
        s.loadFromFile(good);
        const QString bad = dir.filePath(QStringLiteral("quebrada.xlsx"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Plain text under an xlsx name, so the file opens but cannot be read as a workbook.
        f.write("isto nao e uma planilha");
        f.close();
        QVERIFY_THROWS_EXCEPTION(Error, s.loadFromFile(bad));
        QCOMPARE(s.text(1, 1), QStringLiteral("Culto de Ceia"));
        // fileName still names the good file, so a later save does not go to the broken one.
        QCOMPARE(s.fileName(), good);
    }
};

QTEST_MAIN(TestSpreadsheet)
#include "TestSpreadsheet.moc"
