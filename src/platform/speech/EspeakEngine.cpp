#include "platform/speech/EspeakEngine.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QHash>
#include <QMediaDevices>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// espeak-ng is one global synthesiser: every call into it holds this lock.
QMutex espeakLock;

struct SynthRun
{
    QByteArray *samples;
    std::function<bool()> aborted;
};

int collectSamples(short *wav, int count, espeak_EVENT *events)
{
    auto *run = events ? static_cast<SynthRun *>(events->user_data) : nullptr;
    if (!run)
        return 0;
    if (wav && count > 0)
        run->samples->append(reinterpret_cast<const char *>(wav), qsizetype(count) * 2);
    return run->aborted && run->aborted() ? 1 : 0;
}

// Brazilian Portuguese first, then the other Portuguese voices, then the rest in the library's order, so
// that the voice number 0 every user starts with is a Portuguese voice.
int languageRank(const QString &language)
{
    if (language == QLatin1String("pt-br"))
        return 0;
    if (language == QLatin1String("pt") || language.startsWith(QLatin1String("pt-")))
        return 1;
    return 2;
}

QString statusText(espeak_ng_STATUS status)
{
    char buffer[512] = {};
    espeak_ng_GetStatusCodeMessage(status, buffer, sizeof buffer);
    return QString::fromLocal8Bit(buffer);
}

// Starts the library on a data folder, once per folder; called with espeakLock held.
espeak_ng_STATUS startLibrary(const QString &dataPath)
{
    static bool started = false;
    static QString startedPath;
    if (started && startedPath == dataPath)
        return ENS_OK;
    started = false;
    const QByteArray path = dataPath.toLocal8Bit();
    espeak_ng_InitializePath(dataPath.isEmpty() ? nullptr : path.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status == ENS_OK)
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK)
        return status;
    espeak_SetSynthCallback(collectSamples);
    started = true;
    startedPath = dataPath;
    return ENS_OK;
}

} // namespace

// Owns the queue and plays it; lives on its own thread so speaking never holds the screens.
class SpeechWorker : public QObject
{
    Q_OBJECT
public:
    SpeechWorker(EspeakEngine *engine, const QAudioDevice &device) : m_engine(engine), m_device(device)
    {
        m_thread.setObjectName(QStringLiteral("speech"));
        moveToThread(&m_thread);
        m_thread.start();
    }

    ~SpeechWorker() override
    {
        QMetaObject::invokeMethod(this, &SpeechWorker::shutDown, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    void enqueue(const Utterance &u)
    {
        {
            QMutexLocker guard(&m_lock);
            m_queue.append({u, m_epoch.value(u.owner)});
        }
        QMetaObject::invokeMethod(this, &SpeechWorker::pump, Qt::QueuedConnection);
    }

    void cancel(quint64 owner)
    {
        bool current;
        {
            QMutexLocker guard(&m_lock);
            ++m_epoch[owner];
            m_queue.removeIf([owner](const Item &i) { return i.utterance.owner == owner; });
            current = m_busy && m_current.utterance.owner == owner;
        }
        if (current)
            QMetaObject::invokeMethod(this, &SpeechWorker::stopIfStale, Qt::QueuedConnection);
    }

    bool busy() const
    {
        QMutexLocker guard(&m_lock);
        return m_busy || !m_queue.isEmpty();
    }

private:
    struct Item
    {
        Utterance utterance;
        quint64 epoch = 0;
    };

    bool stale(const Item &item) const
    {
        QMutexLocker guard(&m_lock);
        return m_epoch.value(item.utterance.owner) != item.epoch;
    }

    void pump()
    {
        Item item;
        {
            QMutexLocker guard(&m_lock);
            if (m_busy || m_queue.isEmpty())
                return;
            item = m_queue.takeFirst();
            m_current = item;
            m_busy = true;
        }
        const QByteArray samples =
            m_engine->synthesize(item.utterance.text, item.utterance.voice, item.utterance.rate,
                                 [this, item] { return stale(item); });
        if (stale(item) || samples.isEmpty()) {
            finish();
            return;
        }
        Q_EMIT m_engine->synthesized(item.utterance.text, samples);
        if (m_device.isNull()) {
            finish();
            return;
        }
        QAudioFormat format;
        format.setSampleRate(m_engine->sampleRate());
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_buffer.close();
        m_buffer.setData(samples);
        m_buffer.open(QIODevice::ReadOnly);
        m_sink = new QAudioSink(m_device, format, this);
        connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::IdleState || (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError))
                finish();
        });
        m_sink->start(&m_buffer);
    }

    void stopIfStale()
    {
        if (m_sink && stale(m_current))
            finish();
    }

    void finish()
    {
        if (m_sink) {
            QAudioSink *sink = m_sink;
            m_sink = nullptr;
            sink->disconnect(this);
            sink->stop();
            sink->deleteLater();
        }
        m_buffer.close();
        {
            QMutexLocker guard(&m_lock);
            m_busy = false;
        }
        QMetaObject::invokeMethod(this, &SpeechWorker::pump, Qt::QueuedConnection);
    }

    void shutDown()
    {
        {
            QMutexLocker guard(&m_lock);
            m_queue.clear();
        }
        delete m_sink;
        m_sink = nullptr;
        QMutexLocker guard(&m_lock);
        m_busy = false;
    }

    EspeakEngine *m_engine;
    QAudioDevice m_device;
    QThread m_thread;
    mutable QMutex m_lock;
    QList<Item> m_queue;
    QHash<quint64, quint64> m_epoch;
    Item m_current;
    bool m_busy = false;
    QAudioSink *m_sink = nullptr;
    QBuffer m_buffer;

    friend class EspeakEngine;
};

