// The report preview window: the print protocol, the user's export folder, the page field, search, zoom,
// full window, exports, save and open.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Exporta.h"
#include "core/Prj_Skin.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/report/BandReport.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ErrorReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Dialogs that record each name suggested to saveFileName before answering as the scripted dialogs
// would, so a test can check the folder and name the window proposes.
class Dialogs2 : public ScriptedDialogs
{
public:
    // The suggested names in call order; tests read last() for the latest export.
    QStringList suggested;
    QString saveFileName(const QString &caption, const QString &s, const QString &filter) override
    {
        suggested.append(s);
        return ScriptedDialogs::saveFileName(caption, s, filter);
    }
};

// A prayer-request list of `rows` rows: about 52 rows a page.
struct Pedidos
{
    // The master band reads each row from the dataset registered as "Db_Master".
    BandReport rel{"Rel_PedOraSint"};
    // Held by shared pointer, so rows added after construction, as in the rendering test, show up
    // on the next ShowReport.
    std::shared_ptr<TableReportData> data = std::make_shared<TableReportData>(QStringList{"IDENTIFICACAO", "STATUS"});
    explicit Pedidos(int rows)
    {
        rel.title = "Relatório de Pedidos de Orações Sintético";
        // The title text is the same string the exports use as the suggested file name and as the
        // CSV's first line.
        rel.reportTitle().addText("Titulo", {0, 0, 190, 10}, rel.title);
        rel.master().dataset = "Db_Master";
        // Five-unit rows; with the title and six-unit footer this gives the tests' page counts: 60
        // rows make 2 pages, 110 and 120 make 3, 200 make 4.
        rel.master().height = 5;
        rel.master().addText("I", {0, 0, 100, 5}, "[Db_Master.\"IDENTIFICACAO\"]");
        rel.master().addText("S", {100, 0, 40, 5}, "[Db_Master.\"STATUS\"]");
        rel.pageFooter().height = 6;
        // The page counter that the PDF test finds as "2 de 2" on the last page.
        rel.pageFooter().addText("P", {150, 0, 40, 6}, "[Page#] de [TotalPages#]");
        // Rows are numbered from 1; only rows 20 and 130 get "Cura", a hit on page 1 and one on
        // page 3 when there are 200 rows. Zero rows leaves the table empty for a test that
        // supplies its own dataset.
        for (int i = 1; i <= rows; ++i)
            data->addRow({QStringLiteral("Pedido %1").arg(i), i == 20 || i == 130 ? "Cura" : "Pendente"});
        rel.setDataset("Db_Master", data);
    }
};

// Shows the report the way callers do, leaving the window open for the test to drive.
void show(TFrm_Relatorios &w, BandReport &rel, ScriptedDialogs &dialogs)
{
    // Every exec, the preview window's own included, is rejected at once, so ShowReport returns
    // with the window rendered and left for the test to drive.
    dialogs.onExec = [](QDialog *) { return int(QDialog::Rejected); };
    w.ShowReport(rel);
}

} // namespace

