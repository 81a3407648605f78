#pragma once
// The speech layer: an engine speaks the texts handed to it asynchronously, one after the other in the order
// they arrived, and can drop what one voice still has to say. The program speaks through espeak-ng; tests
// install a recorder that keeps the texts.
#include <QList>
#include <QString>

struct VoiceInfo
{
    QString name;       // as the engine names it: "Portuguese (Brazil)"
    QString language;   // main language tag: "pt-br"
    QString identifier; // the engine's own key: "roa/pt-BR"
};

struct Utterance
{
    QString text;
    int voice = 0;     // position in voices()
    int rate = 0;      // -10 (slowest) to 10 (fastest); 0 is the engine's normal speed
    quint64 owner = 0; // the voice object that asked for it
};

class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;
    // The installed voices; a voice's position in this list is the voice number users store.
    virtual QList<VoiceInfo> voices() const = 0;
    // Queues a text behind every text not yet spoken and returns at once.
    virtual void speak(const Utterance &utterance) = 0;
    // Ends the owner's text being spoken and drops the owner's texts still queued.
    virtual void cancel(quint64 owner) = 0;
    virtual bool isSpeaking() const = 0;
    // The rate of a voice nobody has changed.
    virtual int defaultRate() const { return 0; }

    // The engine in use: espeak-ng, created on first use, unless a test installed another.
    static SpeechEngine &instance();
    // Replaces the engine (tests); nullptr returns to espeak-ng. The engine is not owned.
    static void install(SpeechEngine *engine);
    // A fresh owner key for a voice object.
    static quint64 newOwner();
};
