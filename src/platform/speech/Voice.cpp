/*
 * Each Voice tags its texts with its own owner key, so skip, also run on destruction, cancels only
 * its speech.
 */
#include "platform/speech/Voice.h"

Voice::Voice() : m_owner(SpeechEngine::newOwner()), m_rate(SpeechEngine::instance().defaultRate()) {}

Voice::~Voice() { skip(); }

void Voice::speak(const QString &text)
{
    if (text.isEmpty())
        return;
    SpeechEngine::instance().speak({text, m_voice, m_rate, m_owner});
}

void Voice::skip() { SpeechEngine::instance().cancel(m_owner); }
