// The Sunday school register driven through its real screen: the fixed values of a new lesson, the
// messages on an empty list, the classes of the current lesson, the delete cascade with a forced failure,
// the photos, the read-only mode and the reports with and without the classes.
#include "ScreenTest.h"
#include "core/PhotoTab.h"
#include "core/SubRecordEditor.h"
#include "core/Unt_Relatorios.h"
#include "ministries/Unt_Ebd.h"
#include "platform/db/Dataset.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MasterDetailTree.h"
#include "platform/ui/RecordEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Each test works on the ESCOLABD, EBDPROFSALA and FOTOSEBD tables, which init() empties first,
// and opens its own TFrm_Ebd. church, abrir, texto, contar, fotos and errors are used here but not
// defined in this class.
class TestEbd : public ScreenTest
{
    Q_OBJECT
    // Two lessons: 000001 with two classes and a photo row, 000002 without any.
    void duasAulas()
    {
        // Lesson 000001 gets LIVROCAP. Lesson 000002 leaves it out, so that column stays null for
        // it.
        church->execute(QStringLiteral("INSERT INTO ESCOLABD (CDEBD, IDENTAULA, TEMAAULA, LIVROCAP, DATA) "
                                       "VALUES ('000001', 'Aula da Fé', 'Fé e obras', 'Tiago 2', '2025-09-07')"));
        church->execute(QStringLiteral("INSERT INTO ESCOLABD (CDEBD, IDENTAULA, TEMAAULA, DATA) "
                                       "VALUES ('000002', 'Aula da Graça', 'Graça', '2025-09-14')"));
        // Both classes name CDEBD 000001, so lesson 000002 starts with no classes. Keys 000001 and
        // 000002 are taken, so the next class saved gets 000003.
        church->execute(QStringLiteral("INSERT INTO EBDPROFSALA (CDEBDPROFSALA, CDEBD, PROFESSOR, CLASESALA, QTDALUNO) "
                                       "VALUES ('000001', '000001', 'Marta', 'Adultos', 12)"));
        church->execute(QStringLiteral("INSERT INTO EBDPROFSALA (CDEBDPROFSALA, CDEBD, PROFESSOR, CLASESALA, QTDALUNO) "
                                       "VALUES ('000002', '000001', 'Paulo', 'Jovens', 7)"));
        // CAMINHO is bound to the photo folder through :P. IDENTIFICA plus EXTENSAO makes
        // FtEbd000001.png, the file name that deleteCascadeIsOneUnit creates on disk.
        church->execute(QStringLiteral("INSERT INTO FOTOSEBD (CDFTEBD, CDEBD, CAMINHO, IDENTIFICA, EXTENSAO) "
                                       "VALUES ('000001', '000001', :P, 'FtEbd000001', '.png')"),
                        {{"P", fotos()}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The clock is fixed at 2025-09-21 10:00, which is the DATA that newLessonHasFixedValues
        // expects on a new lesson.
        install(QStringLiteral("00000"), QDateTime(QDate(2025, 9, 21), QTime(10, 0)));
        // deleteCascadeIsOneUnit arms this failure by inserting a row into FALHA_TESTE and disarms
        // it by deleting that row. The other tests never insert that row.
        forcedDeleteFailure(QStringLiteral("FOTOSEBD"));
    }
    void cleanupTestCase() { uninstall(); }
    void init()
    {
        // Emptying the tables before every test makes keys start again at 000001, as the key row
        // of newLessonHasFixedValues requires.
        resetTables({"ESCOLABD", "EBDPROFSALA", "FOTOSEBD"});
    }
    // Any error collected during the test fails it, with all the messages joined. The
    // forced-failure case clears its expected error before this runs.
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void newLessonHasFixedValues_data()
    {
        // Each row gives the name of an ESCOLABD column and the text that a new lesson, saved
        // untouched, must hold in it.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("key") << "CDEBD" << "000001";
        QTest::newRow("date") << "DATA" << "2025-09-21";
        // The four yes/no flags all default to Não.
        for (const char *c : {"HOUVPALESTRA", "HOUVTEATRO", "HOUVINTERVALO", "HOUVLANCHE"})
            QTest::newRow(c) << c << "Não";
        QTest::newRow("DIFICAPREND") << "DIFICAPREND" << "Básico";
        QTest::newRow("DIFICTEMA") << "DIFICTEMA" << "Básico";
        QTest::newRow("church") << "CDIGREJA" << "001";
        // The test maps null to '-', so this row checks that TEMAESTUDA is left null.
        QTest::newRow("TEMAESTUDA") << "TEMAESTUDA" << "-";
    }
    void newLessonHasFixedValues()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Ebd>();
        // Btn_Incluir starts the new lesson. The empty class list shows that the unsaved lesson
        // has no classes.
        t->button(QStringLiteral("Btn_Incluir"))->click();
        QCOMPARE(t->statusLabel()->text(), QStringLiteral("Inserindo Aula"));
        QCOMPARE(t->Salas()->dataset()->recordCount(), 0);
        t->button(QStringLiteral("Btn_Gravar"))->click();
        // Saving without filling any field raises no dialog, so none of these fields is required.
        QVERIFY(dialogs.requests.isEmpty());
        // The CAST to VARCHAR(20) makes dates and numbers compare as text. COALESCE turns null
        // into '-'.
        QCOMPARE(texto(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(20)), '-') FROM ESCOLABD").arg(campo)), valor);
    }

    // Every action that needs a lesson, on an empty list, says so and changes nothing.
    void emptyListMessages_data()
    {
        // aba is the tab shown before clicking: 0 for lessons, 1 for classes and 2 for photos. It
        // puts the button on the visible page.
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("mensagem");
        // Most actions share this message. Alterar, Apagar, Exportar and photo Apagar each have
        // their own wording.
        const QString semAula = QStringLiteral("Não há Aula cadastrada para esta operação !!!");
        QTest::newRow("Alterar") << "Btn_Alterar" << 0 << "Não há Aula selecionado para alteração !!!";
        QTest::newRow("Apagar") << "Btn_Apagar" << 0 << "Não há Aula selecionada para apagar !!!";
        QTest::newRow("Ouvir") << "Btn_Ouvir" << 0 << semAula;
        QTest::newRow("Imprimir") << "Btn_Imprimir" << 0 << semAula;
        QTest::newRow("Exportar") << "Btn_Exportar" << 0 << "Não há Registros para esta operação !!!";
        QTest::newRow("class Incluir") << "Btn_IncSala" << 1 << semAula;
        QTest::newRow("class Alterar") << "Btn_AltSala" << 1 << semAula;
        QTest::newRow("class Apagar") << "Btn_ApgSala" << 1 << semAula;
        QTest::newRow("class Ouvir") << "Btn_OuvSala" << 1 << semAula;
        QTest::newRow("class print") << "Btn_ImpSala" << 1 << semAula;
        QTest::newRow("photo Incluir") << "Btn_IncFoto" << 2 << semAula;
        QTest::newRow("photo Apagar") << "Btn_ApgFoto" << 2 << "Não há Foto selecionada para apagar !!!";
    }
    void emptyListMessages()
    {
        QFETCH(QString, botao);
        QFETCH(int, aba);
        QFETCH(QString, mensagem);
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Ebd>();
        t->pages()->setCurrentIndex(aba);
        // The two read-aloud actions are called through their handlers. Every other button goes
        // through clickEnabled.
        if (botao == QLatin1String("Btn_OuvSala"))
            t->Salas()->Btn_OuvClick(); // its panel is shut: the button is not on screen
        else if (botao == QLatin1String("Btn_Ouvir"))
            t->Btn_OuvirClick();
        else
            clickEnabled(t->button(botao), botao);
        // Exactly one warning is shown. Its caption " Atenção" starts with a space, and neither
        // table gains a row.
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, mensagem);
        QCOMPARE(dialogs.requests[0].caption, QStringLiteral(" Atenção"));
        QCOMPARE(contar(QStringLiteral("ESCOLABD")) + contar(QStringLiteral("EBDPROFSALA")), 0);
    }

