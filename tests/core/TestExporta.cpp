// The grid export popup: proposed names with the date and time, the formats written (XLSX read back from its
// zip, XLS, HTML and TXT against golden files, PDF through the grid's link), the open question and failures.
#include "Fixture.h"
#include "core/RecordScreen.h"
#include "core/Unt_Exporta.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/os/Clock.h"
#include "platform/os/ShellOpen.h"
#include "platform/ui/Callout.h"
#include "platform/ui/ListGrid.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QXmlStreamReader>
#include <zip.h>

namespace {

// Also keeps what the save dialog was asked with.
class Dialogs2 : public ScriptedDialogs
{
public:
    // Holds one record per call to saveFileName, in call order, so a test can check the caption,
    // proposed path and filter of each save dialog it caused.
    struct Save { QString caption, suggested, filter; };
    QList<Save> saves;
    // Appends the arguments before deferring to the scripted base, so a call that the base answers
    // with an empty name (a cancel) is still recorded.
    QString saveFileName(const QString &caption, const QString &suggested, const QString &filter) override
    {
        saves.append({caption, suggested, filter});
        return ScriptedDialogs::saveFileName(caption, suggested, filter);
    }
};

// Tithes as a register lists them: an accent, a date, an amount, empty cells; the filter hides the third row.
struct Tithes
{
    // Gives one table with text, DATE, NUMERIC(15,2) and INTEGER columns. Every column but the key
    // may be NULL, so the writers meet text, a date, a decimal amount, a count and empty cells.
    TempDatabase db{"CREATE TABLE DIZIMO (CDDIZIMO VARCHAR(6) NOT NULL PRIMARY KEY, FSMEMBRO VARCHAR(60), "
                    "DT_DIZIMO DATE, VL_DIZIMO NUMERIC(15,2), QTD INTEGER, OBS VARCHAR(60));"};
    // Members are built in declaration order, so the database exists before the dataset takes its
    // connection, and the dataset exists before the model wraps it.
    Dataset q{&db.connection()};
    DatasetModel model{&q};

    Tithes()
    {
        auto &c = db.connection();
        // This first record carries accented letters and the markup characters <, >, & and a
        // double quote in OBS, so each writer's escaping shows in its output.
        c.execute("INSERT INTO DIZIMO VALUES ('000001', 'José Conceição', '2026-03-01', 1234.56, 3, 'Dízimo <março> & \"oferta\"')");
        // The second record leaves QTD and OBS NULL, which the tests below expect to come out as
        // cells with no value.
        c.execute("INSERT INTO DIZIMO VALUES ('000002', 'Ana', '2026-03-15', 50, NULL, NULL)");
        // The third record has a NULL date. The filter below hides it, so no export may contain
        // it.
        c.execute("INSERT INTO DIZIMO VALUES ('000003', 'Paulo', NULL, 10.5, 1, 'Fora do filtro')");
        // ORDER BY fixes the row order, so in the outputs row 2 is always code 000001 and row 3 is
        // always 000002.
        q.setSql("SELECT * FROM DIZIMO ORDER BY CDDIZIMO");
        q.open();
        // The column index is looked up only after open() and captured by value, so the filter
        // does not search for the field on every row.
        const int cd = q.fieldIndex("CDDIZIMO");
        // Keeps every buffered row whose code is not "000003". The exporters are expected to
        // honour this, leaving two of the three rows.
        q.setFilter([cd](const Dataset &d, int row) { return d.bufferValue(row, cd).toString() != "000003"; });
        // Fixes the exported columns and their captions in this order, so in a sheet column C is
        // the date, D the amount and E the count, and header cells show the captions.
        model.setColumns({"CDDIZIMO", "FSMEMBRO", "DT_DIZIMO", "VL_DIZIMO", "QTD", "OBS"},
                         {"Código", "Membro", "Data", "Valor", "Qtd.", "Observação"});
    }
};

// Returns the whole file, or an empty array if it cannot be opened, so a missing output fails a
// comparison instead of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns one entry of a zip archive, read with libzip. The buffer is sized from the entry's
// uncompressed size given by zip_stat. If the archive does not open, the entry is absent or the
// entry cannot be opened, the result is empty.
QByteArray zipEntry(const QString &archive, const char *entry)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, entry, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, entry, 0)) {
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    // Reached on every path once the archive has opened, so it is closed even when the entry is
    // missing.
    zip_close(z);
    return out;
}

