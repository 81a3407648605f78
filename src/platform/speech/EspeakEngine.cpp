#include "platform/speech/EspeakEngine.h"
#include "platform/media/MediaModule.h"
#include "platform/os/LateLibrary.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// espeak-ng is one global synthesiser: every call into it holds this lock.
QMutex espeakLock;

// The synthesiser and its sound libraries load with the first voice, not at every start.
struct Espeak
{
    decltype(&espeak_ng_InitializePath) InitializePath = nullptr;
    decltype(&espeak_ng_Initialize) Initialize = nullptr;
    decltype(&espeak_ng_ClearErrorContext) ClearErrorContext = nullptr;
    decltype(&espeak_ng_InitializeOutput) InitializeOutput = nullptr;
    decltype(&espeak_ng_GetStatusCodeMessage) GetStatusCodeMessage = nullptr;
    decltype(&espeak_ng_GetSampleRate) GetSampleRate = nullptr;
    decltype(&espeak_ng_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_ng_SetParameter) SetParameter = nullptr;
    decltype(&espeak_ng_Synthesize) Synthesize = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_ListVoices) ListVoices = nullptr;
    bool ok = false;
    QString error;
};

const Espeak &espeak()
{
    static const Espeak e = [] {
        Espeak r;
        LateLibrary lib(QStringLiteral("espeak-ng"), 1);
        lib.bind(r.InitializePath, "espeak_ng_InitializePath");
        lib.bind(r.Initialize, "espeak_ng_Initialize");
        lib.bind(r.ClearErrorContext, "espeak_ng_ClearErrorContext");
        lib.bind(r.InitializeOutput, "espeak_ng_InitializeOutput");
        lib.bind(r.GetStatusCodeMessage, "espeak_ng_GetStatusCodeMessage");
        lib.bind(r.GetSampleRate, "espeak_ng_GetSampleRate");
        lib.bind(r.SetVoiceByName, "espeak_ng_SetVoiceByName");
        lib.bind(r.SetParameter, "espeak_ng_SetParameter");
        lib.bind(r.Synthesize, "espeak_ng_Synthesize");
        lib.bind(r.SetSynthCallback, "espeak_SetSynthCallback");
        lib.bind(r.ListVoices, "espeak_ListVoices");
        r.ok = lib.ok();
        r.error = lib.errorString();
        return r;
    }();
    return e;
}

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
    espeak().GetStatusCodeMessage(status, buffer, sizeof buffer);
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
    espeak().InitializePath(dataPath.isEmpty() ? nullptr : path.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak().Initialize(&context);
    espeak().ClearErrorContext(&context);
    if (status == ENS_OK)
        status = espeak().InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK)
        return status;
    espeak().SetSynthCallback(collectSamples);
    started = true;
    startedPath = dataPath;
    return ENS_OK;
}

} // namespace

// Owns the queue and plays it; lives on its own thread so speaking never holds the screens. Texts are
// synthesised as they arrive and their samples fed, back to back, into one output stream.
class SpeechWorker : public QObject
{
    Q_OBJECT
public:
    SpeechWorker(EspeakEngine *engine, std::unique_ptr<SoundDevice> device) : m_engine(engine), m_device(std::move(device))
    {
        m_thread.setObjectName(QStringLiteral("speech"));
        moveToThread(&m_thread);
        m_feed.moveToThread(&m_thread);
        m_feed.setInterval(10);
        connect(&m_feed, &QTimer::timeout, this, &SpeechWorker::feed);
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
            m_busy = true;
        }
        QMetaObject::invokeMethod(this, &SpeechWorker::pump, Qt::QueuedConnection);
    }

    void cancel(quint64 owner)
    {
        {
            QMutexLocker guard(&m_lock);
            ++m_epoch[owner];
            m_queue.removeIf([owner](const Item &i) { return i.utterance.owner == owner; });
        }
        QMetaObject::invokeMethod(this, [this, owner] { silence(owner); }, Qt::QueuedConnection);
    }

    bool busy() const
    {
        QMutexLocker guard(&m_lock);
        return m_busy;
    }

