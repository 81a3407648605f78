#include "platform/speech/RecordingSpeechEngine.h"

RecordingSpeechEngine::RecordingSpeechEngine(QList<VoiceInfo> voices) : m_voices(std::move(voices))
{
    // Installed here, so every Voice that speaks while this object lives speaks into the recorder.
    SpeechEngine::install(this);
}

// Resets to nullptr rather than to an earlier engine, so nested recorders leave none installed.
RecordingSpeechEngine::~RecordingSpeechEngine() { SpeechEngine::install(nullptr); }

QList<VoiceInfo> RecordingSpeechEngine::standardVoices()
{
    return {{QStringLiteral("Portuguese (Brazil)"), QStringLiteral("pt-br"), QStringLiteral("roa/pt-BR")},
            {QStringLiteral("Portuguese (Portugal)"), QStringLiteral("pt"), QStringLiteral("roa/pt")},
            {QStringLiteral("English (Great Britain)"), QStringLiteral("en-gb"), QStringLiteral("gmw/en")}};
}

void RecordingSpeechEngine::speak(const Utterance &utterance)
{
    log.append(utterance);
    queue.append(utterance);
}

void RecordingSpeechEngine::cancel(quint64 owner)
{
    ++cancels;
    // Counted even when the owner had nothing queued; log keeps the cancelled texts.
    queue.removeIf([owner](const Utterance &u) { return u.owner == owner; });
}

QStringList RecordingSpeechEngine::texts() const
{
    QStringList out;
    for (const Utterance &u : log)
        out << u.text;
    return out;
}

QStringList RecordingSpeechEngine::queuedTexts() const
{
    QStringList out;
    for (const Utterance &u : queue)
        out << u.text;
    return out;
}

void RecordingSpeechEngine::clear()
{
    log.clear();
    queue.clear();
    cancels = 0;
}