// ZAMBRE_TEST_DIR is a string literal that is joined at compile time with "/core/golden/". The
// file name is appended to that folder.
QString golden(const char *name) { return QStringLiteral(ZAMBRE_TEST_DIR "/core/golden/") + QLatin1String(name); }

} // namespace

class TestExporta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function. The fixed clock makes every proposed name end in the same
    // stamp, and the recording opener replaces the desktop's: it notes each path and answers with
    // openerTakes.
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)));
        opened.clear();
        // This is reset on each run because the data-driven open test sets it to false for one
        // row.
        openerTakes = true;
        ShellOpen::setOpener([this](const QString &f) {
            opened.append(f);
            return openerTakes;
        });
    }
    // Empty values return the clock and the opener to their defaults, so a fixed time or a
    // recorder does not leak past the test.
    void cleanup()
    {
        Clock::setFixed({});
        ShellOpen::setOpener({});
    }

    // Each radio item index is paired with the extension and the save-dialog filter that it must
    // produce: 0 PDF, 1 XLSX, 2 HTML, 3 TXT, 4 XLS.
    void proposedNameCarriesTheStamp_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("filter");
        QTest::newRow("PDF") << 0 << "pdf" << "Documentos PDF (*.pdf)";
        QTest::newRow("XLSX") << 1 << "xlsx" << "Microsoft Excel 2007 ou superior (*.xlsx)";
        QTest::newRow("HTML") << 2 << "html" << "Arquivos HTML (*.html)";
        QTest::newRow("TXT") << 3 << "txt" << "Arquivos Texto (*.txt)";
        QTest::newRow("XLS") << 4 << "xls" << "Microsoft Excel 97-2003 (*.xls)";
    }
    // The suggested name is folder + "/" + base name + stamp + "." + extension. With item 1 this
    // gives ".../GradeDizimo 01-03-2026 14¨05¨09.xlsx". The trailing space in the base name
    // separates it from the stamp.
    void proposedNameCarriesTheStamp()
    {
        QFETCH(int, item);
        QFETCH(QString, extension);
        QFETCH(QString, filter);
        Tithes t;
        QTemporaryDir folder;
        Dialogs2 dialogs; // no file answer: the dialog is cancelled
        TFrma_Exporta frame;
        frame.ExpTituloDlg = "Exportar Grade de Dizimos";
        frame.ExpDiretorioDlg = folder.path();
        frame.ExpFileNameDlg = "GradeDizimo ";
        frame.ExpGRD_Exportar = GridSource(&t.model);
        frame.setItemIndex(item);
        // Btn_ExportaClick returns the path it wrote. A cancelled save dialog yields an empty
        // string.
        QCOMPARE(frame.Btn_ExportaClick(), QString());
        QCOMPARE(dialogs.saves.size(), 1);
        QCOMPARE(dialogs.saves[0].caption, QStringLiteral("Exportar Grade de Dizimos"));
        QCOMPARE(dialogs.saves[0].suggested, folder.path() + QStringLiteral("/GradeDizimo 01-03-2026 14¨05¨09.") + extension);
        QCOMPARE(dialogs.saves[0].filter, filter);
        // After a cancel, nothing is asked, nothing is written, and the global Exportacao is back
        // to null.
        QVERIFY(dialogs.requests.isEmpty()); // cancelled: no question
        QVERIFY(QDir(folder.path()).isEmpty());
        QCOMPARE(Exportacao, nullptr);
    }

    void stampUsesTheDiaeresisBetweenTheTimeParts()
    {
        // The stamp is the fixed clock as day-month-year, then hours, minutes and seconds joined
        // by U+00A8 (diaeresis) instead of colons.
        QCOMPARE(TFrma_Exporta::carimbo(), QString::fromUtf8("01-03-2026 14\u00A805\u00A809"));
        // "01-03-2026 " takes 11 characters and "14" takes indexes 11–12, so index 13 is the first
        // time separator, code 168.
        QCOMPARE(TFrma_Exporta::carimbo().at(13).unicode(), char16_t(168));
    }

    void anUnwritableStartFolderFallsBackToTheDocuments()
    {
        // A folder that does not exist gives the same answer as no folder at all. An existing
        // writable folder comes back unchanged.
        QCOMPARE(TExporta::pastaInicial("/nonexistent-folder"), TExporta::pastaInicial(QString()));
        QTemporaryDir folder;
        QCOMPARE(TExporta::pastaInicial(folder.path()), folder.path());
    }

    void xlsxKeepsNumbersDatesAndOnlyTheFilteredRows()
    {
        Tithes t;
        QTemporaryDir folder;
        const QString file = folder.filePath("dizimos.xlsx");
        Dialogs2 dialogs;
        dialogs.fileAnswers = {file};
        // Answering No to the open question keeps the shell opener from being called.
        dialogs.answers = {DialogLayer::No};
        TExporta e;
        e.setGRD_Exportar(GridSource(&t.model));
        QCOMPARE(e.Exportar(exExcel, 0), file);

        // Reading the sheet back from the archive also proves the XLSX is a readable zip with the
        // expected entry.
        const QString sheet = QString::fromUtf8(zipEntry(file, "xl/worksheets/sheet1.xml"));
        QVERIFY2(!sheet.isEmpty(), "the workbook opens and has its sheet");
        // Row 1 holds the captions as inline strings with style 1.
        QVERIFY(sheet.contains("<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>Código</t></is></c>"));
        QVERIFY(sheet.contains("<is><t>José Conceição</t></is>"));
        // Spreadsheet dates are day counts from 1899-12-30. For 2026-03-01 that is 46082, which
        // must be stored as the cell's value.
        const int serial = int(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 1)));
        // A date and an amount, as numbers with a format of their own.
        const QRegularExpression date(QStringLiteral("<c r=\"C2\" s=\"(\\d+)\"><v>%1</v></c>").arg(serial));
        const QRegularExpression amount(QStringLiteral("<c r=\"D2\" s=\"(\\d+)\"><v>1234.56</v></c>"));
        QVERIFY(date.match(sheet).hasMatch());
        QVERIFY(amount.match(sheet).hasMatch());
        // Different style indexes show that the date and the amount each carry their own number
        // format. Both formats are then found in styles.xml.
        QVERIFY(date.match(sheet).captured(1) != amount.match(sheet).captured(1));
        // The count has no s attribute, so it is a plain number with no format.
        QVERIFY(sheet.contains("<c r=\"E2\"><v>3</v></c>"));                                       // a count
        QVERIFY(sheet.contains("<row r=\"3\""));
        // Row 3 is record 000002, whose QTD would be E3. No cell element is written for a NULL.
        QVERIFY(!sheet.contains("E3"));                  // empty cells stay empty
        // The header and two filtered records fill rows 1–3 only.
        QVERIFY(!sheet.contains("<row r=\"4\""));        // the filtered row is not there
        QVERIFY(!sheet.contains("Paulo"));
        const QString styles = QString::fromUtf8(zipEntry(file, "xl/styles.xml"));
        QVERIFY(styles.contains("formatCode=\"dd/mm/yyyy\""));
        QVERIFY(styles.contains("formatCode=\"#,##0.00\""));
        // Including hidden entries also catches temporary files left from writing the archive.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"dizimos.xlsx"}); // no leftovers
    }

    void htmlAndTextMatchTheirGoldenFiles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("goldenFile");
        QTest::newRow("HTML") << int(exHTML) << golden("grade.html");
        QTest::newRow("TXT") << int(exText) << golden("grade.txt");
    }
    void htmlAndTextMatchTheirGoldenFiles()
    {
        QFETCH(int, type);
        QFETCH(QString, goldenFile);
        Tithes t;
        QTemporaryDir folder;
        // The answered name has no extension. The exporter is expected to add "." and
        // Extensoes[type].
        const QString file = folder.filePath("saida");
        Dialogs2 dialogs;
        dialogs.fileAnswers = {file};
        dialogs.answers = {DialogLayer::No};
        TExporta e;
        e.setTituloDlg("Exportar Grade de Dizimos");
        e.setGRD_Exportar(GridSource(&t.model));
        const QString written = e.Exportar(TSupportedExportType(type), 0);
        QCOMPARE(written, file + '.' + Extensoes[type]); // a name typed without extension gets the format's
        const QByteArray actual = readFile(written);
        // With ZAMBRE_WRITE_GOLDEN set, the golden file is overwritten with the current output
        // before the comparison, which then passes. This is only for regenerating the golden
        // files.
        if (qEnvironmentVariableIsSet("ZAMBRE_WRITE_GOLDEN")) {
            QFile g(goldenFile);
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(actual);
        }
        // Comparing as QString makes a failure print readable text rather than bytes.
        QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(readFile(goldenFile)));
    }

    void xlsIsAnExcelXmlSpreadsheet()
    {
        Tithes t;
        // xlsBytes builds the spreadsheet XML in memory, so no dialog or file is involved.
        const QByteArray xml = GridExport::xlsBytes(GridSource(&t.model));
        QXmlStreamReader reader(xml);
        QStringList cells;
        // Each Data element is paired with its Type attribute, which lives in the spreadsheet
        // namespace. This turns the document into a flat list that can be compared.
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Data") {
                const QString type = reader.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "Type").toString();
                cells.append(type + ':' + reader.readElementText());
            }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        // The codes stay String, keeping their leading zeros. Dates become midnight DateTime
        // values and amounts and counts become Number. The markup characters come back unescaped
        // after parsing. The second record stops at Number:50 because its NULL cells write no
        // Data, and the filtered record is absent.
        QCOMPARE(cells, (QStringList{"String:Código", "String:Membro", "String:Data", "String:Valor", "String:Qtd.", "String:Observação",
                                     "String:000001", "String:José Conceição", "DateTime:2026-03-01T00:00:00.000", "Number:1234.56",
                                     "Number:3", "String:Dízimo <março> & \"oferta\"",
                                     "String:000002", "String:Ana", "DateTime:2026-03-15T00:00:00.000", "Number:50"}));
        // This processing instruction marks the XML as a spreadsheet for office programs.
        QVERIFY(xml.contains("<?mso-application progid=\"Excel.Sheet\"?>"));
    }

    void pdfGoesThroughTheGridLink()
    {
        Tithes t;
        QTemporaryDir folder;
        Dialogs2 dialogs;
        dialogs.fileAnswers = {folder.filePath("grade.pdf")};
        dialogs.answers = {DialogLayer::No};
        TFrma_Exporta frame;
        frame.ExpFileNameDlg = "GradePedidoOracao ";
        frame.LinkPDF.documentCaption = "Grade de Dízimos";
        frame.LinkPDF.pdfTitle = "Dízimos";
        frame.ExpGRD_Exportar = GridSource(&t.model);
        // A fresh frame selects item 0, so clicking without choosing exports PDF through the link.
        QCOMPARE(frame.itemIndex(), 0);
        QCOMPARE(frame.Btn_ExportaClick(), folder.filePath("grade.pdf"));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(folder.filePath("grade.pdf")), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        // Width greater than height is how the landscape page is checked.
        QVERIFY(pdf.pagePointSize(0).width() > pdf.pagePointSize(0).height()); // A4 landscape
        const QString text = pdf.getAllText(0).text();
        // The text must hold the document caption, a header, the first record's name, the date in
        // dd/MM/yyyy form, the amount with "." grouping and "," decimals, and the page footer.
        for (const char *expected : {"Grade de Dízimos", "Observação", "José Conceição", "01/03/2026", "1.234,56", "1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains("Paulo"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Dízimos"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Creator).toString(), QStringLiteral("Zambrelinora"));
        // section('/', -1) keeps only the file name, which uses this frame's base name and the
        // fixed stamp.
        QCOMPARE(dialogs.saves[0].suggested.section('/', -1), QStringLiteral("GradePedidoOracao 01-03-2026 14¨05¨09.pdf"));
    }

    // Each row gives the answer to the open question, what the opener returns, and whether the
    // opener must be called.
    void theFileOpensOnlyOnYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("opens");
        QTest::newRow("yes") << int(DialogLayer::Yes) << true << true;
        QTest::newRow("no") << int(DialogLayer::No) << true << false;
        // On Yes the opener is still called. When it returns false, a second message reports that
        // no program handles the type.
        QTest::newRow("yes, no program for the type") << int(DialogLayer::Yes) << false << true;
    }
    void theFileOpensOnlyOnYes()
    {
        QFETCH(int, answer);
        QFETCH(bool, taken);
        QFETCH(bool, opens);
        openerTakes = taken;
        Tithes t;
        QTemporaryDir folder;
        const QString file = folder.filePath("grade.txt");
        Dialogs2 dialogs;
        dialogs.fileAnswers = {file};
        dialogs.answers = {answer};
        TFrma_Exporta frame;
        frame.ExpGRD_Exportar = GridSource(&t.model);
        frame.setItemIndex(3);
        frame.Btn_ExportaClick();
        // One question is always asked. A declining opener adds exactly one notice.
        QCOMPARE(dialogs.requests.size(), taken ? 1 : 2);
        QCOMPARE(dialogs.requests[0].caption, QStringLiteral("Abrir Arquivo:|"));
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Deseja Abrir o Arquivo %1?").arg(file));
        QCOMPARE(dialogs.requests[0].buttons, DialogLayer::Yes | DialogLayer::No);
        QCOMPARE(opened, opens ? QStringList{file} : QStringList{});
        if (!taken)
            QCOMPARE(dialogs.requests[1].text,
                     QStringLiteral("Não há programa definido neste computador para abrir arquivos TXT.\n"
                                    "O arquivo foi gravado em %1.").arg(file));
    }

    // The desktop's own opener starts, then gives up for want of a program: the user hears of it.
    void theDesktopsOpenerGivingUpIsReported()
    {
        // With the recorder cleared, the desktop's own opener runs. An xdg-open script that exits
        // with status 3 is put first on PATH, so that opener fails.
        ShellOpen::setOpener({});
        QTemporaryDir bin;
        QFile opener(bin.filePath("xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 3\n");
        opener.close();
        // Without the owner-execute bit the shell could not run the script.
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        Tithes t;
        QTemporaryDir folder;
        const QString file = folder.filePath("grade.txt");
        Dialogs2 dialogs;
        dialogs.fileAnswers = {file};
        dialogs.answers = {int(DialogLayer::Yes)};
        TFrma_Exporta frame;
        frame.ExpGRD_Exportar = GridSource(&t.model);
        frame.setItemIndex(3);
        frame.Btn_ExportaClick();
        // PATH is restored right after the click so the script cannot reach later code.
        // QTRY_COMPARE keeps processing events until two requests exist or it times out, so a
        // notice delivered after the click returns is still counted.
        qputenv("PATH", path);
        QTRY_COMPARE(dialogs.requests.size(), 2);
        QVERIFY2(dialogs.requests[1].text.contains(QLatin1String("arquivos TXT")), qPrintable(dialogs.requests[1].text));
    }

    void aFolderThatCannotBeWrittenIsReportedAndNothingIsAsked_data()
    {
        QTest::addColumn<int>("item");
        // Runs once for each of the five format indexes, so every writer is checked for the same
        // failure.
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void aFolderThatCannotBeWrittenIsReportedAndNothingIsAsked()
    {
        QFETCH(int, item);
        Tithes t;
        Dialogs2 dialogs;
        // The folder does not exist, so no writer can create the file.
        dialogs.fileAnswers = {"/nonexistent-folder/grade"};
        TFrma_Exporta frame;
        frame.ExpGRD_Exportar = GridSource(&t.model);
        frame.setItemIndex(item);
        try {
            frame.Btn_ExportaClick();
            QFAIL("the export must not pass for a success");
        } catch (const Error &e) {
            // The message names "grade." followed by an extension, so the extension is added
            // before the write is tried.
            QVERIFY2(e.text().startsWith("Não foi possível gravar o arquivo \"grade."), qPrintable(e.text()));
        }
        QVERIFY(dialogs.requests.isEmpty());
        QVERIFY(opened.isEmpty());
        QCOMPARE(Exportacao, nullptr); // released also when the export fails
    }

    void aTargetThatCannotBeReplacedIsLeftAsItWas()
    {
        Tithes t;
        QTemporaryDir folder;
        // The target is a folder: nothing can replace it, and the folder stays as it was.
        const QString target = folder.filePath("grade.xlsx");
        // A folder with the target's name cannot be replaced by a file.
        QDir().mkdir(target);
        try {
            GridExport::toXlsx(GridSource(&t.model), target);
            QFAIL("writing over a folder must fail");
        } catch (const Error &) {
        }
        // The folder survives, and no file, not even a hidden temporary one, is left beside it.
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void aViewExportsItsVisibleColumnsInItsOrder()
    {
        Tithes t;
        QTableView view;
        view.setModel(&t.model);
        // Hides OBS and moves Membro to the first visual position. The text export must follow the
        // view, not the model's order.
        view.setColumnHidden(5, true);
        view.horizontalHeader()->moveSection(1, 0); // Membro before Código
        // In the split lines, lines[0] is the header and lines[2] is the first record. Both pad
        // the first column to 16 characters: the 14-character name plus two spaces.
        const QStringList lines = QString::fromUtf8(GridExport::textBytes(GridSource(&view))).split('\n');
        QVERIFY(lines[0].startsWith("Membro          Código"));
        QVERIFY(!lines[0].contains("Observação"));
        QVERIFY(lines[2].startsWith("José Conceição  000001"));
    }

    void pivotAndSheetExportWhatTheirKindSays()
    {
        Tithes t;
        QStandardItemModel pivot;
        pivot.setHorizontalHeaderLabels({"Mês", "Total"});
        pivot.appendRow({new QStandardItem("Março"), new QStandardItem("1.284,56")});
        QTemporaryDir folder;
        Dialogs2 dialogs;
        dialogs.answers = {DialogLayer::No, DialogLayer::No};
        dialogs.fileAnswers = {folder.filePath("pivo.html"), folder.filePath("planilha.xls")};

        TFrma_Exporta frame;
        // ExpTipo 1 takes the pivot source. The grid is set too, to show that it is ignored.
        frame.ExpTipo = 1;
        frame.ExpGRD_Exportar = GridSource(&t.model);
        frame.ExpPVT_Exportar = GridSource(&pivot);
        frame.setItemIndex(2);
        frame.Btn_ExportaClick();
        const QString html = QString::fromUtf8(readFile(folder.filePath("pivo.html")));
        // The HTML holds the pivot's cell and none of the grid's records.
        QVERIFY(html.contains("<td>Março</td>") && !html.contains("José"));

        // Records each file it is asked to save, and whether Exportacao was set while saving.
        struct Sheet : SelfSavingSheet
        {
            QStringList saved;
            bool exporterSeen = false;
            void saveToFile(const QString &f) override
            {
                saved.append(f);
                exporterSeen = Exportacao != nullptr;
            }
            // An empty source, so the output can only come from saveToFile.
            GridSource gridSource() const override { return {}; }
        } sheet;
        // ExpTipo 2 hands the saving to the sheet itself.
        frame.ExpTipo = 2;
        frame.ExpPLAN_Exportar = &sheet;
        frame.setItemIndex(4);
        frame.Btn_ExportaClick();
        QCOMPARE(dialogs.saves[1].suggested.section('.', -1), QStringLiteral("xls"));
        QCOMPARE(sheet.saved, QStringList{folder.filePath("planilha.xls")});
        // Exportacao is set during the sheet's save and is null again after the click.
        QVERIFY(sheet.exporterSeen);
        QCOMPARE(Exportacao, nullptr);
    }

    void theCalloutStaysOpenUntilCancelled()
    {
        Tithes t;
        QWidget window;
        window.resize(500, 400);
        Callout callout(&window);
        auto *frame = new TFrma_Exporta;
        frame->ExpPopUP = &callout;
        frame->ExpGRD_Exportar = GridSource(&t.model);
        callout.setContent(frame);
        window.show();
        // The popup is anchored to a rectangle of the window, which must be shown first.
        callout.popup(&window, QRect(200, 10, 40, 30));
        QVERIFY(callout.isOpen());
        Dialogs2 dialogs; // the save dialog is cancelled
        // A cancelled save dialog must leave the popup open.
        frame->Btn_Exporta->click();
        QCOMPARE(dialogs.saves.size(), 1);
        QVERIFY(callout.isOpen());
        QSignalSpy closed(&callout, &Callout::closed);
        // Only the cancel button closes it, and closed is emitted exactly once.
        frame->Btn_CancExporta->click();
        QVERIFY(!callout.isOpen());
        QCOMPARE(closed.count(), 1);
    }

    void aRecordScreenGridExportsAsItShows()
    {
        Tithes t;
        QWidget window;
        ListGrid grid(&window);
        grid.setDataset(&t.q);
        grid.beginUpdate();
        grid.addColumn(ListColumn("Membro", "FSMEMBRO"));
        // A Currency column, whose type must reach the sheet as a money format.
        grid.addColumn(ListColumn("Valor", "VL_DIZIMO", ValueType::Currency, 100, ColumnEditor::Currency));
        grid.endUpdate();
        Callout callout(&window);
        QTemporaryDir folder;
        ExportRequest r;
        r.grid = &grid;
        r.title = "Exportar Grade de Dizimos";
        r.baseName = "GradeDizimo ";
        r.folder = folder.path();
        r.linkCaption = "Grade de Dízimos";
        r.callout = &callout;
        // paraGrade copies the request's fields into a new frame, and unique_ptr deletes it at the
        // end of the test.
        std::unique_ptr<TFrma_Exporta> frame(TFrma_Exporta::paraGrade(r));
        QCOMPARE(frame->ExpTituloDlg, r.title);
        QCOMPARE(frame->ExpFileNameDlg, r.baseName);
        QCOMPARE(frame->ExpDiretorioDlg, r.folder);
        QCOMPARE(frame->LinkPDF.documentCaption, r.linkCaption);
        QCOMPARE(frame->ExpPopUP.data(), &callout);
        // ExpTipo 0 means the grid is the source.
        QCOMPARE(frame->ExpTipo, 0);

        Dialogs2 dialogs;
        dialogs.fileAnswers = {folder.filePath("grade.xlsx")};
        dialogs.answers = {DialogLayer::No};
        frame->setItemIndex(1);
        frame->Btn_ExportaClick();
        const QString sheet = QString::fromUtf8(zipEntry(folder.filePath("grade.xlsx"), "xl/worksheets/sheet1.xml"));
        QVERIFY(sheet.contains("<is><t>Valor</t></is>"));
        // With only two grid columns there is no column C in row 1.
        QVERIFY(!sheet.contains("C1"));                                   // the grid's two columns only
        QVERIFY(QRegularExpression("<c r=\"B2\" s=\"\\d+\"><v>1234.56</v></c>").match(sheet).hasMatch());
        const QString styles = QString::fromUtf8(zipEntry(folder.filePath("grade.xlsx"), "xl/styles.xml"));
        // The amount stays the number 1234.56 in B2, and its style carries the R$ currency format.
        QVERIFY2(styles.contains("formatCode=\"&quot;R$&quot; #,##0.00\""), qPrintable(styles)); // shown as money, kept as money
    }

    void aNewFrameStartsAtPdf()
    {
        // A choice made in one frame must not carry over to a frame created afterwards.
        TFrma_Exporta first;
        first.setItemIndex(3);
        TFrma_Exporta second;
        QCOMPARE(second.itemIndex(), 0);
        QCOMPARE(second.RdGr_Exporta->title(), QStringLiteral("Exportar  Para:"));
        // Button widths are compared only after show(), when the layout has sized them.
        QVERIFY(second.width() >= 143 && second.height() >= 254);
        second.show();
        for (const QToolButton *b : {second.Btn_Exporta, second.Btn_CancExporta})
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text())); // the whole caption shows
        QCOMPARE(second.Btn_Exporta->toolTip(), QStringLiteral("Exportar"));
        QCOMPARE(second.Btn_CancExporta->toolTip(), QStringLiteral("Cancelar"));
    }

private:
    // Paths given to the recording opener, in order.
    QStringList opened;
    // What the recording opener returns, meaning whether a program took the file.
    bool openerTakes = true;
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TestExporta)
#include "TestExporta.moc"
