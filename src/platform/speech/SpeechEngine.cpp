#include "platform/speech/SpeechEngine.h"
#include "platform/speech/EspeakEngine.h"

#include <QCoreApplication>
#include <atomic>

namespace {
SpeechEngine *installed = nullptr;
EspeakEngine *standard = nullptr;
std::atomic<quint64> lastOwner{0};

// The standard engine owns a thread and an audio sink: release it with the application, not after it.
void releaseStandard()
{
    delete standard;
    standard = nullptr;
}
} // namespace

SpeechEngine &SpeechEngine::instance()
{
    if (installed)
        return *installed;
    if (!standard) {
        standard = new EspeakEngine;
        if (QCoreApplication::instance())
            qAddPostRoutine(releaseStandard);
    }
    return *standard;
}

void SpeechEngine::install(SpeechEngine *engine) { installed = engine; }

quint64 SpeechEngine::newOwner() { return ++lastOwner; }