class TestRelatorios : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The folder comes from PHATEXPREL in the user's CADPARAMETRO row: user 00001 has a temporary
    // folder, 00002 an empty string and 00003 no row at all.
    void exportsStartInTheUsersReportFolder()
    {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        QTemporaryDir pasta;
        c.Conexao->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, PHATEXPREL) VALUES ('00001', :P)", {{"P", pasta.path()}});
        c.Conexao->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, PHATEXPREL) VALUES ('00002', '')");
        Pedidos p(3);
        Dialogs2 dialogs;
        {
            TFrm_Relatorios w(c.Conexao, "00001");
            show(w, p.rel, dialogs);
            QCOMPARE(w.PastaExportacao(), pasta.path());
            w.Btn_ExpPdfClick();
            // The PDF export suggests the user's folder joined with the report title and ".pdf".
            QCOMPARE(dialogs.suggested.last(), pasta.path() + "/Relatório de Pedidos de Orações Sintético.pdf");
        }
        for (const char *user : {"00002", "00003"}) { // an empty folder, and no settings row at all
            TFrm_Relatorios w(c.Conexao, user);
            show(w, p.rel, dialogs);
            // An empty folder and a missing row both fall back to the default that
            // TExporta::pastaInicial gives for an empty string.
            QCOMPARE(w.PastaExportacao(), TExporta::pastaInicial(QString()));
        }
    }

    // Built from a ScreenLogin, the window takes the export folder for that user and applies the
    // skin palette only when the last value is "S".
    void theLoginValuesGiveFolderAndSkin()
    {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        QTemporaryDir pasta;
        c.Conexao->execute("INSERT INTO CADPARAMETRO (CDUSUARIO, PHATEXPREL) VALUES ('00001', :P)", {{"P", pasta.path()}});
        const QColor skin = SkinPaleta("MySkin_Coffee").color(QPalette::Window);
        // The skin must differ from the default palette, or the "N" case below could not tell the
        // two apart.
        QVERIFY(skin != QApplication::palette().color(QPalette::Window));
        TFrm_Relatorios com(ScreenLogin{&c, "00001", "001", "MySkin_Coffee", "S"});
        QCOMPARE(com.PastaExportacao(), pasta.path());
        QCOMPARE(com.palette().color(QPalette::Window), skin);
        TFrm_Relatorios sem(ScreenLogin{&c, "00001", "001", "MySkin_Coffee", "N"});
        QCOMPARE(sem.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    }

    void showReportRendersIntoTheWindowAndShowsItModally()
    {
        Pedidos p(110);
        ScriptedDialogs dialogs;
        TFrm_Relatorios w(nullptr, {});
        int shown = 0;
        // Counts every modal exec; the preview window is checked from inside its own exec, the
        // moment the user first sees it.
        dialogs.onExec = [&](QDialog *d) {
            ++shown;
            if (d != &w)
                return int(QDialog::Rejected);
            // What the user sees when the window opens.
            [&] {
                // The checks run in a lambda because a failing QCOMPARE does a bare return, which
                // cannot compile in the outer lambda that returns an int.
                QCOMPARE(w.Visao->pageCount(), 3);
                QCOMPARE(w.Lbl_TotPage->text(), QStringLiteral("3"));
                QCOMPARE(w.Edt_Pagina->text(), QStringLiteral("1"));
                QVERIFY(w.windowState() & Qt::WindowMaximized);
                QVERIFY(w.GrpBx_Busca->isHidden());
            }();
            return int(QDialog::Rejected);
        };
        w.ShowReport(p.rel);
        // One ShowReport makes exactly one modal exec.
        QCOMPARE(shown, 1);
        // Rendering again drops the earlier rendering.
        p.data->addRow({"Mais um", "Pendente"});
        // With 111 rows the new last row still falls on the third page, index 2, and must replace
        // the earlier rendering's text.
        w.ShowReport(p.rel);
        QCOMPARE(w.Visao->document().pageTexts(2).contains("Mais um"), true);
    }

    void pageFieldTakesDigitsAndEnter()
    {
        Pedidos p(200); // 4 pages
        ScriptedDialogs dialogs;
        TFrm_Relatorios w(nullptr, {});
        show(w, p.rel, dialogs);
        w.Edt_Pagina->clear();
        // Only the digit gets through the field's input rules, so it reads "3".
        QTest::keyClicks(w.Edt_Pagina, "a-3x");
        QCOMPARE(w.Edt_Pagina->text(), QStringLiteral("3")); // letters refused
        QTest::keyClick(w.Edt_Pagina, Qt::Key_Return);
        QCOMPARE(w.Visao->currentPage(), 3);

        // Page 0 is ignored silently: no message and no move.
        w.Edt_Pagina->setText("0");
        QTest::keyClick(w.Edt_Pagina, Qt::Key_Return);
        QCOMPARE(w.Visao->currentPage(), 3); // 0 does nothing
        QVERIFY(dialogs.requests.isEmpty());

        // A page past the end goes to the last one and rewrites the field with it; the keypad
        // Enter works like Return.
        w.Edt_Pagina->setText("99");
        QTest::keyClick(w.Edt_Pagina, Qt::Key_Enter);
        QCOMPARE(w.Visao->currentPage(), 4); // beyond the last: the last
        QCOMPARE(w.Edt_Pagina->text(), QStringLiteral("4"));

        // An empty field brings one information message and resets the field to 1 without leaving
        // page 4.
        w.Edt_Pagina->clear();
        QTest::keyClick(w.Edt_Pagina, Qt::Key_Return);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].caption, QStringLiteral(" Atenção"));
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Por favor, informe o Numero da Pagina !"));
        QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Information);
        QCOMPARE(w.Edt_Pagina->text(), QStringLiteral("1"));
        QCOMPARE(w.Visao->currentPage(), 4);
    }

    void pageButtonsMoveAndTheFieldFollows()
    {
        Pedidos p(200);
        ScriptedDialogs dialogs;
        TFrm_Relatorios w(nullptr, {});
        show(w, p.rel, dialogs);
        // Each navigation button writes the new page into the field; Anterior on page 1 stays on
        // page 1.
        w.Btn_Ultimo->click();
        QCOMPARE(w.Edt_Pagina->text(), QStringLiteral("4"));
        w.Btn_Anterior->click();
        QCOMPARE(w.Edt_Pagina->text(), QStringLiteral("3"));
        w.Btn_Primeiro->click();
        w.Btn_Anterior->click();
        QCOMPARE(w.Edt_Pagina->text(), QStringLiteral("1"));
        w.Btn_Proximo->click();
        QCOMPARE(w.Visao->currentPage(), 2);
        QCOMPARE(w.Lbl_TotPage->text(), QStringLiteral("4"));
    }

    void searchFindsTheFirstHitThenTheNext()
    {
        Pedidos p(200); // "Cura" on rows 20 (page 1) and 130 (page 3)
        ScriptedDialogs dialogs;
        TFrm_Relatorios w(nullptr, {});
        show(w, p.rel, dialogs);
        w.Btn_Buscar->click();
        QVERIFY(!w.GrpBx_Busca->isHidden());

        w.Btn_BPro->click(); // nothing searched yet: nothing happens
        QVERIFY(!w.Visao->hasHit());

        // Text of spaces only counts as empty and brings one message.
        w.Edt_Busca->setText("   ");
        w.Btn_BOk->click();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Por favor, informe o Texto para a Busca !"));

        w.Edt_Busca->setText("cura");
        // With case matching on, "cura" misses "Cura"; with it off, the first hit is row 20 on
        // page 1 and the next is row 130 on page 3, which also moves the page field.
        w.ChkBx_MaiMin->setChecked(true);
        w.Btn_BOk->click();
        QVERIFY(!w.Visao->hasHit()); // case differs
        w.ChkBx_MaiMin->setChecked(false);
        w.Btn_BOk->click();
        QCOMPARE(w.Visao->hitPage(), 1);
        w.Btn_BPro->click();
        QCOMPARE(w.Visao->hitPage(), 3);
        QCOMPARE(w.Edt_Pagina->text(), QStringLiteral("3"));
        w.Btn_BFecha->click();
        QVERIFY(w.GrpBx_Busca->isHidden());
    }

    void zoomFullWindowAndThumbnails()
    {
        Pedidos p(10);
        ScriptedDialogs dialogs;
        TFrm_Relatorios w(nullptr, {});
        show(w, p.rel, dialogs);
        // Starting from 1.0, each zoom step is 0.2: in once gives 1.2, then out twice gives 0.8.
        w.Btn_PorceIn->click();
        QCOMPARE(w.Visao->zoom(), 1.2);
        w.Btn_PorceOut->click();
        w.Btn_PorceOut->click();
        QCOMPARE(w.Visao->zoom(), 0.8);
        w.PmnI_PgWidth->trigger();
        QCOMPARE(w.Visao->zoomMode(), ReportPreview::ZoomMode::PageWidth);
        w.PmnI_PageWhole->trigger();
        QCOMPARE(w.Visao->zoomMode(), ReportPreview::ZoomMode::WholePage);
        // Normal goes back to a plain factor of exactly 1.0.
        w.PmnI_Normal->trigger();
        QCOMPARE(w.Visao->zoomMode(), ReportPreview::ZoomMode::Factor);
        QCOMPARE(w.Visao->zoom(), 1.0);

        QVERIFY(w.Visao->thumbnailsVisible());
        // The full-window action toggles: the first trigger hides the button panel and the
        // thumbnails, the second brings both back.
        w.PmnI_SairTelaInt->trigger();
        QVERIFY(w.Pnl_Botoes->isHidden());
        QVERIFY(!w.Visao->thumbnailsVisible());
        w.PmnI_SairTelaInt->trigger();
        QVERIFY(!w.Pnl_Botoes->isHidden());
        QVERIFY(w.Visao->thumbnailsVisible());
        w.Btn_Miniaturas->click();
        QVERIFY(!w.Visao->thumbnailsVisible());
    }

    void exportsWriteTheRenderingAndAskNothing()
    {
        Pedidos p(60);
        QTemporaryDir dir;
        Dialogs2 dialogs;
        TFrm_Relatorios w(nullptr, {});
        show(w, p.rel, dialogs);
        // One answer per export, taken in order; the spreadsheet export is given "r" with no
        // extension and adds ".csv" itself.
        dialogs.fileAnswers = {dir.filePath("r.pdf"), dir.filePath("r"), dir.filePath("r.jpg"), dir.filePath("r.html")};
        QCOMPARE(w.Btn_ExpPdfClick(), dir.filePath("r.pdf"));
        QCOMPARE(w.Btn_ExpExcelClick(), dir.filePath("r.csv"));
        QCOMPARE(w.Btn_ExpImgClick(), dir.filePath("r.jpg"));
        QCOMPARE(w.Btn_ExpHtmlClick(), dir.filePath("r.html"));
        // None of the four exports shows any message.
        QVERIFY(dialogs.requests.isEmpty());
        QPdfDocument pdf;
        QCOMPARE(pdf.load(dir.filePath("r.pdf")), QPdfDocument::Error::None);
        // Sixty rows make two pages, so the footer on the last reads "2 de 2".
        QCOMPARE(pdf.pageCount(), 2);
        QVERIFY(pdf.getAllText(1).text().contains("2 de 2"));
        QFile csv(dir.filePath("r.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The CSV begins with the title line, then one line per record with fields joined by ';',
        // every line ended by CR LF, and each accented letter written as a single byte.
        QVERIFY(csv.readAll().startsWith("Relat\xF3rio de Pedidos de Ora\xE7\xF5" "es Sint\xE9tico\r\nPedido 1;Pendente\r\n"));
        // The image export writes one file per page, the second as "r.2.jpg", and none beyond the
        // page count.
        QVERIFY(QFile::exists(dir.filePath("r.2.jpg")));
        QVERIFY(!QFile::exists(dir.filePath("r.3.jpg")));

        QCOMPARE(w.Btn_ExpPdfClick(), QString()); // a cancelled dialog writes nothing
    }

    void aFailedExportReachesTheErrorHandler()
    {
        Pedidos p(5);
        ScriptedDialogs dialogs;
        TFrm_Relatorios w(nullptr, {});
        show(w, p.rel, dialogs);
        QStringList errors;
        {
            // The collector exists only inside this block, so errors is checked after it is gone.
            ErrorCollector collector(errors);
            // A folder that does not exist makes the write fail; the message names only the file,
            // not its path.
            dialogs.fileAnswers = {"/nonexistent-folder/r.pdf"};
            w.Btn_ExpPdf->click();
        }
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].startsWith("Não foi possível gravar o arquivo \"r.pdf\"."));
    }

    void aSavedReportOpensInAnotherWindow()
    {
        Pedidos p(120);
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        TFrm_Relatorios w(nullptr, {});
        show(w, p.rel, dialogs);
        // Saving to a name with no extension writes "pedidos.zrp".
        dialogs.fileAnswers = {dir.filePath("pedidos")};
        w.Btn_Salvar->click();
        QVERIFY(QFile::exists(dir.filePath("pedidos.zrp")));

        // A fresh window with nothing rendered opens the saved file and must show the same three
        // pages and third-page text.
        TFrm_Relatorios other(nullptr, {});
        dialogs.fileAnswers = {dir.filePath("pedidos.zrp")};
        other.Btn_Abrir->click();
        QCOMPARE(other.Visao->pageCount(), 3);
        QCOMPARE(other.Lbl_TotPage->text(), QStringLiteral("3"));
        QCOMPARE(other.Visao->document().pageTexts(2), w.Visao->document().pageTexts(2));
    }

    void printingAFilteredRegisterPrintsItsRowsOnly()
    {
        TestInstallation inst;
        TConexao &c = inst.conexao();
        // Codes are padded to six digits, so 4 becomes "000004"; odd rows are "Pendente" and even
        // rows "Atendido".
        for (int i = 1; i <= 4; ++i)
            c.Conexao->execute("INSERT INTO PEDORA (CDPEDORA, IDENTIFICACAO, STATUS) VALUES (:C, :I, :S)",
                               {{"C", QStringLiteral("%1").arg(i, 6, 10, QChar('0'))}, {"I", QStringLiteral("Pedido %1").arg(i)},
                                {"S", i % 2 ? "Pendente" : "Atendido"}});
        Dataset q(c.Conexao);
        q.setSql("SELECT * FROM PEDORA");
        q.open();
        const int status = q.fieldIndex("STATUS");
        // The filter keeps only "Atendido" rows, and the report must honour it, printing rows 2
        // and 4 alone.
        q.setFilter([status](const Dataset &d, int row) { return d.bufferValue(row, status).toString() == "Atendido"; });
        Pedidos p(0);
        // Replaces the empty table of Pedidos(0) with the filtered dataset under the name the
        // master band reads.
        p.rel.setDataset("Db_Master", &q);
        ScriptedDialogs dialogs;
        TFrm_Relatorios w(c.Conexao, "00001");
        show(w, p.rel, dialogs);
        QStringList printed;
        // Gathers the text of each master-band item named "I", the identification field, on the
        // first page.
        for (const PageItem &i : w.Visao->document().pages[0].items)
            if (i.name == "I")
                printed.append(i.text);
        QCOMPARE(printed, (QStringList{"Pedido 2", "Pedido 4"}));
    }
};

QTEST_MAIN(TestRelatorios)
#include "TestRelatorios.moc"
