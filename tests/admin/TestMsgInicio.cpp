/*
 * Tests the start-up verse window TFrm_MsgInicio over a fresh TestInstallation, one per test: each
 * test first writes user 00001's CADPARAMETRO row through parametro, then builds the window
 * directly or calls TFrm_MsgInicio::Exibir. Checks cover the verse and reference labels, the JAFOI
 * marks in VERSINI that drive the show-each-verse-once cycle, the layout, what
 * RecordingSpeechEngine logged, and what ScriptedDialogs captured. The helpers coluna and
 * mostrados read the database back after the window has acted, and init/cleanup keep every test's
 * data apart.
 */
#include "Fixture.h"
#include "core/Cls_Conexao.h"
#include "core/Cls_Voz.h"
#include "admin/Unt_MsgInicio.h"
#include "platform/db/Connection.h"
#include "platform/speech/RecordingSpeechEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QToolButton>

class TestMsgInicio : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    // Points into the connection owned by inst, so it is valid only between init and cleanup.
    Connection *igreja = nullptr;

    // Inserts the settings row for user 00001: exibir goes to EXBVERINI, ouvir to OUVIRVERINI, and
    // voz (1 unless given) to VOZUSAR.
    void parametro(const QString &exibir, const QString &ouvir, const QVariant &voz = 1)
    {
        igreja->execute(QStringLiteral("INSERT INTO CADPARAMETRO (CDUSUARIO, VOZUSAR, EXBVERINI, OUVIRVERINI) "
                                       "VALUES ('00001', :VOZ, :EXB, :OUV)"),
                        {{"VOZ", voz}, {"EXB", exibir}, {"OUV", ouvir}});
    }
    // The column name is spliced into the SQL with arg, so only names written in this test are
    // passed.
    QString coluna(const QString &nome)
    {
        return igreja->scalar(QStringLiteral("SELECT %1 FROM CADPARAMETRO WHERE CDUSUARIO = '00001'").arg(nome)).toString();
    }
    // Number of verses already marked as shown in the current cycle.
    int mostrados() { return igreja->scalar(QStringLiteral("SELECT COUNT(*) FROM VERSINI WHERE JAFOI = 'S'")).toInt(); }

