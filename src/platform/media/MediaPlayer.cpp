#include "platform/media/MediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>

namespace {

MediaPlayer::Factory &factory()
{
    static MediaPlayer::Factory f;
    return f;
}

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

} // namespace

void MediaPlayer::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<MediaPlayer> MediaPlayer::create()
{
    if (factory())
        return factory()();
    return std::make_unique<QtMediaPlayer>();
}

QWidget *RecordingMediaPlayer::widget(QWidget *parent)
{
    if (!m_widget) {
        m_widget = new QWidget(parent);
        m_widget->setObjectName(QStringLiteral("MediaPlayer"));
    }
    return m_widget;
}
