// The member reports: the list follows the grid's filter, birthdays of a month, cards and certificates with
// and without pictures, the growth data grouped by month, the growth chart through PDF, and the month prompt.
#include "ScreenTest.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Dialogo.h"
#include "core/RecordScreen.h"
#include "core/Unt_Relatorios.h"
#include "members/Dtm_Relatorios.h"
#include "platform/db/Dataset.h"
#include "platform/os/Clock.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ListGrid.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const PageItem *itemNamed(const ReportDocumentPage &page, const QString &name)
{
    for (const PageItem &i : page.items)
        if (i.name == name)
            return &i;
    return nullptr;
}

// Encodes a small single-colour image as PNG bytes in memory, to be stored as a member's face
// picture.
QByteArray png(const QColor &colour)
{
    QImage img(20, 24, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Answers the value prompt with the texts given, in order; an empty list entry cancels.
struct PromptAnswers
{
    ScriptedDialogs &dialogs;
    QStringList answers;
    int shown = 0;
    PromptAnswers(ScriptedDialogs &d, QStringList a) : dialogs(d), answers(std::move(a))
    {
        // The constructor sets dialogs.onExec, so the last PromptAnswers built is the one
        // answering. The lambda captures this, so the object must outlive any dialog run through
        // dialogs.
        dialogs.onExec = [this](QDialog *dlg) {
            ++shown;
            // Answers are taken in order. Once the list is used up, a null string is typed, and
            // the answer "<cancel>" rejects the prompt.
            const QString a = answers.isEmpty() ? QString() : answers.takeFirst();
            if (a == QLatin1String("<cancel>"))
                return int(QDialog::Rejected);
            // The edit named linha_0 is filled only when the prompt has one; bt_1 is clicked
            // either way.
            auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("linha_0"));
            if (edit)
                edit->setText(a);
            dlg->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
            return int(QDialog::Accepted);
        };
    }
};

} // namespace

