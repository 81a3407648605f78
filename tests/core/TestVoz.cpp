/*
 * Tests TVoz, the reading-aloud wrapper, against a RecordingSpeechEngine that logs each utterance
 * with its voice and rate and also keeps a pending queue and a cancel count. Each test builds its
 * own engine before any TVoz, calls TVoz, then checks the engine's log, queue or texts. The three
 * PESSOA rows are created once in initTestCase and dropped in cleanupTestCase, and pessoas()
 * reopens them per test. The rows differ in which fields are NULL or empty, which is what the
 * field-skipping tests depend on.
 */
#include "Fixture.h"
#include "core/Cls_Voz.h"
#include "platform/Error.h"
#include "platform/db/Dataset.h"
#include "platform/speech/RecordingSpeechEngine.h"

#include <QTest>

namespace {
// Row 000001 lacks only OBS, 000002 has a NULL date and an empty-string OBS, and 000003 has
// nothing but its key; the falarDados rows below rely on exactly this spread.
const char *script = R"(
CREATE TABLE PESSOA (CODIGO VARCHAR(6) NOT NULL PRIMARY KEY, NOME VARCHAR(60), NASC DATE, OBS VARCHAR(60));
INSERT INTO PESSOA VALUES ('000001', 'Ana Souza', '1980-03-15', NULL);
INSERT INTO PESSOA VALUES ('000002', 'Bruno Lima', NULL, '');
INSERT INTO PESSOA VALUES ('000003', NULL, NULL, NULL);
)";

// Parallel to captions: the i-th caption is spoken just before the i-th field's value, so both
// lists must keep the same order and length.
const QStringList campos{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("NASC"), QStringLiteral("OBS")};
const QStringList captions{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Nascimento"), QStringLiteral("Observação")};
} // namespace

class TestVoz : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempDatabase> db;

    // Opens a new dataset that the caller owns, ordered by CODIGO so that record numbers 0, 1 and
    // 2 are 000001, 000002 and 000003; tests that never call setRecNo read the first row, Ana
    // Souza.
    std::unique_ptr<Dataset> pessoas()
    {
        auto q = std::make_unique<Dataset>(&db->connection());
        q->setSql(QStringLiteral("SELECT * FROM PESSOA ORDER BY CODIGO"));
        q->open();
        return q;
    }