    void classMessagesWithALesson()
    {
        duasAulas();
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Ebd>();
        // Row 1 of the lesson list is lesson 000002.
        t->mainDataset()->setRecNo(1); // the lesson without classes
        t->pages()->setCurrentIndex(1);
        clickEnabled(t->button(QStringLiteral("Btn_AltSala")), QStringLiteral("Btn_AltSala"));
        clickEnabled(t->button(QStringLiteral("Btn_ApgSala")), QStringLiteral("Btn_ApgSala"));
        // Btn_AltSala and Btn_ApgSala must each warn. Printing an empty class list adds nothing,
        // so only two messages are expected.
        clickEnabled(t->button(QStringLiteral("Btn_ImpSala")), QStringLiteral("Btn_ImpSala")); // nothing to print: silent
        QStringList textos;
        for (const auto &r : dialogs.requests)
            textos << r.text;
        QCOMPARE(textos, (QStringList{"Não há Professor / Sala selecionado para alteração !!!",
                                      "Não há Professor / Sala selecionado para apagar !!!"}));
    }

    void classesFollowTheCurrentLesson()
    {
        duasAulas();
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Ebd>();
        Dataset *salas = t->Salas()->dataset();
        // On opening, the first lesson (000001) is current, so its two classes are listed.
        QCOMPARE(salas->recordCount(), 2);
        t->mainDataset()->setRecNo(1);
        // Moving to lesson 000002 refilters the classes to that lesson, which has none.
        QCOMPARE(salas->recordCount(), 0);
        // A class added under the second lesson belongs to it alone.
        t->pages()->setCurrentIndex(1);
        t->button(QStringLiteral("Btn_IncSala"))->click();
        QCOMPARE(t->Salas()->statusLabel()->text(), QStringLiteral("Inserindo Professor / Sala, Classe"));
        // Only PROFESSOR is filled in. The form supplies the class key and CDEBD, which the next
        // check reads back.
        salas->setValue(QStringLiteral("PROFESSOR"), QStringLiteral("Tito"));
        t->button(QStringLiteral("Btn_GrvSala"))->click();
        // The concatenation gives the class key and then the lesson key: 000003 because 000001 and
        // 000002 are taken, and 000002 because that lesson was current.
        QCOMPARE(texto(QStringLiteral("SELECT CDEBDPROFSALA || CDEBD FROM EBDPROFSALA WHERE PROFESSOR = 'Tito'")),
                 QStringLiteral("000003000002"));
        t->mainDataset()->setRecNo(0);
        QCOMPARE(salas->recordCount(), 2);
        // Back on lesson 000001 there are still two classes, both with CDEBD 000001, so Tito
        // stayed with lesson 000002.
        for (int r = 0; r < 2; ++r)
            QCOMPARE(salas->valueAt(r, salas->fieldIndex(QStringLiteral("CDEBD"))).toString(), QStringLiteral("000001"));
    }

