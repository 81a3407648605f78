/*
 * Tests the speech engine against its installed voice data. It checks the order of the voice list,
 * real synthesis into memory delivered through the queued synthesized signal, how the rate changes
 * audio length, and cancelling queued texts by their last id. It also checks that nothing is
 * spoken without voice data, and it pins the rate-step to words-per-minute scale. Most tests build
 * the engine with an empty path and false and need the voice data present. The no-data test points
 * it at an empty temporary directory instead.
 */
#include "platform/speech/EspeakEngine.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {
// Root-mean-square amplitude of 16-bit signed samples read in native byte order. The byte count is
// halved to a sample count, so an odd trailing byte is ignored. An empty buffer gives 0 rather
// than dividing by zero. For the samples 300 and -300 the sum of squares is 180000; divided by 2
// that is 90000, whose root is 300.
double rms(const QByteArray &samples)
{
    const auto *s = reinterpret_cast<const qint16 *>(samples.constData());
    const qsizetype n = samples.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0;
}
} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The two Portuguese voices are lifted to the front, Brazilian first, and no other voice
    // starting with pt may follow them.
    void voicesStartWithBrazilianPortuguese()
    {
        EspeakEngine engine({}, false);
        QVERIFY2(engine.isAvailable(), qPrintable(engine.errorText()));
        const QList<VoiceInfo> voices = engine.voices();
        QVERIFY(voices.size() > 2);
        QCOMPARE(voices.at(0).language, QStringLiteral("pt-br"));
        QCOMPARE(voices.at(1).language, QStringLiteral("pt"));
        QVERIFY(!voices.at(0).name.isEmpty());
        // The rest keep the library's order.
        for (int i = 3; i < voices.size(); ++i)
            QVERIFY2(!voices.at(i).language.startsWith(QLatin1String("pt")), qPrintable(voices.at(i).language));
        // The third entry is the first voice left once the two Portuguese ones are taken out.
        QCOMPARE(voices.at(2).language, QStringLiteral("af"));
    }

    // The one test that runs the real synthesiser: Portuguese text becomes audio, faster rates give shorter
    // audio, and a cancelled voice says nothing more while another voice goes on.
    void speaksPortugueseToMemory()
    {
        EspeakEngine engine({}, false);
        QVERIFY2(engine.isAvailable(), qPrintable(engine.errorText()));
        QList<QPair<QString, QByteArray>> heard;
        QObject context;
        // The queued connection delivers each result through the event loop, which QTRY_COMPARE
        // spins while it waits. The context object limits the lambda to this scope, so it cannot
        // write into heard after the test ends.
        connect(&engine, &EspeakEngine::synthesized, &context,
                [&heard](const QString &text, const QByteArray &samples) { heard.append({text, samples}); },
                Qt::QueuedConnection);

        // As in synthesize, the third value is the rate step: -3 is 138 words per minute by the
        // rate table. The last value is the id that cancel() takes further down.
        engine.speak({QStringLiteral("O Senhor é meu pastor, nada me faltará."), 0, -3, 1});
        QTRY_COMPARE(heard.size(), 1);
        QTRY_VERIFY(!engine.isSpeaking());
        const QByteArray &samples = heard.at(0).second;
        // Half the byte count is the sample count, and dividing by sampleRate gives seconds. For
        // example, 44100 bytes at 22050 Hz make 22050 samples, which is 1.0 s.
        const double seconds = double(samples.size() / 2) / engine.sampleRate();
        QVERIFY2(seconds > 1.0 && seconds < 8.0, qPrintable(QString::number(seconds)));
        // An RMS above 300 on the 16-bit scale rules out silent or near-silent output.
        QVERIFY(rms(samples) > 300);

        const QByteArray slow = engine.synthesize(QStringLiteral("Bom dia, irmãos."), 0, -8);
        const QByteArray fast = engine.synthesize(QStringLiteral("Bom dia, irmãos."), 0, 8);
        // The fast audio must be under half the slow length; by the rate table these steps are 373
        // against 94 words per minute.
        QVERIFY(fast.size() * 2 < slow.size());

        // While a long text of one screen keeps the synthesiser busy, another screen queues three texts and
        // skips them: only the other voices' texts are heard.
        heard.clear();
        QStringList longo;
        for (int i = 0; i < 40; ++i)
            longo << QStringLiteral("Leitura número %1 da lista de membros da igreja.").arg(i);
        // Id 9 holds the synthesiser with forty sentences, so id 7's three texts and id 8's text
        // are still queued when cancel(7) runs.
        engine.speak({longo.join(' '), 0, 0, 9});
        for (int i = 0; i < 3; ++i)
            engine.speak({QStringLiteral("Leitura %1 da lista de membros da igreja.").arg(i), 0, 0, 7});
        engine.speak({QStringLiteral("Avisos do sistema."), 0, 0, 8});
        engine.cancel(7);
        QTRY_VERIFY(!engine.isSpeaking());
        // Exactly two results arrive, in order: the long text, then id 8's text. Any text of id 7
        // getting through would raise the count.
        QTRY_COMPARE(heard.size(), 2);
        QCOMPARE(heard.at(0).first, longo.join(' '));
        QCOMPARE(heard.at(1).first, QStringLiteral("Avisos do sistema."));
    }

    void withoutVoiceDataNothingIsSpoken()
    {
        QTemporaryDir empty;
        EspeakEngine engine(empty.path(), false);
        QVERIFY(!engine.isAvailable());
        QVERIFY(engine.voices().isEmpty());
        QVERIFY(!engine.errorText().isEmpty());
        engine.speak({QStringLiteral("nada"), 0, 0, 1});
        QVERIFY(!engine.isSpeaking());
        QVERIFY(engine.synthesize(QStringLiteral("nada"), 0, 0).isEmpty());
    }

    void rateScale_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("wpm");
        // Each row fixes one point of the scale: step 0 is 175 words per minute. The outer rows
        // give 80 at -10 and 450 for a step past the top.
        QTest::newRow("normal") << 0 << 175;
        QTest::newRow("seeded, three below") << -3 << 138;
        QTest::newRow("slowest setting") << -8 << 94;
        QTest::newRow("fastest setting") << 8 << 373;
        QTest::newRow("bottom") << -10 << 80;
        QTest::newRow("past the top") << 15 << 450;
    }
    void rateScale()
    {
        QFETCH(int, rate);
        QFETCH(int, wpm);
        QCOMPARE(EspeakEngine::wordsPerMinute(rate), wpm);
    }
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "TestSpeech.moc"
