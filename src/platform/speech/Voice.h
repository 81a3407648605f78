#pragma once
// The voice object of one screen: the chosen voice, its rate, and its own share of the engine's queue.
// Releasing it ends what it was still saying.
#include "platform/speech/SpeechEngine.h"

class Voice
{
public:
    Voice();
    ~Voice();
    Voice(const Voice &) = delete;
    Voice &operator=(const Voice &) = delete;

    QList<VoiceInfo> voices() const { return SpeechEngine::instance().voices(); }
    int voice() const { return m_voice; }
    void setVoice(int position) { m_voice = position; }
    int rate() const { return m_rate; }
    void setRate(int rate) { m_rate = rate; }

    // Queued behind the texts not yet spoken; returns at once.
    void speak(const QString &text);
    // Ends the text being spoken and drops the rest of this voice's queue.
    void skip();
    bool isSpeaking() const { return SpeechEngine::instance().isSpeaking(); }
    quint64 owner() const { return m_owner; }

private:
    quint64 m_owner;
    int m_voice = 0;
    int m_rate;
};