private Q_SLOTS:
    void initTestCase() { db = std::make_unique<TempDatabase>(QString::fromUtf8(script)); }
    void cleanupTestCase() { db.reset(); }

    // The constructor argument indexes the engine's voices; an index outside the three voices,
    // either 3 or -1, falls back to voice 0 rather than failing.
    void voiceNumber_data()
    {
        QTest::addColumn<int>("lingua");
        QTest::addColumn<int>("escolhida");
        QTest::newRow("seeded 0") << 0 << 0;
        QTest::newRow("third voice") << 2 << 2;
        QTest::newRow("past the end") << 3 << 0;
        QTest::newRow("minus one") << -1 << 0;
    }
    void voiceNumber()
    {
        QFETCH(int, lingua);
        QFETCH(int, escolhida);
        RecordingSpeechEngine engine;
        TVoz voz(lingua);
        // The default engine offers three voices and TVoz lists all of them, whatever index was
        // chosen.
        QCOMPARE(voz.SOTokens.size(), 3);
        QCOMPARE(voz.SOToken.identifier, engine.voices().at(escolhida).identifier);
        voz.Falar(QStringLiteral("Olá"));
        // The chosen token must also be the voice the engine actually used for the first
        // utterance.
        QCOMPARE(engine.log.at(0).voice, escolhida);
    }

    // Speech made before anyone calls setRate uses the engine's default rate minus 3; once
    // setRate(2) is called, later speech uses 2.
    void rateStartsThreeBelowDefaultUntilTheScreenSetsIt()
    {
        RecordingSpeechEngine engine;
        TVoz voz(0);
        QVERIFY(voz.Falar(QStringLiteral("um")));
        voz.SpVoice->setRate(2);
        voz.Falar(QStringLiteral("dois"));
        QCOMPARE(engine.log.at(0).rate, engine.defaultRate() - 3);
        QCOMPARE(engine.log.at(1).rate, 2);
    }

    // Falar appends behind pending speech and never cancels it, so both texts stay queued and the
    // cancel count stays 0.
    void falarQueuesBehindWhatIsNotYetSpoken()
    {
        RecordingSpeechEngine engine;
        TVoz voz(0);
        voz.Falar(QStringLiteral("primeiro"));
        voz.Falar(QStringLiteral("segundo"));
        QCOMPARE(engine.queuedTexts(), (QStringList{"primeiro", "segundo"}));
        QCOMPARE(engine.cancels, 0);
    }

    // tipo gives one mode per field: 0 speaks the whole value, 1 spells it one character at a
    // time. NULL and empty-string fields are dropped along with their captions, and the date is
    // spoken as dd/MM/yyyy.
    void falarDados_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QList<int>>("tipo");
        QTest::addColumn<QStringList>("falado");
        QTest::newRow("whole values, empty fields skipped with their captions")
            << 0 << QList<int>{0, 0, 0, 0} << QStringList{"Código", "000001", "Nome", "Ana Souza", "Nascimento", "15/03/1980"};
        QTest::newRow("code spelt digit by digit")
            << 1 << QList<int>{1, 0, 0, 0} << QStringList{"Código", "0", "0", "0", "0", "0", "2", "Nome", "Bruno Lima"};
        QTest::newRow("every field empty but the key")
            << 2 << QList<int>{0, 0, 0, 0} << QStringList{"Código", "000003"};
    }
    void falarDados()
    {
        QFETCH(int, linha);
        QFETCH(QList<int>, tipo);
        QFETCH(QStringList, falado);
        RecordingSpeechEngine engine;
        auto q = pessoas();
        q->setRecNo(linha);
        TVoz voz(0);
        QVERIFY(voz.FalarDados(q.get(), campos, captions, tipo));
        QCOMPARE(engine.queuedTexts(), falado);
    }

    // FalarDados cancels pending speech first: the earlier text stays in the log but is no longer
    // in the queue.
    void falarDadosFirstStopsTheReadingInProgress()
    {
        RecordingSpeechEngine engine;
        auto q = pessoas();
        TVoz voz(0);
        voz.Falar(QStringLiteral("leitura anterior"));
        voz.FalarDados(q.get(), {QStringLiteral("NOME")}, {QStringLiteral("Nome")}, {0});
        QCOMPARE(engine.queuedTexts(), (QStringList{"Nome", "Ana Souza"}));
        QCOMPARE(engine.texts().first(), QStringLiteral("leitura anterior"));
    }

    // With no row to read, FalarDados still returns true and nothing reaches the engine.
    void falarDadosOnAnEmptyQuerySpeaksNothing()
    {
        RecordingSpeechEngine engine;
        Dataset q(&db->connection());
        q.setSql(QStringLiteral("SELECT * FROM PESSOA WHERE 1 = 0"));
        q.open();
        TVoz voz(0);
        QVERIFY(voz.FalarDados(&q, campos, captions, {0, 0, 0, 0}));
        QVERIFY(engine.log.isEmpty());
    }

    // Fields are read in order, so the unknown field throws Error only when it is reached, after
    // NOME has already been queued.
    void unknownFieldRaisesAfterTheFieldsBeforeIt()
    {
        RecordingSpeechEngine engine;
        auto q = pessoas();
        TVoz voz(0);
        QVERIFY_THROWS_EXCEPTION(Error, voz.FalarDados(q.get(), {QStringLiteral("NOME"), QStringLiteral("IDADE")},
                                                       {QStringLiteral("Nome"), QStringLiteral("Idade")}, {0, 0}));
        QCOMPARE(engine.queuedTexts(), (QStringList{"Nome", "Ana Souza"}));
    }

    // FalarCampos also drops the pending "antes", and it skips any pair whose value or caption is
    // empty.
    void falarCamposSkipsPairsWithAnEmptyValueOrCaption()
    {
        RecordingSpeechEngine engine;
        TVoz voz(0);
        voz.Falar(QStringLiteral("antes"));
        voz.FalarCampos({QStringLiteral("Culto de Domingo"), QStringLiteral("sem legenda"), QString(), QStringLiteral("19:30")},
                        {QStringLiteral("Título"), QString(), QStringLiteral("Pregador"), QStringLiteral("Horário")});
        QCOMPARE(engine.queuedTexts(), (QStringList{"Título", "Culto de Domingo", "Horário", "19:30"}));
    }

    // Starting at record 1, FalarDadosQry reads each remaining record until eof and queues behind
    // "antes" without cancelling it. Record 000003 adds only its code because its name is NULL. A
    // second call made at eof speaks nothing and still returns true.
    void falarDadosQryReadsOnToTheEndWithoutStopping()
    {
        RecordingSpeechEngine engine;
        auto q = pessoas();
        q->setRecNo(1);
        TVoz voz(0);
        voz.Falar(QStringLiteral("antes"));
        QVERIFY(voz.FalarDadosQry(q.get(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                                  {QStringLiteral("Código"), QStringLiteral("Nome")}, {0, 0}));
        QCOMPARE(engine.queuedTexts(), (QStringList{"antes", "Código", "000002", "Nome", "Bruno Lima", "Código", "000003"}));
        QVERIFY(q->eof());
        engine.clear();
        QVERIFY(voz.FalarDadosQry(q.get(), campos, captions, {0, 0, 0, 0})); // already at its end
        QVERIFY(engine.log.isEmpty());
    }

    // Two TVoz objects share one engine, and PararFala removes only the caller's own queued texts.
    void pararFalaDropsOnlyThisScreensQueue()
    {
        RecordingSpeechEngine engine;
        TVoz principal(0);
        TVoz tela(0);
        principal.Falar(QStringLiteral("Tem Avisos do Sistema"));
        tela.Falar(QStringLiteral("Nome"));
        tela.Falar(QStringLiteral("Ana Souza"));
        QVERIFY(tela.PararFala());
        QCOMPARE(engine.queuedTexts(), QStringList{"Tem Avisos do Sistema"});
    }

    // After Destruir the queue is empty; Falar and PararFala still report success but never reach
    // the engine.
    void destroyedObjectSpeaksNoMore()
    {
        RecordingSpeechEngine engine;
        TVoz voz(0);
        voz.Falar(QStringLiteral("Nome"));
        voz.Destruir();
        QVERIFY(engine.queue.isEmpty());
        QVERIFY(voz.Falar(QStringLiteral("depois")));
        QVERIFY(voz.PararFala());
        QCOMPARE(engine.texts(), QStringList{"Nome"});
    }

    // With an empty voice list, building two TVoz objects produces only one warning dialog. Both
    // objects then stay silent while still returning true.
    void withoutAnyVoiceScreensWarnOnceAndStaySilent()
    {
        RecordingSpeechEngine engine(QList<VoiceInfo>{});
        ScriptedDialogs dialogs;
        TVoz primeira(0);
        TVoz segunda(2);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests.at(0).caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs.requests.at(0).text, TVoz::mensagemSemVoz());
        auto q = pessoas();
        QVERIFY(primeira.Falar(QStringLiteral("nada")));
        QVERIFY(segunda.FalarDados(q.get(), campos, captions, {0, 0, 0, 0}));
        QVERIFY(engine.log.isEmpty());
    }
};

QTEST_MAIN(TestVoz)
#include "TestVoz.moc"