    // The lesson, its classes and its photo rows go together; the picture files stay.
    void deleteCascadeIsOneUnit_data()
    {
        QTest::addColumn<bool>("falha");
        QTest::newRow("deleted") << false;
        QTest::newRow("forced failure") << true;
    }
    void deleteCascadeIsOneUnit()
    {
        QFETCH(bool, falha);
        duasAulas();
        // The picture file named by the photo row is created so the test can check that deleting
        // the lesson leaves it on disk.
        QDir().mkpath(fotos());
        QFile arquivo(fotos() + QStringLiteral("FtEbd000001.png"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        if (falha) {
            // With this row present the forced failure on FOTOSEBD fires during the delete.
            church->execute(QStringLiteral("INSERT INTO FALHA_TESTE VALUES (1)"));
        }
        {
            // The block closes the scripted dialogs and the form before the tables are counted.
            ScriptedDialogs dialogs;
            // A single Yes answers the delete confirmation.
            dialogs.answers = {DialogLayer::Yes};
            auto t = abrir<TFrm_Ebd>();
            t->button(QStringLiteral("Btn_Apagar"))->click();
            QCOMPARE(dialogs.requests[0].text, QStringLiteral("Deseja realmente apagar a Aula selecionada ???"));
            // After a failure the list keeps both lessons; otherwise only lesson 000002 is left.
            QCOMPARE(t->mainDataset()->recordCount(), falha ? 2 : 1);
        }
        if (falha) {
            // The failure reports exactly one error. It is cleared so cleanup() passes, and
            // FALHA_TESTE is emptied so later deletes work.
            QCOMPARE(errors.size(), 1);
            errors.clear();
            church->execute(QStringLiteral("DELETE FROM FALHA_TESTE"));
        }
        // The failure is forced only on FOTOSEBD, yet the lesson and its classes also remain (2,
        // 2, 1). A normal delete leaves 1, 0, 0.
        QCOMPARE(contar(QStringLiteral("ESCOLABD")), falha ? 2 : 1);
        QCOMPARE(contar(QStringLiteral("EBDPROFSALA")), falha ? 2 : 0);
        QCOMPARE(contar(QStringLiteral("FOTOSEBD")), falha ? 1 : 0);
        // The picture file survives in both cases.
        QVERIFY(QFileInfo::exists(arquivo.fileName()));
    }

    void cancelledTitleStoresTheUntitledPicture()
    {
        duasAulas();
        // Lesson 000001 starts without a photo row, so the inserted photo is the only one.
        church->execute(QStringLiteral("DELETE FROM FOTOSEBD"));
        ScriptedDialogs dialogs; // the title dialog is cancelled
        auto t = abrir<TFrm_Ebd>();
        t->pages()->setCurrentIndex(2);
        // The file dialog returns the chosen picture. The title dialog has no scripted answer.
        dialogs.fileAnswers = {picture("licao.png")};
        t->Fotos()->Btn_IncFotoClick();
        QVERIFY(dialogs.requests.isEmpty());
        // The picture is copied into the photo folder under IDENTIFICA plus the picture's
        // extension.
        const QString destino = fotos() + QStringLiteral("FtEbd000001.png");
        QVERIFY(QFileInfo::exists(destino));
        // CAMINHO holds the folder and the file name comes from IDENTIFICA and EXTENSAO. TITULO
        // and DESCRICAO are empty or null because the title was cancelled.
        QCOMPARE(texto(QStringLiteral("SELECT CDEBD || '|' || CAMINHO || '|' || IDENTIFICA || EXTENSAO || '|' || COALESCE(TITULO, '') "
                                      "|| '|' || COALESCE(DESCRICAO, '') FROM FOTOSEBD")),
                 QStringLiteral("000001|") + fotos() + QStringLiteral("|FtEbd000001.png||"));
        // The picture bytes are also stored in the FOTO column.
        QVERIFY(church->scalar(QStringLiteral("SELECT OCTET_LENGTH(FOTO) FROM FOTOSEBD")).toInt() > 0);
        // One question removes the row and its file.
        dialogs.answers = {DialogLayer::Yes};
        // Deleting asks one question; a Yes removes both the row and the copied file.
        t->Fotos()->Btn_ApgFotoClick();
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QStringLiteral("Deseja realmente apagar a Foto selecionada ???"));
        QCOMPARE(contar(QStringLiteral("FOTOSEBD")), 0);
        QVERIFY(!QFileInfo::exists(destino));
    }

    // A picture whose file cannot go into Fotos, or is gone later, is still kept and shown from the row.
    void pictureWithoutItsFileIsShownFromTheRow()
    {
        duasAulas();
        church->execute(QStringLiteral("DELETE FROM FOTOSEBD"));
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Ebd>();
        t->pages()->setCurrentIndex(2);
        // The photo folder is removed and a file is created at its path without the trailing
        // separator, so the folder cannot be made again.
        QDir(fotos()).removeRecursively();
        QFile bloqueio(fotos().chopped(1)); // a file where the folder should be
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        dialogs.fileAnswers = {picture("sem_pasta.png")};
        t->Fotos()->Btn_IncFotoClick();
        // One warning says the folder could not be created and that the photo went into the
        // database only.
        QCOMPARE(dialogs.requests.size(), 1);
        QVERIFY(dialogs.requests[0].text.startsWith(QStringLiteral("Não foi possível criar a pasta Fotos neste computador")));
        QVERIFY(dialogs.requests[0].text.endsWith(QStringLiteral("A Foto foi gravada somente no banco de dados.")));
        QCOMPARE(contar(QStringLiteral("FOTOSEBD")), 1);
        // The row names no file: none was written.
        QCOMPARE(texto(QStringLiteral("SELECT COALESCE(EXTENSAO, '') FROM FOTOSEBD")), QString());
        // The 40x30 picture is shown from the stored FOTO bytes.
        QCOMPARE(t->Fotos()->picture().size(), QSize(40, 30));
        // The blocking file is removed so that later tests can create the photo folder again.
        QFile::remove(fotos().chopped(1));

        // A row whose file went away later shows its stored picture too.
        church->execute(QStringLiteral("UPDATE FOTOSEBD SET CAMINHO = '/sumiu/'"));
        // Leaving the photo tab and coming back reloads the picture, which again comes from the
        // row.
        t->pages()->setCurrentIndex(0);
        t->pages()->setCurrentIndex(2);
        QCOMPARE(t->Fotos()->picture().size(), QSize(40, 30));
    }

    void readOnlyKeepsExitClosePanelAndReadAloud()
    {
        duasAulas();
        ScriptedDialogs dialogs;
        // voz records the spoken and queued texts, which the check below joins and searches.
        RecordingSpeechEngine voz;
        // Opened with 1, the form is in the read-only mode this test checks.
        auto t = abrir<TFrm_Ebd>(1);
        // In this mode the visible buttons are only the two that close edit panels, the two
        // read-aloud buttons and Btn_Sair.
        QCOMPARE(botoesVisiveis(*t), (QStringList{"Btn_FchEdcSala", "Btn_FechaEdicao", "Btn_OuvSala", "Btn_Ouvir", "Btn_Sair"}));
        t->Btn_OuvirClick();
        QVERIFY((voz.texts() + voz.queuedTexts()).join(' ').contains(QStringLiteral("Aula da Fé")));
        // The insert handlers are called directly. They still add no lesson, start no edit and
        // show no dialog.
        t->Btn_IncluirClick();
        t->Salas()->Btn_IncClick();
        QCOMPARE(contar(QStringLiteral("ESCOLABD")), 2);
        QVERIFY(!t->mainDataset()->isEditing() && !t->Salas()->dataset()->isEditing());
        QVERIFY(dialogs.requests.isEmpty());
    }

    // Delete, Insert, Tab and Escape never reach the lists and editors; no tab change while a row edits.
    void keysAndTabsWhileEditing()
    {
        duasAulas();
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Ebd>();
        // Each key is sent to the lesson grid, the first lesson editor, the class grid and the
        // first class editor.
        for (int key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Tab, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            for (QObject *o : QList<QObject *>{t->grid()->view(), t->editor(0), t->Salas()->grid()->view(), t->Salas()->editor(0)}) {
                // A new event is built for each receiver.
                QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(o, &e);
            }
        }
        // After all the keys the form is still open, both lessons exist and nothing is in edit
        // mode.
        QVERIFY(t->isVisible());
        QCOMPARE(contar(QStringLiteral("ESCOLABD")), 2);
        QCOMPARE(t->mainDataset()->state(), Dataset::State::Browse);

        t->button(QStringLiteral("Btn_Alterar"))->click();
        // While the lesson is being edited the tab stays on 0.
        t->pages()->setCurrentIndex(1);
        QCOMPARE(t->pages()->currentIndex(), 0);
        t->button(QStringLiteral("Btn_Cancelar"))->click();
        t->pages()->setCurrentIndex(1);
        // Editing a class pins the tab at 1 and also stops the form from closing.
        t->button(QStringLiteral("Btn_AltSala"))->click();
        t->pages()->setCurrentIndex(2);
        QCOMPARE(t->pages()->currentIndex(), 1);
        t->close(); // refused while the class edits
        QVERIFY(t->isVisible());
        t->button(QStringLiteral("Btn_CancSala"))->click();
        // Once the class edit is cancelled, changing tabs works again.
        t->pages()->setCurrentIndex(0);
        QCOMPARE(t->pages()->currentIndex(), 0);
        QVERIFY(dialogs.requests.isEmpty());
    }

    // With the classes shown under the lessons each lesson that has classes prints followed by its own
    // classes; hidden, every lesson prints alone.
    void lessonReportWithAndWithoutClasses()
    {
        duasAulas();
        auto t = abrir<TFrm_Ebd>();
        // reportTexts gathers the texts of the report produced by the lambda. The first text is
        // the title.
        QStringList sozinhas = reportTexts([&] { t->button(QStringLiteral("Btn_Imprimir"))->click(); });
        QCOMPARE(sozinhas.value(0), QStringLiteral("Relatório de Escola Bíblica Sintético"));
        // Both lessons print, with their dates as dd/MM/yyyy.
        for (const char *s : {"Aula da Fé", "Aula da Graça", "07/09/2025", "14/09/2025"})
            QVERIFY2(sozinhas.contains(QString::fromUtf8(s)), s);
        QVERIFY(!sozinhas.contains(QStringLiteral("Marta")));

        // MostrarGrade shows the classes under the lessons. detailCount(0) counts the two classes
        // of lesson 000001.
        t->RdGr_ParcelasClick(TFrm_Ebd::MostrarGrade);
        QVERIFY(t->salasVisiveis());
        QCOMPARE(t->GRL_SALAS->detailCount(0), 2);
        const QStringList comSalas = reportTexts([&] { t->button(QStringLiteral("Btn_Imprimir"))->click(); });
        // The title changes, and lesson 000002, which has no classes, is left out. Marta and Paulo
        // print after their lesson.
        QCOMPARE(comSalas.value(0), QStringLiteral("Relatório de Escola Bíblica / Salas Sintético"));
        QVERIFY(!comSalas.contains(QStringLiteral("Aula da Graça")));
        const int aula = comSalas.indexOf(QStringLiteral("Aula da Fé"));
        QVERIFY(aula > 0);
        QVERIFY(comSalas.indexOf(QStringLiteral("Marta")) > aula);
        QVERIFY(comSalas.indexOf(QStringLiteral("Paulo")) > aula);
        QVERIFY(comSalas.contains(QStringLiteral("Professor:")));
        t->RdGr_ParcelasClick(TFrm_Ebd::EsconderGrade);
        QVERIFY(!t->salasVisiveis());

        // The class report: the classes of the current lesson.
        t->pages()->setCurrentIndex(1);
        // The class report lists only the classes of the current lesson, 000001, including the
        // student count 12.
        const QStringList salas = reportTexts([&] { t->button(QStringLiteral("Btn_ImpSala"))->click(); });
        QCOMPARE(salas.value(0), QStringLiteral("Relatório de Professores / Salas, Classes"));
        QVERIFY(salas.contains(QStringLiteral("Marta")) && salas.contains(QStringLiteral("Jovens")) && salas.contains(QStringLiteral("12")));
    }

    void classAddedLaterShowsUnderItsLesson()
    {
        duasAulas();
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_Ebd>();
        t->RdGr_ParcelasClick(TFrm_Ebd::MostrarGrade);
        // Lesson row 1 (000002) starts with no classes under it.
        QCOMPARE(t->GRL_SALAS->detailCount(1), 0);
        t->mainDataset()->setRecNo(1);
        t->pages()->setCurrentIndex(1);
        // A class is saved with every field left empty.
        t->button(QStringLiteral("Btn_IncSala"))->click();
        t->button(QStringLiteral("Btn_GrvSala"))->click();
        t->pages()->setCurrentIndex(0);
        // Back on tab 0, the grid under the lessons now shows that new class for lesson 000002.
        QCOMPARE(t->GRL_SALAS->detailCount(1), 1);
    }
};

QTEST_MAIN(TestEbd)
#include "TestEbd.moc"
