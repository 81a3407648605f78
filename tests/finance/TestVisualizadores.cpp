// The PDF window and the spreadsheet window: loading, moving between pages, finding, refusing what is not a
// PDF; opening a worksheet, saving it in another format, keeping the sheet when a file cannot be read.
#include "ScreenTest.h"
#include "finance/AbaDocumentos.h"
#include "finance/Unt_Excel.h"
#include "finance/Unt_Pdf.h"
#include "platform/ui/PdfPane.h"
#include "platform/Error.h"
#include "platform/report/BandReport.h"
#include "platform/report/GridExport.h"
#include "platform/report/ReportExport.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Spreadsheet.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// A PDF of three pages, the last with "recibo" in it.
QString threePages(const QTemporaryDir &dir)
{
    // Each dataset row lands on its own page, so the three rows of Db_Master give the three-page
    // file. The field reads column T of the current row.
    BandReport rel("Rel");
    rel.master().dataset = "Db_Master";
    rel.master().height = 280; // one row a page
    rel.master().addText("T", {0, 0, 100, 6}, "[Db_Master.\"T\"]");
    rel.setDataset("Db_Master", std::make_shared<TableReportData>(
                                    QStringList{"T"}, QVector<QVariantList>{{"Primeira página"}, {"Segunda"}, {"Terceira com recibo"}}));
    const QString file = dir.filePath("tres.pdf");
    // The file is written inside dir, so it goes away when the caller's QTemporaryDir ends.
    ReportExport::toPdf(rel.prepare(), file);
    return file;
}

// Each value is one way the closing rows of pdfWindowClosesEveryWay end the window: the Act_Fechar
// action followed by close(), an Escape key click, or close() alone.
enum class Closing { FecharThenClose, Escape, CloseButton };

} // namespace

