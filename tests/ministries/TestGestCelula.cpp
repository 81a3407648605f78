// The cell group register driven through its real screen: the fixed values of a new cell group, the
// messages on an empty list, the activities of the opened cell group and its last-activity date, the two
// delete cascades with a forced failure, the activity photos, the read-only mode and the reports.
#include "ScreenTest.h"
#include "core/PhotoTab.h"
#include "core/SubRecordEditor.h"
#include "core/Unt_Relatorios.h"
#include "ministries/Unt_GestCelula.h"
#include "platform/db/Dataset.h"
#include "platform/report/ReportPreview.h"
#include "platform/speech/RecordingSpeechEngine.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/RecordEditor.h"

#include <QAction>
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

// Every slot runs on the three tables that init empties. The clock is installed at 2025-09-21
// 10:00, which is why new rows are expected to carry that date. Any error a slot collects fails it
// in cleanup, so a slot that expects an error must clear it itself.
class TestGestCelula : public ScreenTest
{
    Q_OBJECT
    // Cell 000001 with two activities (the first with a photo row), cell 000002 without any.
    void duasCelulas()
    {
        // Cell 000001 carries both dates; the report test later looks for them as 05/01/2025 and
        // 01/08/2025.
        church->execute(QStringLiteral("INSERT INTO GESTAOCELULA (CDGESTCELULA, IDENTGESTAO, RESPONSAVEL, PUBLALVO, STATUS, DATACRIACAO, "
                                       "DATAULTATVI) VALUES ('000001', 'Célula Betel', 'Ana', 'Jovens', 'Ativa', '2025-01-05', '2025-08-01')"));
        // Cell 000002 leaves PUBLALVO, DATACRIACAO and DATAULTATVI null.
        church->execute(QStringLiteral("INSERT INTO GESTAOCELULA (CDGESTCELULA, IDENTGESTAO, RESPONSAVEL, STATUS) "
                                       "VALUES ('000002', 'Célula Sião', 'Beto', 'Pausada')"));
        // Only this activity has a DATA; both activities belong to cell 000001.
        church->execute(QStringLiteral("INSERT INTO ATIVICELULA (CDATIVICEL, CDGESTCELULA, IDENTATIVI, LOCALATIVI, DATA) "
                                       "VALUES ('000001', '000001', 'Louvor no parque', 'Parque', '2025-08-01')"));
        church->execute(QStringLiteral("INSERT INTO ATIVICELULA (CDATIVICEL, CDGESTCELULA, IDENTATIVI, LOCALATIVI) "
                                       "VALUES ('000002', '000001', 'Estudo em casa', 'Casa da Ana')"));
        // The photo row belongs to activity 000001. CAMINHO is the fotos() directory, bound as
        // parameter P, and IDENTIFICA plus EXTENSAO give the file name FtAtivCelula000001.png that
        // the delete test creates there.
        church->execute(QStringLiteral("INSERT INTO FOTOSATVCEL (CDFTATVCEL, CDATIVICEL, CAMINHO, IDENTIFICA, EXTENSAO) "
                                       "VALUES ('000001', '000001', :P, 'FtAtivCelula000001', '.png')"),
                        {{"P", fotos()}});
    }
    // Index 1 of the main pages holds the activities. The tests switch to it after choosing a
    // cell, because the activity tab title follows the current cell.
    static void atividades(TFrm_GestCelula &t) { t.pages()->setCurrentIndex(1); }

private Q_SLOTS:
    void initTestCase()
    {
        // DATACRIACAO of a new cell and DATAULTATVI after a new activity are both compared with
        // this installed date.
        install(QStringLiteral("00000"), QDateTime(QDate(2025, 9, 21), QTime(10, 0)));
        // The failure stays armed for the whole case. The delete test switches it on only in its
        // failure rows, by inserting a row into FALHA_TESTE, and removes that row afterwards.
        forcedDeleteFailure(QStringLiteral("ATIVICELULA"));
    }
    void cleanupTestCase() { uninstall(); }
    void init()
    {
        // A slot never sees rows from an earlier one, so the first new cell is expected to get key
        // 000001.
        resetTables({"GESTAOCELULA", "ATIVICELULA", "FOTOSATVCEL"});
    }
    void cleanup() { QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n'))); }

    void newCellHasFixedValues_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("key") << "CDGESTCELULA" << "000001";
        QTest::newRow("status") << "STATUS" << "Ativa";
        QTest::newRow("created") << "DATACRIACAO" << "2025-09-21";
        QTest::newRow("church") << "CDIGREJA" << "001";
        // A new cell has no last-activity date; the query below maps null to "-".
        QTest::newRow("last activity") << "DATAULTATVI" << "-";
    }
    void newCellHasFixedValues()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_GestCelula>();
        t->button(QStringLiteral("Btn_Incluir"))->click();
        // Incluir puts the screen into insert mode before anything is typed.
        QCOMPARE(t->statusLabel()->text(), QStringLiteral("Inserindo Célula"));
        t->button(QStringLiteral("Btn_Gravar"))->click();
        // Saving with no field filled must raise no dialog at all.
        QVERIFY(dialogs.requests.isEmpty());
        // There is no WHERE clause because the table holds only the new row. The CAST lets keys
        // and dates compare as text, and COALESCE turns null into "-".
        QCOMPARE(texto(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(20)), '-') FROM GESTAOCELULA").arg(campo)), valor);
    }

    void emptyListMessages_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("mensagem");
        // This message is shared by every operation that needs a cell, on the list and on the
        // activity tabs.
        const QString semCelula = QStringLiteral("Não há Célula cadastrada para esta operação !!!");
        QTest::newRow("Alterar") << "Btn_Alterar" << 0 << "Não há Célula selecionada para alteração !!!";
        QTest::newRow("Apagar") << "Btn_Apagar" << 0 << "Não há Célula selecionada para apagar !!!";
        QTest::newRow("Ouvir") << "Btn_Ouvir" << 0 << semCelula;
        QTest::newRow("Imprimir") << "Btn_Imprimir" << 0 << semCelula;
        // Exportar reports that there are no records rather than no cell.
        QTest::newRow("Exportar") << "Btn_Exportar" << 0 << "Não há Registros para esta operação !!!";
        QTest::newRow("activity Incluir") << "Btn_IncAtiv" << 1 << semCelula;
        QTest::newRow("activity Alterar") << "Btn_AltAtiv" << 1 << semCelula;
        QTest::newRow("activity Apagar") << "Btn_ApgAtiv" << 1 << semCelula;
        QTest::newRow("activity Ouvir") << "Btn_OuvAtiv" << 1 << semCelula;
        QTest::newRow("activity print") << "Btn_ImpAtiv" << 1 << semCelula;
        QTest::newRow("photo Incluir") << "Btn_IncFoto" << 2 << semCelula;
        // Deleting a photo complains about the missing photo, not the missing cell.
        QTest::newRow("photo Apagar") << "Btn_ApgFoto" << 2 << "Não há Foto selecionada para apagar !!!";
    }
    void emptyListMessages()
    {
        QFETCH(QString, botao);
        QFETCH(int, aba);
        QFETCH(QString, mensagem);
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_GestCelula>();
        // Tab value 1 opens the activity page. Value 2 also moves the inner Pgc_Atividades to
        // index 1, the photo tab.
        if (aba > 0)
            atividades(*t);
        if (aba == 2)
            t->Pgc_Atividades->setCurrentIndex(1);
        // These three are run through their handlers directly; all the other buttons go through
        // clickEnabled with their name.
        if (botao == QLatin1String("Btn_OuvAtiv"))
            t->Atividades()->Btn_OuvClick();
        else if (botao == QLatin1String("Btn_Ouvir"))
            t->Btn_OuvirClick();
        else if (botao == QLatin1String("Btn_Imprimir"))
            t->Btn_ImprimirClick();
        else
            clickEnabled(t->button(botao), botao);
        // Exactly one dialog must appear, and neither table may gain a row.
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, mensagem);
        QCOMPARE(contar(QStringLiteral("GESTAOCELULA")) + contar(QStringLiteral("ATIVICELULA")), 0);
    }

    void activityMessagesAndSilencesWithACell()
    {
        duasCelulas();
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_GestCelula>();
        // setRecNo counts from zero, so 1 selects cell 000002, which has no activities.
        t->mainDataset()->setRecNo(1);
        atividades(*t);
        clickEnabled(t->button(QStringLiteral("Btn_AltAtiv")), QStringLiteral("Btn_AltAtiv"));
        clickEnabled(t->button(QStringLiteral("Btn_ApgAtiv")), QStringLiteral("Btn_ApgAtiv"));
        // With no activity, printing raises no message, unlike altering and deleting.
        clickEnabled(t->button(QStringLiteral("Btn_ImpAtiv")), QStringLiteral("Btn_ImpAtiv")); // no activity: silent
        t->Pgc_Atividades->setCurrentIndex(1);
        // One file answer is queued. It is still unused at the end, which shows Btn_IncFoto never
        // asked for a file.
        dialogs.fileAnswers = {picture("nada.png")};
        clickEnabled(t->button(QStringLiteral("Btn_IncFoto")), QStringLiteral("Btn_IncFoto")); // no activity: silent
        QStringList textos;
        for (const auto &r : dialogs.requests)
            textos << r.text;
        // Both messages must appear in this order, and no others.
        QCOMPARE(textos, (QStringList{"Não há Atividade selecionada para alteração !!!", "Não há Atividade selecionada para apagar !!!"}));
        QCOMPARE(dialogs.fileAnswers.size(), 1);
        QCOMPARE(contar(QStringLiteral("FOTOSATVCEL")), 1);
    }

    void activitiesOfTheOpenedCellAndItsLastActivity()
    {
        duasCelulas();
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_GestCelula>();
        // The same dataset is reused across cell changes and follows whichever cell is current.
        Dataset *ativ = t->Atividades()->dataset();
        atividades(*t);
        // The cell opened by default is 000001, with its two activities.
        QCOMPARE(t->Pgc_Atividades->tabText(0), QStringLiteral("Atividades da Célula (000001)"));
        QCOMPARE(ativ->recordCount(), 2);
        t->pages()->setCurrentIndex(0);
        // Going back to the list and picking the second row moves the activities to cell 000002,
        // which has none.
        t->mainDataset()->setRecNo(1);
        atividades(*t);
        QCOMPARE(t->Pgc_Atividades->tabText(0), QStringLiteral("Atividades da Célula (000002)"));
        QCOMPARE(ativ->recordCount(), 0);

        // A new activity dates the cell group's last activity today; a changed one leaves the date alone.
        t->button(QStringLiteral("Btn_IncAtiv"))->click();
        // Only the description is filled before saving.
        ativ->setValue(QStringLiteral("IDENTATIVI"), QStringLiteral("Oração"));
        t->button(QStringLiteral("Btn_GrvAtiv"))->click();
        // The join checks two things at once: the new activity is filed under 000002, and that
        // cell's DATAULTATVI became the installed date, giving "000002 2025-09-21".
        QCOMPARE(texto(QStringLiteral("SELECT CDGESTCELULA || ' ' || DATA_ FROM (SELECT A.CDGESTCELULA, G.DATAULTATVI AS DATA_ "
                                      "FROM ATIVICELULA A JOIN GESTAOCELULA G ON G.CDGESTCELULA = A.CDGESTCELULA "
                                      "WHERE A.IDENTATIVI = 'Oração')")),
                 QStringLiteral("000002 2025-09-21"));
        // An older date is written straight to the database, and the screen is refreshed so that
        // altering an activity can be seen to leave it unchanged.
        church->execute(QStringLiteral("UPDATE GESTAOCELULA SET DATAULTATVI = '2025-01-01' WHERE CDGESTCELULA = '000002'"));
        t->mainDataset()->refresh();
        t->button(QStringLiteral("Btn_AltAtiv"))->click();
        ativ->setValue(QStringLiteral("LOCALATIVI"), QStringLiteral("Templo"));
        t->button(QStringLiteral("Btn_GrvAtiv"))->click();
        QCOMPARE(texto(QStringLiteral("SELECT LOCALATIVI FROM ATIVICELULA WHERE IDENTATIVI = 'Oração'")), QStringLiteral("Templo"));
        QCOMPARE(texto(QStringLiteral("SELECT DATAULTATVI FROM GESTAOCELULA WHERE CDGESTCELULA = '000002'")), QStringLiteral("2025-01-01"));
    }

    // A cell group goes with its activities and their photo rows, an activity with its photo rows; the
    // picture files stay, and a failure anywhere deletes nothing.
    void deleteCascadesAreOneUnit_data()
    {
        QTest::addColumn<bool>("celula");
        QTest::addColumn<bool>("falha");
        // The three counts come in the order of the format below, separated by spaces.
        QTest::addColumn<QString>("restam"); // cells, activities, photos left
        // Deleting cell 000001 takes both its activities and their one photo row, leaving only
        // cell 000002: "1 0 0".
        QTest::newRow("cell") << true << false << "1 0 0";
        // Although the failure is armed on ATIVICELULA, the cell row survives too: the whole
        // cascade is undone.
        QTest::newRow("cell, forced failure") << true << true << "2 2 1";
        // Deleting the current activity 000001 removes it and its photo row, leaving the other
        // activity: "2 1 0".
        QTest::newRow("activity") << false << false << "2 1 0";
        QTest::newRow("activity, forced failure") << false << true << "2 2 1";
    }
    void deleteCascadesAreOneUnit()
    {
        QFETCH(bool, celula);
        QFETCH(bool, falha);
        QFETCH(QString, restam);
        duasCelulas();
        // An empty file is placed at the path the photo row names, so the test can show that
        // deletes leave picture files on disk.
        QDir().mkpath(fotos());
        QFile arquivo(fotos() + QStringLiteral("FtAtivCelula000001.png"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        if (falha) {
            church->execute(QStringLiteral("INSERT INTO FALHA_TESTE VALUES (1)"));
        }
        {
            ScriptedDialogs dialogs;
            // The single Yes answers the delete confirmation.
            dialogs.answers = {DialogLayer::Yes};
            auto t = abrir<TFrm_GestCelula>();
            if (celula) {
                // This deletes the default current cell, 000001.
                t->button(QStringLiteral("Btn_Apagar"))->click();
            } else {
                atividades(*t);
                t->button(QStringLiteral("Btn_ApgAtiv"))->click();
                QCOMPARE(dialogs.requests[0].text, QStringLiteral("Deseja realmente apagar essa Atividade selecionada ???"));
            }
        }
        if (falha) {
            // The forced failure must produce exactly one error. It is cleared here so cleanup
            // passes, and the FALHA_TESTE row is removed so later slots delete normally.
            QCOMPARE(errors.size(), 1);
            errors.clear();
            church->execute(QStringLiteral("DELETE FROM FALHA_TESTE"));
        }
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(contar(QStringLiteral("GESTAOCELULA")))
                     .arg(contar(QStringLiteral("ATIVICELULA")))
                     .arg(contar(QStringLiteral("FOTOSATVCEL"))),
                 restam);
        // The picture file survives in all four rows, whether the delete succeeded or failed.
        QVERIFY(QFileInfo::exists(arquivo.fileName()));
    }

    void cellWithoutActivitiesDeletesAlone()
    {
        duasCelulas();
        ScriptedDialogs dialogs;
        dialogs.answers = {DialogLayer::Yes};
        auto t = abrir<TFrm_GestCelula>();
        // Row 1 is cell 000002, which has no activities, so only its own row goes.
        t->mainDataset()->setRecNo(1);
        t->button(QStringLiteral("Btn_Apagar"))->click();
        QCOMPARE(contar(QStringLiteral("GESTAOCELULA")), 1);
        QCOMPARE(contar(QStringLiteral("ATIVICELULA")), 2);
        QCOMPARE(contar(QStringLiteral("FOTOSATVCEL")), 1);
        // After the delete, the activity dataset is no longer active.
        QVERIFY(!t->Atividades()->dataset()->isActive());
    }

    void activityPhotoCancelledTitleIsStoredUntitled()
    {
        duasCelulas();
        // The seeded photo row is removed so the new photo is the only row.
        church->execute(QStringLiteral("DELETE FROM FOTOSATVCEL"));
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_GestCelula>();
        atividades(*t);
        // This selects the second activity, 000002.
        t->Atividades()->dataset()->setRecNo(1);
        t->Pgc_Atividades->setCurrentIndex(1);
        dialogs.fileAnswers = {picture("estudo.png")};
        t->Fotos()->Btn_IncFotoClick();
        // The photo is added without any dialog request.
        QVERIFY(dialogs.requests.isEmpty());
        // The stored copy is named FtAtivCelula000001 even though the activity is 000002, so the
        // name does not follow the activity code.
        QVERIFY(QFileInfo::exists(fotos() + QStringLiteral("FtAtivCelula000001.png")));
        // COALESCE makes a null title and an empty title look the same; either way the expected
        // text ends with an empty title field.
        QCOMPARE(texto(QStringLiteral("SELECT CDATIVICEL || '|' || CAMINHO || '|' || IDENTIFICA || EXTENSAO || '|' || COALESCE(TITULO, '') "
                                      "FROM FOTOSATVCEL")),
                 QStringLiteral("000002|") + fotos() + QStringLiteral("|FtAtivCelula000001.png|"));
        // Besides the copy on disk, the image bytes are also stored in the FOTO column.
        QVERIFY(church->scalar(QStringLiteral("SELECT OCTET_LENGTH(FOTO) FROM FOTOSATVCEL")).toInt() > 0);
        QCOMPARE(t->Fotos()->picture().size(), QSize(40, 30));
    }

    void readOnlyKeepsExitClosePanelsAndReadAloud()
    {
        duasCelulas();
        ScriptedDialogs dialogs;
        RecordingSpeechEngine voz;
        // Argument 1 opens the read-only mode. Only the five listed buttons stay visible: exit,
        // close the two panels, and the two read-aloud buttons.
        auto t = abrir<TFrm_GestCelula>(1);
        QCOMPARE(botoesVisiveis(*t), (QStringList{"Btn_FchEdcAtiv", "Btn_FechaEdicao", "Btn_OuvAtiv", "Btn_Ouvir", "Btn_Sair"}));
        t->Btn_OuvirClick();
        // The speech may be spoken or still queued, so both lists are searched together.
        QVERIFY((voz.texts() + voz.queuedTexts()).join(' ').contains(QStringLiteral("Célula Betel")));
        atividades(*t);
        // The include handlers are called directly. They must change nothing: four rows remain
        // (two cells, two activities), no edit starts and no dialog appears.
        t->Atividades()->Btn_IncClick();
        t->Btn_IncluirClick();
        QCOMPARE(contar(QStringLiteral("GESTAOCELULA")) + contar(QStringLiteral("ATIVICELULA")), 4);
        QVERIFY(!t->Atividades()->dataset()->isEditing());
        QVERIFY(dialogs.requests.isEmpty());
    }

    void keysAndTabsWhileEditing()
    {
        duasCelulas();
        ScriptedDialogs dialogs;
        auto t = abrir<TFrm_GestCelula>();
        atividades(*t);
        t->pages()->setCurrentIndex(0);
        // Each key goes to both grids and both editors while nothing is being edited. Escape must
        // not close the window, and Delete and Insert must not change any rows.
        for (int key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Tab, Qt::Key_Escape})
            for (QObject *o : QList<QObject *>{t->grid()->view(), t->editor(0), t->Atividades()->grid()->view(), t->Atividades()->editor(0)}) {
                QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(o, &e);
            }
        QVERIFY(t->isVisible());
        QCOMPARE(contar(QStringLiteral("GESTAOCELULA")) + contar(QStringLiteral("ATIVICELULA")), 4);

        // While a cell is being edited, the main pages stay on the edit page until Cancelar is
        // clicked.
        t->button(QStringLiteral("Btn_Alterar"))->click();
        t->pages()->setCurrentIndex(1);
        QCOMPARE(t->pages()->currentIndex(), 0);
        t->button(QStringLiteral("Btn_Cancelar"))->click();
        atividades(*t);
        // Editing an activity locks both the inner tab and the main pages. After Btn_CancAtiv, the
        // photo tab can be reached again.
        t->button(QStringLiteral("Btn_AltAtiv"))->click();
        t->Pgc_Atividades->setCurrentIndex(1);
        QCOMPARE(t->Pgc_Atividades->currentIndex(), 0);
        t->pages()->setCurrentIndex(0);
        QCOMPARE(t->pages()->currentIndex(), 1);
        t->button(QStringLiteral("Btn_CancAtiv"))->click();
        t->Pgc_Atividades->setCurrentIndex(1);
        QCOMPARE(t->Pgc_Atividades->currentIndex(), 1);
        QVERIFY(dialogs.requests.isEmpty());
    }

    void reports()
    {
        duasCelulas();
        auto t = abrir<TFrm_GestCelula>();
        // The print menu offers exactly two reports.
        QCOMPARE(t->Pmn_Imprimir->actions().size(), 2);
        // The first collected text is the report title.
        const QStringList celulas = reportTexts([&] { t->Pmni_Celulas->trigger(); });
        QCOMPARE(celulas.value(0), QStringLiteral("Relatório de Gestão de Células Sintético"));
        // Dates print as day/month/year, so 2025-01-05 appears as 05/01/2025.
        for (const char *s : {"Célula Betel", "Célula Sião", "05/01/2025", "01/08/2025"})
            QVERIFY2(celulas.contains(QString::fromUtf8(s)), s);

        // A cell group without activities is left out; the other is followed by its own activities.
        church->execute(QStringLiteral("INSERT INTO GESTAOCELULA (CDGESTCELULA, IDENTGESTAO) VALUES ('000003', 'Célula Hebrom')"));
        church->execute(QStringLiteral("INSERT INTO ATIVICELULA (CDATIVICEL, CDGESTCELULA, IDENTATIVI) VALUES ('000003', '000003', 'Vigília')"));
        t->mainDataset()->refresh();
        const QStringList comAtividades = reportTexts([&] { t->Pmni_Atividades->trigger(); });
        QCOMPARE(comAtividades.value(0), QStringLiteral("Relatório de Gestão / Atividades Sintético"));
        // Cell Sião has no activities, so it has no heading in this report.
        QVERIFY(!comAtividades.contains(QStringLiteral("Célula Sião")));
        // Rows come in the database's natural order: each activity is under its own cell group's heading.
        const auto celulaDe = [&](const QString &atividade) {
            // The heading of an activity is the last line before it that starts with "Célula ". If
            // the activity is missing, indexOf gives -1, the loop never runs, and the empty result
            // fails the comparison.
            const int at = comAtividades.indexOf(atividade);
            QString celula;
            for (int i = 0; i < at; ++i)
                if (comAtividades[i].startsWith(QStringLiteral("Célula ")))
                    celula = comAtividades[i];
            return celula;
        };
        QCOMPARE(celulaDe(QStringLiteral("Louvor no parque")), QStringLiteral("Célula Betel"));
        QCOMPARE(celulaDe(QStringLiteral("Estudo em casa")), QStringLiteral("Célula Betel"));
        QCOMPARE(celulaDe(QStringLiteral("Vigília")), QStringLiteral("Célula Hebrom"));
        QVERIFY(comAtividades.contains(QStringLiteral("Atividade:")));

        // The activity report covers only the current cell 000001: its activities and their places
        // appear, but not Vigília of cell 000003.
        atividades(*t);
        const QStringList ativ = reportTexts([&] { t->button(QStringLiteral("Btn_ImpAtiv"))->click(); });
        QCOMPARE(ativ.value(0), QStringLiteral("Relatório de Atividades Sintético"));
        QVERIFY(ativ.contains(QStringLiteral("Louvor no parque")) && ativ.contains(QStringLiteral("Casa da Ana")));
        QVERIFY(!ativ.contains(QStringLiteral("Vigília")));
    }
};

QTEST_MAIN(TestGestCelula)
#include "TestGestCelula.moc"