private Q_SLOTS:
    void init()
    {
        // A new installation per test, so marks, settings and dropped columns never carry over
        // between tests.
        inst = std::make_unique<TestInstallation>();
        igreja = inst->conexao().Conexao;
    }
    void cleanup() { inst.reset(); }

    void noVerseRepeatsBeforeAllWereShown()
    {
        // The window is never handed this engine, yet its log is checked, so it must exist before
        // the window is built and outlive it.
        RecordingSpeechEngine voz;
        parametro("S", "N");
        // A row without a reference cannot be marked and must not restart the cycle.
        igreja->execute(QStringLiteral("INSERT INTO VERSINI (CDVERSINI, TITULO, VERSICULO, JAFOI) VALUES ('000099', '', 'Sem referência', 'N')"));
        // Only rows with a reference count toward a cycle; the row 000099 inserted above is
        // excluded. With 10 such rows the loop builds 10 windows and mostrados climbs 1, 2, … 10.
        const int total = igreja->scalar(QStringLiteral("SELECT COUNT(*) FROM VERSINI WHERE TITULO <> ''")).toInt();
        QVERIFY(total >= 10);
        QSet<QString> vistos;
        for (int i = 0; i < total; ++i) {
            TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
            QVERIFY(janela.temVersiculo());
            const QString titulo = janela.Lbl_Versiculo->text();
            // QVERIFY2 prints the repeated reference if a verse comes back before the cycle ends.
            QVERIFY2(!vistos.contains(titulo), qPrintable(titulo));
            vistos.insert(titulo);
            // The text label must hold the VERSICULO of the row with the shown reference.
            const QString texto = igreja->scalar(QStringLiteral("SELECT VERSICULO FROM VERSINI WHERE TITULO = :T"), {{"T", titulo}}).toString();
            QCOMPARE(janela.Lbl_Palavra->text(), texto);
            // Building a window marks exactly one more row.
            QCOMPARE(mostrados(), i + 1);
        }
        // All shown: the cycle starts over with one verse marked.
        TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
        QVERIFY(janela.temVersiculo());
        // One past the last verse, the marks are cleared and only the newly shown verse is marked,
        // so the count is 1 and not total + 1.
        QCOMPARE(mostrados(), 1);
    }

    void referenceSitsSixPixelsUnderTheVerse()
    {
        RecordingSpeechEngine voz;
        parametro("S", "N");
        TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
        // Fixed geometry: the verse starts at y 144, and if it is 40 pixels tall the reference
        // must sit at 144 + 40 + 6 = 190.
        QCOMPARE(janela.size(), QSize(832, 620));
        QCOMPARE(janela.Lbl_Palavra->y(), 144);
        QVERIFY(janela.Lbl_Palavra->height() > 0);
        QCOMPARE(janela.Lbl_Versiculo->y(), 144 + janela.Lbl_Palavra->height() + 6);
    }

    void withoutVersesNoWindowAndNoError()
    {
        RecordingSpeechEngine voz;
        ScriptedDialogs dialogos;
        int exibidas = 0;
        // Counts every modal exec and accepts it, so a window that Exibir opened would show up as
        // exibidas > 0.
        dialogos.onExec = [&exibidas](QDialog *) { ++exibidas; return int(QDialog::Accepted); };
        parametro("S", "S");
        igreja->execute(QStringLiteral("DELETE FROM VERSINI"));
        // With VERSINI empty, Exibir returns false: nothing is executed, no message is requested
        // and nothing is spoken, even though OUVIRVERINI is 'S'.
        QVERIFY(!TFrm_MsgInicio::Exibir(&inst->conexao(), QStringLiteral("00001")));
        QCOMPARE(exibidas, 0);
        QVERIFY(dialogos.requests.isEmpty());
        QVERIFY(voz.log.isEmpty());
        // Built directly, the window still constructs and leaves both labels empty.
        TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
        QVERIFY(janela.Lbl_Palavra->text().isEmpty() && janela.Lbl_Versiculo->text().isEmpty());
    }

    void exibirShowsTheWindowModally()
    {
        RecordingSpeechEngine voz;
        ScriptedDialogs dialogos;
        QString mostrado;
        bool instancia = false;
        // Runs while the dialog is modal: it reads the reference label by object name and checks
        // that the global Frm_MsgInicio points at that same dialog.
        dialogos.onExec = [&](QDialog *d) {
            mostrado = d->findChild<QLabel *>(QStringLiteral("Lbl_Versiculo"))->text();
            instancia = Frm_MsgInicio == d;
            return int(QDialog::Accepted);
        };
        parametro("S", "N");
        QVERIFY(TFrm_MsgInicio::Exibir(&inst->conexao(), QStringLiteral("00001")));
        QVERIFY(!mostrado.isEmpty());
        QVERIFY(instancia);
        // Once Exibir returns, the global is cleared again.
        QVERIFY(!Frm_MsgInicio);
    }

    void sameReferenceMarksBothRows()
    {
        RecordingSpeechEngine voz;
        parametro("S", "N");
        // Marks every seeded verse, so only the two rows below can be picked.
        igreja->execute(QStringLiteral("UPDATE VERSINI SET JAFOI = 'S'"));
        // Both rows share one reference; showing it must mark both, leaving no unmarked row.
        igreja->execute(QStringLiteral("INSERT INTO VERSINI (CDVERSINI, TITULO, VERSICULO, JAFOI) VALUES ('000101', 'Mateus 5.9', 'Bem-aventurados os pacificadores.', 'N')"));
        igreja->execute(QStringLiteral("INSERT INTO VERSINI (CDVERSINI, TITULO, VERSICULO, JAFOI) VALUES ('000102', 'Mateus 5.9', 'porque eles serão chamados filhos de Deus.', 'N')"));
        TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
        QCOMPARE(janela.Lbl_Versiculo->text(), QStringLiteral("Mateus 5.9"));
        QCOMPARE(igreja->scalar(QStringLiteral("SELECT COUNT(*) FROM VERSINI WHERE JAFOI = 'N'")).toInt(), 0);
    }

    void readsAloudWhenAsked_data()
    {
        QTest::addColumn<QString>("ouvir");
        QTest::addColumn<bool>("fala");
        // 'S' reads the verse on every start: the menu item is checked and the verse is queued
        // when the window is built.
        QTest::newRow("every start") << "S" << true;
        QTest::newRow("only on request") << "N" << false;
    }
    void readsAloudWhenAsked()
    {
        QFETCH(QString, ouvir);
        QFETCH(bool, fala);
        RecordingSpeechEngine voz;
        parametro("S", ouvir);
        TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
        // Expected speech order: the verse text first, then its reference.
        const QStringList verso{janela.Lbl_Palavra->text(), janela.Lbl_Versiculo->text()};
        QCOMPARE(janela.ItmOuvir->isChecked(), fala);
        QCOMPARE(voz.queuedTexts(), fala ? verso : QStringList());
        // Clearing the log means the click below is checked on its own.
        voz.clear();
        janela.Btn_Ouvir->click();
        QCOMPARE(voz.queuedTexts(), verso);
        // Voice 1 comes from the default in parametro; the rate is three below the engine's
        // default.
        QCOMPARE(voz.log.at(0).voice, 1); // the user's voice
        QCOMPARE(voz.log.at(0).rate, voz.defaultRate() - 3);
        QCOMPARE(janela.ItmOuvir->text(), QStringLiteral("Sempre Ouvir o Versiculo"));
        QCOMPARE(janela.Btn_Ouvir->toolTip(), QStringLiteral("Ouvir Versiculo"));
    }

    void switchesAreSavedOnClose_data()
    {
        QTest::addColumn<QString>("ouvir");
        QTest::addColumn<int>("cliques");
        QTest::addColumn<QString>("ouvirDepois");
        // Each trigger flips the stored choice, so one press inverts it and two presses restore
        // it.
        QTest::newRow("always read, pressed once") << "S" << 1 << "N";
        QTest::newRow("pressed twice leaves it as it was") << "S" << 2 << "S";
        QTest::newRow("turned on") << "N" << 1 << "S";
    }
    void switchesAreSavedOnClose()
    {
        QFETCH(QString, ouvir);
        QFETCH(int, cliques);
        QFETCH(QString, ouvirDepois);
        RecordingSpeechEngine voz;
        parametro("S", ouvir);
        {
            TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
            // Checked because EXBVERINI is 'S'.
            QVERIFY(janela.DBChkBx->isChecked());
            for (int i = 0; i < cliques; ++i)
                janela.ItmOuvir->trigger();
            QCOMPARE(janela.ItmOuvir->isChecked(), ouvirDepois == QLatin1String("S"));
            janela.DBChkBx->click();
            // Unchecking the box does not write to the database yet.
            QCOMPARE(coluna("EXBVERINI"), QStringLiteral("S")); // saved only when the window closes
            janela.show();
            // Fechar hides the window, and afterward Voz() tests false.
            janela.Btn_Fechar->click();
            QVERIFY(!janela.isVisible());
            QVERIFY(!janela.Voz());
        }
        // Read after the window's scope ends: the unchecked box is stored as 'N' and the
        // read-aloud choice as toggled.
        QCOMPARE(coluna("EXBVERINI"), QStringLiteral("N"));
        QCOMPARE(coluna("OUVIRVERINI"), ouvirDepois);
    }

    void userWithoutSettingsGetsTheFirstVoice()
    {
        RecordingSpeechEngine voz;
        // User 00009 has no settings row: a verse is still shown, nothing is spoken, the display
        // box is disabled, and speech uses voice 0.
        TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00009"));
        QVERIFY(janela.temVersiculo());
        QVERIFY(voz.log.isEmpty());
        QVERIFY(!janela.DBChkBx->isEnabled());
        janela.ItmOuvir->trigger();
        janela.Btn_Ouvir->click();
        QCOMPARE(voz.log.at(0).voice, 0);
        janela.close();
    }

    void altF4DoesNotClose()
    {
        RecordingSpeechEngine voz;
        parametro("S", "N");
        TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
        janela.show();
        // Alt+F4 is ignored; only the window's own buttons close it.
        QTest::keyClick(&janela, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(janela.isVisible());
    }

    void failureWhilePickingWarnsAndSpeaksNothing()
    {
        RecordingSpeechEngine voz;
        ScriptedDialogs dialogos;
        parametro("S", "S");
        // The index is dropped first so the column can be dropped; without JAFOI, picking a verse
        // fails.
        igreja->execute(QStringLiteral("DROP INDEX IX_VERSINI_JAFOI"));
        igreja->execute(QStringLiteral("ALTER TABLE VERSINI DROP JAFOI"));
        TFrm_MsgInicio janela(&inst->conexao(), QStringLiteral("00001"));
        // The failure produces exactly one warning, with this caption and text, no speech despite
        // OUVIRVERINI 'S', and no verse.
        QCOMPARE(dialogos.requests.size(), 1);
        QCOMPARE(dialogos.requests.at(0).caption, QStringLiteral(" Contate o Suporte."));
        QCOMPARE(dialogos.requests.at(0).text, QStringLiteral("Erro em Exibir o Versículo !!!"));
        QCOMPARE(dialogos.requests.at(0).icon, DialogLayer::Icon::Warning);
        QVERIFY(voz.log.isEmpty());
        QVERIFY(!janela.temVersiculo());
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestMsgInicio)
#include "TestMsgInicio.moc"
