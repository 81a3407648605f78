// The media module: Qt Multimedia behind MediaModule (see platform/os/LateModule.h for why it is apart).
#include "platform/media/MediaModule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>

namespace {

class QtMediaPlayer : public MediaPlayer
{
public:
    ~QtMediaPlayer() override
    {
        if (m_player)
            m_player->stop();
    }

    QWidget *widget(QWidget *parent) override
    {
        if (!m_video) {
            m_video = new QVideoWidget(parent);
            m_video->setObjectName(QStringLiteral("MediaPlayer"));
            m_player = new QMediaPlayer(m_video);
            m_audio = new QAudioOutput(m_video);
            m_player->setAudioOutput(m_audio);
            m_player->setVideoOutput(m_video);
        }
        return m_video;
    }
    void play(const QString &file) override
    {
        if (!m_player)
            return;
        m_player->setSource(QUrl::fromLocalFile(file));
        m_player->play();
    }
    void stop() override
    {
        if (m_player)
            m_player->stop();
    }
    void setFullScreen(bool on) override
    {
        if (m_video)
            m_video->setFullScreen(on);
    }
    bool isFullScreen() const override { return m_video && m_video->isFullScreen(); }

private:
    QPointer<QVideoWidget> m_video;
    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_audio;
};

class QtPcmOutput : public PcmOutput
{
public:
    QtPcmOutput(const QAudioDevice &device, int sampleRate, int bufferBytes)
    {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(bufferBytes);
        m_io = m_sink->start();
    }
    ~QtPcmOutput() override { m_sink->stop(); }

    qint64 bytesFree() const override { return m_io ? m_sink->bytesFree() : 0; }
    qint64 write(const char *data, qint64 size) override { return m_io ? m_io->write(data, size) : 0; }
    qint64 processedUSecs() const override { return m_sink->processedUSecs(); }
    bool idle() const override { return m_sink->state() == QAudio::IdleState; }

private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_io = nullptr;
};

class QtSoundDevice : public SoundDevice
{
public:
    explicit QtSoundDevice(const QAudioDevice &device) : m_device(device) {}
    std::unique_ptr<PcmOutput> open(int sampleRate, int bufferBytes) override
    {
        return std::make_unique<QtPcmOutput>(m_device, sampleRate, bufferBytes);
    }

private:
    QAudioDevice m_device;
};

class QtMediaModule : public MediaModule
{
public:
    std::unique_ptr<MediaPlayer> player() override { return std::make_unique<QtMediaPlayer>(); }
    std::unique_ptr<SoundDevice> defaultSoundOutput() override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return nullptr;
        return std::make_unique<QtSoundDevice>(device);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT MediaModule *zambrelinora_midia()
{
    static QtMediaModule module;
    return &module;
}