EspeakEngine::EspeakEngine(const QString &dataPath, bool audio)
{
    {
        QMutexLocker guard(&espeakLock);
        const espeak_ng_STATUS status = startLibrary(dataPath);
        if (status != ENS_OK) {
            m_error = statusText(status);
        } else {
            m_sampleRate = espeak_ng_GetSampleRate();
            if (const espeak_VOICE **list = espeak_ListVoices(nullptr)) {
                for (int i = 0; list[i]; ++i) {
                    const espeak_VOICE *v = list[i];
                    // languages: a priority byte, then the language name, for each language of the voice.
                    const QString language = v->languages && v->languages[0]
                                                 ? QString::fromLatin1(v->languages + 1) : QString();
                    m_voices.append({QString::fromUtf8(v->name), language, QString::fromLatin1(v->identifier)});
                }
            }
            std::stable_sort(m_voices.begin(), m_voices.end(), [](const VoiceInfo &a, const VoiceInfo &b) {
                return languageRank(a.language) < languageRank(b.language);
            });
            if (m_voices.isEmpty())
                m_error = QStringLiteral("No speech voice installed");
        }
    }
    m_worker = std::make_unique<SpeechWorker>(this, audio ? QMediaDevices::defaultAudioOutput() : QAudioDevice());
}

// The library is never terminated: espeak-ng 1.51 hangs in espeak_ng_Terminate once it has been started
// more than once, so it stays up until the process ends.
EspeakEngine::~EspeakEngine() { m_worker.reset(); }

int EspeakEngine::wordsPerMinute(int rate)
{
    // Each half of the scale spreads evenly (by ratio) over the library's range, so every step is heard.
    const double normal = espeakRATE_NORMAL;
    const double r = std::clamp(rate, -10, 10) / 10.0;
    const double factor = r < 0 ? std::pow(espeakRATE_MINIMUM / normal, -r) : std::pow(espeakRATE_MAXIMUM / normal, r);
    return std::clamp(int(std::lround(normal * factor)), int(espeakRATE_MINIMUM), int(espeakRATE_MAXIMUM));
}

void EspeakEngine::speak(const Utterance &utterance)
{
    if (!isAvailable())
        return;
    // Line by line, so a long text starts to sound at once and a skip stops it at the line being spoken.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    for (const QString &line : utterance.text.split(lineBreaks, Qt::SkipEmptyParts)) {
        if (line.trimmed().isEmpty())
            continue;
        Utterance part = utterance;
        part.text = line;
        m_worker->enqueue(part);
    }
}

void EspeakEngine::cancel(quint64 owner) { m_worker->cancel(owner); }

bool EspeakEngine::isSpeaking() const { return m_worker->busy(); }

QByteArray EspeakEngine::synthesize(const QString &text, int voice, int rate)
{
    return synthesize(text, voice, rate, {});
}

QByteArray EspeakEngine::synthesize(const QString &text, int voice, int rate, const std::function<bool()> &aborted)
{
    QByteArray samples;
    if (!isAvailable() || text.isEmpty())
        return samples;
    const VoiceInfo &chosen = m_voices.value(voice < 0 || voice >= m_voices.size() ? 0 : voice);
    const QByteArray utf8 = text.toUtf8();
    SynthRun run{&samples, aborted};
    QMutexLocker guard(&espeakLock);
    espeak_ng_SetVoiceByName(chosen.identifier.toLatin1().constData());
    espeak_ng_SetParameter(espeakRATE, wordsPerMinute(rate), 0);
    espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &run);
    return samples;
}

#include "EspeakEngine.moc"