class TestVisualizadores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pages count from zero, so ultima on three pages gives 2. The search finds "RECIBO" in
    // "recibo" on page index 2, starting from the first page.
    void pdfWindowPagesAndFinds()
    {
        QTemporaryDir dir;
        const QString file = threePages(dir);

        ScriptedDialogs dialogs;
        TFrm_Pdf pdf;
        QCOMPARE(pdf.windowTitle(), QStringLiteral("Visualizador de PDF"));
        QVERIFY(pdf.carregar(file));
        QCOMPARE(pdf.paginas(), 3);
        pdf.ultima();
        QCOMPARE(pdf.paginaAtual(), 2);
        pdf.anterior();
        QCOMPARE(pdf.paginaAtual(), 1);
        pdf.primeira();
        QVERIFY(pdf.buscar("RECIBO"));
        QCOMPARE(pdf.paginaAtual(), 2);
        // The failed search is the only dialog request recorded in the whole sequence.
        QVERIFY(!pdf.buscar("inexistente"));
        QCOMPARE(dialogs.requests.size(), 1);
        // zoom takes a percentage: 200 becomes a factor of 2.0 on the view.
        pdf.zoom(200);
        QCOMPARE(pdf.PDFView->zoomFactor(), 2.0);

        // A file with a .pdf name but text inside must fail to load. The failed load also drops
        // the page count to 0 instead of keeping the three earlier pages.
        QFile naoPdf(dir.filePath("falso.pdf"));
        QVERIFY(naoPdf.open(QIODevice::WriteOnly));
        naoPdf.write("não é pdf");
        naoPdf.close();
        QVERIFY(!pdf.carregar(naoPdf.fileName()));
        QCOMPARE(pdf.paginas(), 0);
    }

    // The payable documents' magnifier opens the window on the document; however the user closes it, the
    // window ends and nothing else does.
    void pdfWindowClosesEveryWay_data()
    {
        QTest::addColumn<Closing>("closing");
        QTest::newRow("Fechar, then the close button") << Closing::FecharThenClose;
        QTest::newRow("Esc") << Closing::Escape;
        QTest::newRow("close button or Alt+F4") << Closing::CloseButton;
    }
    void pdfWindowClosesEveryWay()
    {
        QFETCH(Closing, closing);
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        QPointer<QDialog> shown;
        int lastPage = -1;
        bool openAfter = true;
        // onExec stands in for the modal run. It shows the window, moves to the last page, closes
        // the window in the row's way, and then returns the window's result as exec's answer.
        // Visibility is read right after closing.
        dialogs.onExec = [&](QDialog *w) {
            shown = w;
            w->show();
            auto *pdf = qobject_cast<TFrm_Pdf *>(w);
            pdf->ultima();
            lastPage = pdf->paginaAtual();
            switch (closing) {
            case Closing::FecharThenClose:
                w->findChild<QAction *>(QStringLiteral("Act_Fechar"))->trigger();
                w->close();
                break;
            case Closing::Escape:
                QTest::keyClick(w, Qt::Key_Escape);
                break;
            case Closing::CloseButton:
                w->close();
                break;
            }
            openAfter = w->isVisible();
            return w->result();
        };
        // abrirPdf returns a callable that takes the path. Calling it runs the window through
        // onExec above.
        TAbaDocumentos::abrirPdf()(threePages(dir));
        // No message box appears, whichever way the window was closed.
        QVERIFY(dialogs.requests.isEmpty());
        QCOMPARE(lastPage, 2);
        QVERIFY(!openAfter);
        // A QPointer turns null once its object is deleted, so the window no longer exists after
        // the call returns.
        QVERIFY(shown.isNull()); // freed by its opener
    }

    // The window's owner closing while the document is shown takes the window with it.
    void pdfWindowGoesWithItsOwner()
    {
        QTemporaryDir dir;
        auto owner = std::make_unique<QWidget>();
        owner->show();
        // The owner is the parent, and pdf is deleted nowhere here. The QPointer shows whether the
        // parent took it along.
        QPointer<TFrm_Pdf> pdf = new TFrm_Pdf(owner.get());
        QVERIFY(pdf->carregar(threePages(dir)));
        pdf->show();
        pdf->proxima();
        QCOMPARE(pdf->paginaAtual(), 1);
        owner->close();
        // Deleting a QWidget deletes its children, which nulls the QPointer.
        owner.reset();
        QVERIFY(pdf.isNull());
    }

    void spreadsheetWindowOpensAndSaves()
    {
        QTemporaryDir dir;
        // Two rows of codes and titles with headers, exported to xlsx as the worksheet to open.
        // Report->text(1,1) and text(2,1) are the Título cells of the first and second rows.
        QStandardItemModel model(2, 2);
        model.setHorizontalHeaderLabels({"Código", "Título"});
        model.setItem(0, 0, new QStandardItem("000001"));
        model.setItem(0, 1, new QStandardItem("Aluguel"));
        model.setItem(1, 0, new QStandardItem("000002"));
        model.setItem(1, 1, new QStandardItem("Água"));
        const QString xlsx = dir.filePath("titulos.xlsx");
        GridExport::toXlsx(GridSource(&model), xlsx);

        ScriptedDialogs dialogs;
        QStringList errors;
        ErrorCollector collector(errors);
        TFrm_Excel excel;
        QCOMPARE(excel.windowTitle(), QStringLiteral("Visualizador de Planilhas"));
        // fileAnswers is what the file prompt returns, so Btn_Abrir opens this path without a real
        // file dialog.
        dialogs.fileAnswers = {xlsx};
        excel.findChild<QToolButton *>("Btn_Abrir")->click();
        QCOMPARE(excel.Report->text(2, 1), QStringLiteral("Água"));
        const QString html = dir.filePath("titulos.html");
        dialogs.fileAnswers = {html};
        // Saving under an .html name must write a file whose text contains the sheet's values.
        QVERIFY(excel.salvarComo());
        QFile f(html);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(f.readAll()).contains("Aluguel"));

        // A file that is not a worksheet is reported and the sheet keeps what it showed.
        dialogs.fileAnswers = {html};
        excel.findChild<QToolButton *>("Btn_Abrir")->click();
        // The unreadable file is reported once through ErrorCollector instead of escaping the
        // test.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(excel.Report->text(1, 1), QStringLiteral("Aluguel"));
        const int antes = excel.tamanhoFonte();
        // zoom here adds points to the font size: zoom(2) gives the size before plus 2.
        excel.zoom(2);
        QCOMPARE(excel.tamanhoFonte(), antes + 2);
    }
};

QTEST_MAIN(TestVisualizadores)
#include "TestVisualizadores.moc"