private:
    struct Item
    {
        Utterance utterance;
        quint64 epoch = 0;
    };
    struct Segment
    {
        quint64 owner = 0, epoch = 0;
        QByteArray samples;
        qsizetype written = 0; // bytes handed to the device
        qint64 end = -1;       // position in the stream after its last byte, once all handed over
    };

    bool stale(quint64 owner, quint64 epoch) const
    {
        QMutexLocker guard(&m_lock);
        return m_epoch.value(owner) != epoch;
    }

    // Synthesises the queue a little ahead of what is being heard, so a long reading starts at once.
    void pump()
    {
        const qint64 ahead = qint64(m_engine->sampleRate()) * 2 * 3; // three seconds of samples
        while (unwritten() < ahead) {
            Item item;
            {
                QMutexLocker guard(&m_lock);
                if (m_queue.isEmpty())
                    break;
                item = m_queue.takeFirst();
            }
            const quint64 owner = item.utterance.owner, epoch = item.epoch;
            const QByteArray samples = m_engine->synthesize(item.utterance.text, item.utterance.voice, item.utterance.rate,
                                                            [this, owner, epoch] { return stale(owner, epoch); });
            if (stale(owner, epoch) || samples.isEmpty())
                continue;
            Q_EMIT m_engine->synthesized(item.utterance.text, samples);
            if (m_device)
                m_segments.append({owner, epoch, samples, 0});
        }
        feed();
        if (!m_feed.isActive())
            m_feed.start();
    }

    qint64 unwritten() const
    {
        qint64 n = 0;
        for (const Segment &seg : m_segments)
            n += seg.samples.size() - seg.written;
        return n;
    }

    qint64 playedBytes() const
    {
        return m_sink ? qint64(double(m_sink->processedUSecs()) * m_engine->sampleRate() * 2 / 1e6) : 0;
    }

    void feed()
    {
        // Segments leave the list once heard: an idle device has played everything written to it, and its
        // count of processed time is rounded.
        const qint64 played = playedBytes() + m_engine->sampleRate() / 50;
        const bool drained = m_sink && m_sink->idle();
        while (!m_segments.isEmpty() && m_segments.first().end >= 0 && (drained || m_segments.first().end <= played))
            m_segments.removeFirst();
        for (qsizetype i = 0; i < m_segments.size();) {
            Segment &seg = m_segments[i];
            if (seg.end >= 0) {
                ++i;
                continue;
            }
            if (seg.written == 0 && stale(seg.owner, seg.epoch)) {
                m_segments.removeAt(i);
                continue;
            }
            if (!m_sink)
                openSink();
            const qint64 free = m_sink->bytesFree();
            const qint64 n = free > 0 ? m_sink->write(seg.samples.constData() + seg.written,
                                                    qMin<qint64>(free, seg.samples.size() - seg.written))
                                      : 0;
            if (n <= 0)
                break;
            seg.written += n;
            m_written += n;
            if (seg.written < seg.samples.size())
                break;
            seg.end = m_written;
            ++i;
        }
        bool idle, more;
        {
            QMutexLocker guard(&m_lock);
            more = !m_queue.isEmpty();
            idle = !more && m_segments.isEmpty();
            if (idle)
                m_busy = false;
        }
        if (idle)
            m_feed.stop();
        else if (more && unwritten() < m_engine->sampleRate() * 2)
            QMetaObject::invokeMethod(this, &SpeechWorker::pump, Qt::QueuedConnection);
    }

    // A skip: drop the owner's samples; when some are already in the device, cut the stream and start the
    // other voices' texts again from their beginning.
    void silence(quint64 owner)
    {
        const bool audible = std::any_of(m_segments.begin(), m_segments.end(),
                                         [owner](const Segment &s) { return s.owner == owner && s.written > 0; });
        m_segments.removeIf([owner](const Segment &s) { return s.owner == owner; });
        if (audible) {
            closeSink();
            for (Segment &seg : m_segments) {
                seg.written = 0;
                seg.end = -1;
            }
        }
        feed();
    }

    void openSink()
    {
        m_sink = m_device->open(m_engine->sampleRate(), m_engine->sampleRate() * 2); // one second of buffer
        m_written = 0;
    }

    void closeSink()
    {
        if (!m_sink)
            return;
        m_sink.reset();
        m_written = 0;
    }

    void shutDown()
    {
        m_feed.stop();
        {
            QMutexLocker guard(&m_lock);
            m_queue.clear();
            m_busy = false;
        }
        m_segments.clear();
        closeSink();
    }

    EspeakEngine *m_engine;
    std::unique_ptr<SoundDevice> m_device; // none: synthesise without playing
    QThread m_thread;
    QTimer m_feed;
    mutable QMutex m_lock;
    QList<Item> m_queue;          // guarded by m_lock, like m_epoch and m_busy
    QHash<quint64, quint64> m_epoch;
    bool m_busy = false;
    QList<Segment> m_segments;    // worker thread only, like the rest: synthesised, not yet heard
    std::unique_ptr<PcmOutput> m_sink;
    qint64 m_written = 0;
};

EspeakEngine::EspeakEngine(const QString &dataPath, bool audio)
{
    {
        QMutexLocker guard(&espeakLock);
        const espeak_ng_STATUS status = espeak().ok ? startLibrary(dataPath) : ENS_OK;
        if (!espeak().ok) {
            m_error = espeak().error;
        } else if (status != ENS_OK) {
            m_error = statusText(status);
        } else {
            m_sampleRate = espeak().GetSampleRate();
            if (const espeak_VOICE **list = espeak().ListVoices(nullptr)) {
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
    // The sound output is chosen here, on the interface thread, as Qt Multimedia expects.
    MediaModule *media = audio ? MediaModule::get() : nullptr;
    m_worker = std::make_unique<SpeechWorker>(this, media ? media->defaultSoundOutput() : nullptr);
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
    const VoiceInfo chosen = m_voices.value(voice < 0 || voice >= m_voices.size() ? 0 : voice);
    const QByteArray utf8 = text.toUtf8();
    SynthRun run{&samples, aborted};
    QMutexLocker guard(&espeakLock);
    espeak().SetVoiceByName(chosen.identifier.toLatin1().constData());
    espeak().SetParameter(espeakRATE, wordsPerMinute(rate), 0);
    espeak().Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &run);
    return samples;
}

#include "EspeakEngine.moc"
