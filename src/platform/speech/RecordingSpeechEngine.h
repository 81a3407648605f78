#pragma once
// The engine tests install: it keeps every text handed over and never speaks, so a text stays queued until
// its voice skips or the test calls finishAll().
#include "platform/speech/SpeechEngine.h"

#include <QStringList>

class RecordingSpeechEngine : public SpeechEngine
{
public:
    // Installs itself for its lifetime, like the scripted dialogs.
    explicit RecordingSpeechEngine(QList<VoiceInfo> voices = standardVoices());
    ~RecordingSpeechEngine() override;

    // Brazilian Portuguese, European Portuguese, English: the head of what espeak-ng lists here.
    static QList<VoiceInfo> standardVoices();

    QList<VoiceInfo> voices() const override { return m_voices; }
    void setVoices(const QList<VoiceInfo> &voices) { m_voices = voices; }
    void speak(const Utterance &utterance) override;
    void cancel(quint64 owner) override;
    bool isSpeaking() const override { return !queue.isEmpty(); }

    QList<Utterance> log;   // every text handed over, in order
    QList<Utterance> queue; // the texts still to be heard
    int cancels = 0;

    QStringList texts() const;       // of the log
    QStringList queuedTexts() const; // of the queue
    void finishAll() { queue.clear(); }
    void clear();

private:
    QList<VoiceInfo> m_voices;
};
