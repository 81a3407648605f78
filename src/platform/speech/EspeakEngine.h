#pragma once
// Speech through libespeak-ng: texts are synthesised on a worker thread and played on the default audio
// output, one after the other. espeak-ng keeps one global state: engines on different data folders must not
// live at the same time.
#include "platform/speech/SpeechEngine.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class SpeechWorker;

class EspeakEngine : public QObject, public SpeechEngine
{
    Q_OBJECT
public:
    // dataPath: an espeak-ng-data folder, empty for the installed one. audio: false synthesises without
    // playing (tests, machines without sound).
    explicit EspeakEngine(const QString &dataPath = {}, bool audio = true);
    ~EspeakEngine() override;

    // The library started and lists at least one voice.
    bool isAvailable() const { return !m_voices.isEmpty(); }
    QString errorText() const { return m_error; }

    QList<VoiceInfo> voices() const override { return m_voices; }
    void speak(const Utterance &utterance) override;
    void cancel(quint64 owner) override;
    bool isSpeaking() const override;

    // Synthesises one text to 16-bit mono samples at sampleRate(), blocking. Empty when unavailable.
    QByteArray synthesize(const QString &text, int voice, int rate);
    int sampleRate() const { return m_sampleRate; }

    // Our rate scale (-10 to 10) on espeak-ng's words per minute: -10 its slowest, 0 its normal, 10 its fastest.
    static int wordsPerMinute(int rate);

Q_SIGNALS:
    // Emitted on the worker thread for every text once its samples are ready, before it is played.
    void synthesized(const QString &text, const QByteArray &samples);

private:
    friend class SpeechWorker;
    QByteArray synthesize(const QString &text, int voice, int rate, const std::function<bool()> &aborted);
    QList<VoiceInfo> m_voices;
    QString m_error;
    int m_sampleRate = 0;
    std::unique_ptr<SpeechWorker> m_worker;
};