class TestDtmRelatorios : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // The member database connection is borrowed from inst and is valid until inst is reset in
    // cleanupTestCase.
    Connection *church = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        inst = std::make_unique<TestInstallation>();
        church = inst->conexao().Conexao;
        // A login is set once for the reports and screens that read it.
        RecordScreen::setLogin({&inst->conexao(), QStringLiteral("00000"), QStringLiteral("001"), {}, {}});
        // Ana and Carla are born in March, Bruno in July. Ana and Carla registered in March and
        // Bruno and the nameless 000006 in May of the same year, with Davi a year earlier. Eva has
        // no dates at all.
        const char *rows[] = {
            "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, FREQREUN, TELEFONE, DT_NASCIMENTO, DT_CADASTRO, CARGO, DT_BATIZMO) "
            "VALUES ('000001', 'Ana Souza', 'Ativo', 'Alta', '1111', '1980-03-15', '2024-03-02', 'Diaconisa', '1999-01-10')",
            "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, FREQREUN, TELEFONE, DT_NASCIMENTO, DT_CADASTRO) "
            "VALUES ('000002', 'Bruno Lima', 'Afastado', 'Baixa', '2222', '1975-07-01', '2024-05-20')",
            "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, FREQREUN, DT_NASCIMENTO, DT_CADASTRO) "
            "VALUES ('000003', 'Carla Dias', 'Ativo', 'Regular', '1990-03-28', '2024-03-30')",
            "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM, DT_CADASTRO) VALUES ('000004', 'Davi Rocha', 'Ativo', '2023-03-30')",
            "INSERT INTO CADMEMBRO (CDMEMBRO, FSMEMBRO, STS_MEM) VALUES ('000005', 'Eva Prado', 'Ativo')",
            "INSERT INTO CADMEMBRO (CDMEMBRO, STS_MEM, DT_CADASTRO) VALUES ('000006', 'Ativo', '2024-05-02')",
        };
        for (const char *sql : rows)
            church->execute(QString::fromUtf8(sql));
        // Only Ana gets a face: a red PNG bound as parameter F.
        church->execute(QStringLiteral("UPDATE CADMEMBRO SET FTROSTO = :F WHERE CDMEMBRO = '000001'"),
                        {{QStringLiteral("F"), png(Qt::red)}});
    }
    void cleanupTestCase() { inst.reset(); }

    void memberListPrintsTheRowsTheGridLeaves()
    {
        TDtm_Relatorios modulo(church);
        Dataset membros(church);
        membros.setSql(QStringLiteral("SELECT * FROM CADMEMBRO ORDER BY CDMEMBRO"));
        membros.open();
        ListGrid grid;
        grid.setDataset(&membros);
        grid.addColumn({QStringLiteral("Membro"), QStringLiteral("FSMEMBRO")});
        grid.addColumn({QStringLiteral("Status"), QStringLiteral("STS_MEM")});
        // Filtering the Status column to "Afastado" leaves only Bruno in the grid. The report then
        // prints Bruno and not Ana, who is Ativo.
        grid.setColumnFilter(1, QStringLiteral("Afastado"));
        modulo.Rel_MembroSint.setDataset(QStringLiteral("Db_Master"), &membros);
        const QStringList texts = allTexts(modulo.Rel_MembroSint.prepare());
        QVERIFY(texts.contains(QStringLiteral("Bruno Lima")));
        QVERIFY(!texts.contains(QStringLiteral("Ana Souza")));
        QCOMPARE(texts.first(), QStringLiteral("Relatório de Membros Sintético"));
        QCOMPARE(texts.last(), QStringLiteral("1 de 1"));

        // The main window's list reads every member from the module's own query.
        TDtm_Relatorios::carregar(modulo.Qry_RelMemSint, TDtm_Relatorios::SqlRelMemSint);
        // Pointed back at its own unfiltered query, the report lists every member, including Eva,
        // who has no dates.
        modulo.Rel_MembroSint.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_RelMemSint);
        const QStringList todos = allTexts(modulo.Rel_MembroSint.prepare());
        QVERIFY(todos.contains(QStringLiteral("Ana Souza")) && todos.contains(QStringLiteral("Eva Prado")));
    }

    void birthdaysOfAMonth_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("March") << 3 << QStringList{"000001 - Ana Souza", "000003 - Carla Dias"};
        QTest::newRow("nobody in December") << 12 << QStringList{};
    }
    void birthdaysOfAMonth()
    {
        QFETCH(int, mes);
        QFETCH(QStringList, nomes);
        TDtm_Relatorios modulo(church);
        // PMES is the month. March gives Ana and Carla, and December gives nobody. Texts starting
        // "0000" are the code-and-name lines, sorted because their printed order is not under
        // test.
        TDtm_Relatorios::carregar(modulo.Qry_RelAniver, TDtm_Relatorios::SqlRelAniver, {{QStringLiteral("PMES"), mes}});
        modulo.Rel_Aniversario.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_RelAniver);
        const ReportDocument doc = modulo.Rel_Aniversario.prepare();
        QStringList found;
        for (const QString &t : allTexts(doc))
            if (t.startsWith(QLatin1String("0000")))
                found << t;
        found.sort();
        QCOMPARE(found, nomes);
        QCOMPARE(allTexts(doc).first(), QStringLiteral("Relatório de Aniversáriantes"));
        if (mes == 3) {
            // Ana has a face picture, Carla has none: her picture area stays empty.
            int pictures = 0, empty = 0;
            // Each birthday row has an item named Foto. Its picture is null for a member without
            // FTROSTO, so March gives one filled and one empty.
            for (const PageItem &i : doc.pages[0].items)
                if (i.name == QLatin1String("Foto"))
                    (i.picture.isNull() ? empty : pictures)++;
            QCOMPARE(pictures, 1);
            QCOMPARE(empty, 1);
        }
    }

    void cardsAndCertificatesPrintTheChurch()
    {
        Dataset igreja(inst->conexao().ConexaoCFG);
        // UPDATE OR INSERT ... MATCHING makes the church row whether or not the configuration
        // database already holds it.
        inst->conexao().ConexaoCFG->execute(QStringLiteral(
            "UPDATE OR INSERT INTO CADIGREJA (CDIGREJA, FSIGREJA, CONGREGACAO, F_CIDADE) VALUES ('001', 'Igreja da Paz', 'Sede', 'Campinas') "
            "MATCHING (CDIGREJA)"));
        igreja.setSql(QStringLiteral("SELECT * FROM CADIGREJA WHERE CDIGREJA = '001'"));
        igreja.open();

        TDtm_Relatorios modulo(church);
        TDtm_Relatorios::carregar(modulo.Qry_RelAniver, TDtm_Relatorios::SqlCarteirinha);
        // The cards read the members from Qry_RelAniver, loaded with the card SQL, and the church
        // from Db_Detail.
        modulo.Carteirinha.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_RelAniver);
        modulo.Carteirinha.setDataset(QStringLiteral("Db_Detail"), &igreja);
        const ReportDocument cards = modulo.Carteirinha.prepare();
        const QStringList texts = allTexts(cards);
        // Only members with a name get a card, each with the church beside it.
        QCOMPARE(texts.count(QStringLiteral("Igreja da Paz")), 5);
        QVERIFY(texts.contains(QStringLiteral("Diaconisa")));
        // Ana's baptism date is printed day/month/year.
        QVERIFY(texts.contains(QStringLiteral("10/01/1999")));
        QVERIFY(!texts.contains(QStringLiteral("000006")));
        const PageItem *logo = itemNamed(cards.pages[0], QStringLiteral("Logo"));
        QVERIFY(logo && logo->picture.isNull()); // the church has no logo
        // Ana's face is read as her card is drawn: the pages hold no face.
        int faces = 0;
        for (int p = 0; p < cards.pageCount(); ++p)
            for (const PageItem &i : cards.pages[p].items)
                if (i.name == QLatin1String("Foto")) {
                    QVERIFY(i.picture.isNull());
                    // image() yields the face at draw time even though picture is null. Only Ana
                    // has one, so the count is 1.
                    faces += i.image().isNull() ? 0 : 1;
                }
        QCOMPARE(faces, 1);

        Dataset membro(church);
        membro.setSql(QStringLiteral("SELECT * FROM CADMEMBRO WHERE CDMEMBRO IN ('000001', '000002')"));
        membro.open();
        modulo.Batismo.setDataset(QStringLiteral("Db_Master"), &membro);
        modulo.Batismo.setDataset(QStringLiteral("Db_Detail"), &igreja);
        const ReportDocument certificados = modulo.Batismo.prepare();
        // One certificate page per member in the dataset: two members give two pages, Ana's first.
        QCOMPARE(certificados.pageCount(), 2);
        QVERIFY(certificados.pageTexts(0).contains(QStringLiteral("Ana Souza")));
        QVERIFY(certificados.pageTexts(0).contains(QStringLiteral("Igreja da Paz")));
        // Width above height means the certificate is printed in landscape.
        QVERIFY(certificados.pages[0].paperMm.width() > certificados.pages[0].paperMm.height());
        // When the variable is set, its value is a path prefix for saving the rendered pages to
        // look at; nothing about the files is checked.
        if (const QByteArray keep = qgetenv("ZAMBRE_KEEP_PNG"); !keep.isEmpty()) {
            cards.pageImage(0, 100).save(QString::fromLocal8Bit(keep) + QStringLiteral("carteirinha.png"));
            certificados.pageImage(0, 100).save(QString::fromLocal8Bit(keep) + QStringLiteral("batismo.png"));
        }
    }

    void growthDataGroupsTheMonthsWithTheirCounts()
    {
        TDtm_Relatorios modulo(church);
        // The year parameter leaves out Davi. March holds Ana and Carla and May holds Bruno and
        // 000006, so two totals of 2.
        TDtm_Relatorios::carregar(modulo.Qry_GrafMemDados, TDtm_Relatorios::SqlGrafMemDados, {{QStringLiteral("ANO"), 2024}});
        modulo.Rel_GrafMemDados.setDataset(QStringLiteral("Db_Master"), &modulo.Qry_GrafMemDados);
        // The title memo is set before prepare, which makes it the first printed text.
        modulo.Rel_GrafMemDados.findText(QStringLiteral("Memo6"))->text = QStringLiteral("Crescimento de Membros Ano de 2024");
        const QStringList texts = allTexts(modulo.Rel_GrafMemDados.prepare());
        QCOMPARE(texts.first(), QStringLiteral("Crescimento de Membros Ano de 2024"));
        const int marco = texts.indexOf(QStringLiteral("Março")), maio = texts.indexOf(QStringLiteral("Maio"));
        QVERIFY(marco > 0 && maio > marco);
        QCOMPARE(texts.count(QStringLiteral("Total de Membros: 2")), 2);
        // The first total after "Março" comes before "Maio", so March's count closes its own
        // group.
        QVERIFY(texts.indexOf(QStringLiteral("Total de Membros: 2"), marco) < maio);
        QVERIFY(texts.contains(QStringLiteral("30/03/2024")));
        QVERIFY(!texts.contains(QStringLiteral("Davi Rocha"))); // registered in 2023
    }

    void growthChartRendersIntoThePdf()
    {
        TDtm_Relatorios modulo(church);
        TDtm_Relatorios::carregar(modulo.Qry_GrafMembro, TDtm_Relatorios::SqlGrafMembro, {{QStringLiteral("ANO"), 2024}});
        modulo.Rel_GrafMembro.setDataset(QStringLiteral("Db_Grafico"), &modulo.Qry_GrafMembro);
        modulo.Rel_GrafMembro.findText(QStringLiteral("Memo2"))->text = QStringLiteral("Crescimento de Membros Ano de 2024");
        const ReportDocument doc = modulo.Rel_GrafMembro.prepare();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("grafico.pdf"));
        // The chart is exported and read back with QPdfDocument, so the check covers the PDF
        // writer and not only the prepared pages.
        ReportExport::toPdf(doc, file);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(file), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(pdf.getAllText(0).text().contains(QStringLiteral("Crescimento de Membros Ano de 2024")));
        const QSizeF size = pdf.pagePointSize(0);
        // Points are 1/72 inch, so scaling by 100/72 renders at 100 dpi. For example, a 720-point
        // width gives 1000 pixels.
        const QImage page = pdf.render(0, (size * 100 / 72).toSize());
        QVERIFY(!page.isNull());
        if (const QByteArray keep = qgetenv("ZAMBRE_KEEP_PNG"); !keep.isEmpty())
            page.save(QString::fromLocal8Bit(keep) + QStringLiteral("grafico.png"));
        // The pie's slices are painted in colours of their own below the navy title.
        QSet<QRgb> colours;
        // Every fifth pixel of the middle half of the page is sampled. The mask keeps the top
        // three bits of each channel so near shades count as one. More than four colours means the
        // slices did not all come out in one colour.
        for (int y = page.height() / 4; y < page.height() * 3 / 4; y += 5)
            for (int x = 0; x < page.width(); x += 5)
                colours.insert(page.pixel(x, y) & 0xE0E0E0);
        QVERIFY2(colours.size() > 4, qPrintable(QString::number(colours.size())));
    }

    void monthAnswers_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<int>("mes");
        // " 12 " is accepted, so surrounding spaces are dropped. The empty answer takes the
        // clock's month, 6 with the fixed clock. The month column is not compared for refused
        // rows.
        QTest::newRow("January") << "1" << true << 1;
        QTest::newRow("December") << " 12 " << true << 12;
        QTest::newRow("empty keeps the current month") << "" << true << 6;
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("thirteen") << "13" << false << 0;
        QTest::newRow("negative") << "-3" << false << 0;
        QTest::newRow("not a number") << "março" << false << 0;
    }
    void monthAnswers()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, aceito);
        QFETCH(int, mes);
        int escolhido = -1;
        QString erro;
        {
            // The fixed clock holds "now" at a June day only inside this block, which is why the
            // empty answer gives 6.
            FixedClock clock(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
            erro = validaMes(resposta, escolhido);
        }
        // An empty message means accepted; every refusal returns the same message.
        QCOMPARE(erro.isEmpty(), aceito);
        if (aceito)
            QCOMPARE(escolhido, mes);
        else
            QCOMPARE(erro, QStringLiteral("Mês inválido: informe um Mês de 1 a 12 !!!"));
    }

    void monthPromptAsksAgainUntilAMonthIsGiven()
    {
        ScriptedDialogs dialogs;
        // "13" is refused with one message, the only dialog request, and the prompt is asked
        // again. "4" is then accepted, so the prompt was shown twice.
        PromptAnswers answers(dialogs, {QStringLiteral("13"), QStringLiteral("4")});
        int mes = 0;
        QVERIFY(PerguntaMesAniversario(mes));
        QCOMPARE(mes, 4);
        QCOMPARE(answers.shown, 2);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Mês inválido: informe um Mês de 1 a 12 !!!"));

        // A second PromptAnswers replaces onExec. Its "<cancel>" rejects, and
        // PerguntaMesAniversario returns false.
        PromptAnswers cancelled(dialogs, {QStringLiteral("<cancel>")});
        QVERIFY(!PerguntaMesAniversario(mes));
    }

    void birthdayActionShowsTheChosenMonth()
    {
        ScriptedDialogs dialogs;
        QStringList shown;
        int prompts = 0;
        // The month prompt is answered with 7. The preview's first page is captured and the
        // preview rejected.
        dialogs.onExec = [&](QDialog *dlg) {
            if (auto *preview = qobject_cast<TFrm_Relatorios *>(dlg)) {
                shown = preview->Visao->document().pageTexts(0);
                return int(QDialog::Rejected);
            }
            ++prompts;
            dlg->findChild<QLineEdit *>(QStringLiteral("linha_0"))->setText(QStringLiteral("7"));
            dlg->findChild<QPushButton *>(QStringLiteral("bt_1"))->click();
            return int(QDialog::Accepted);
        };
        // With a null parent, one prompt picks July. The preview then lists Bruno, born in July,
        // and not Ana, born in March, and the call returns true even though the preview was
        // rejected.
        QVERIFY(ImprimirAniversariantes(nullptr));
        QCOMPARE(prompts, 1);
        QVERIFY(shown.contains(QStringLiteral("000002 - Bruno Lima")));
        QVERIFY(!shown.contains(QStringLiteral("000001 - Ana Souza")));
    }
};

QTEST_MAIN(TestDtmRelatorios)
#include "TestDtmRelatorios.moc"
