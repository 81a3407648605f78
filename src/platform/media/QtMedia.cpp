// The media module: Qt Multimedia behind MediaModule (see platform/os/LateModule.h for why it is apart).
#include "platform/media/MediaModule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace {

// Draws the frames itself rather than through Qt's video widget, whose native window X stacks above the
// window's own controls laid over the picture.
class VideoView : public QWidget
{
public:
    explicit VideoView(QWidget *parent)
        : QWidget(parent), player(new QMediaPlayer(this)), audio(new QAudioOutput(this)), m_sink(new QVideoSink(this))
    {
        setObjectName(QStringLiteral("MediaPlayer"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The decoder hands frames over from its own thread: they arrive queued, here only the latest is kept.
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_frame = frame;
            m_converted = false;
            update();
        });
        player->setVideoSink(m_sink);
    }
    // The player, its sink and its sound output go before the widget they draw into: left to the widget's
    // children, they would be stopped after the widget is gone.
    ~VideoView() override
    {
        delete player;
        delete m_sink;
        delete audio;
    }

    QMediaPlayer *const player;
    QAudioOutput *const audio;

    // A window of its own on the whole screen; back in its place and beneath the controls over it.
    void setFullScreen(bool on)
    {
        if (on == isFullScreen())
            return;
        if (on) {
            const QPoint where = mapToGlobal(QPoint(0, 0));
            m_placed = geometry();
            m_filled = parentWidget() && m_placed == parentWidget()->rect();
            setWindowFlags(windowFlags() | Qt::Window);
            move(where); // on the screen the window is on
            showFullScreen();
        } else {
            setWindowFlags(windowFlags() & ~Qt::Window);
            showNormal();
            // The window around may have changed size meanwhile, as it does when it goes full screen too.
            setGeometry(m_filled ? parentWidget()->rect() : m_placed);
            lower();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_converted) {
            m_image = m_frame.isValid() ? m_frame.toImage() : QImage();
            m_frame = QVideoFrame(); // gives the decoder its buffer back
            m_converted = true;
        }
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (m_image.isNull())
            return;
        QRect target(QPoint(), m_image.size().scaled(size(), Qt::KeepAspectRatio));
        target.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }
    // Full screen, the widget is a window of its own and its keys go nowhere else.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && isFullScreen()) {
            setFullScreen(false);
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QVideoSink *const m_sink;
    QVideoFrame m_frame;
    QImage m_image;
    bool m_converted = true;
    QRect m_placed;
    bool m_filled = false;
};

QString cannotPlay(const QString &file, const QString &why)
{
    return QStringLiteral("Não foi possível reproduzir o vídeo: %1\rCaminho e Nome do Vídeo: \r%2").arg(why, file);
}

QString reason(QMediaPlayer::Error error)
{
    switch (error) {
    case QMediaPlayer::FormatError:
        return QStringLiteral("este computador não tem o que é preciso para o formato dele.");
    case QMediaPlayer::AccessDeniedError:
        return QStringLiteral("não há permissão para ler o arquivo.");
    default:
        return QStringLiteral("o arquivo está vazio, danificado ou não é um vídeo.");
    }
}

class QtMediaPlayer : public MediaPlayer
{
public:
    ~QtMediaPlayer() override
    {
        if (m_view)
            m_view->player->stop();
    }

    QWidget *widget(QWidget *parent) override
    {
        if (!m_view) {
            m_view = new VideoView(parent);
            QObject::connect(m_view->player, &QMediaPlayer::errorOccurred, m_view,
                             [this](QMediaPlayer::Error error) { fail(reason(error)); });
            QObject::connect(m_view->player, &QMediaPlayer::positionChanged, m_view, [this](qint64 at) {
                if (at > 0)
                    m_advanced = true;
            });
            // A damaged file can open and then end at once, with nothing shown and no error.
            QObject::connect(m_view->player, &QMediaPlayer::mediaStatusChanged, m_view,
                             [this](QMediaPlayer::MediaStatus status) {
                                 if (status == QMediaPlayer::InvalidMedia
                                     || (status == QMediaPlayer::EndOfMedia && !m_advanced && m_view->player->position() <= 0))
                                     fail(reason(QMediaPlayer::ResourceError));
                             });
        }
        return m_view;
    }
    void play(const QString &file) override
    {
        if (!m_view)
            return;
        m_file = file;
        m_failed = false;
        m_advanced = false;
        m_view->player->stop();
        if (!m_view->player->isAvailable())
            fail(QStringLiteral("este computador não tem instalado o suporte a vídeo."));
        else if (!QFileInfo(file).isFile())
            fail(QStringLiteral("o arquivo não foi encontrado."));
        if (m_failed)
            return;
        // Qt's FFmpeg player writes sound into nothing, and ends the program, on a computer without a sound
        // output: there the video plays without sound.
        const QAudioDevice speaker = QMediaDevices::defaultAudioOutput();
        m_view->audio->setDevice(speaker);
        m_view->player->setAudioOutput(speaker.isNull() ? nullptr : m_view->audio);
        m_view->player->setSource(QUrl::fromLocalFile(file));
        if (!m_failed)
            m_view->player->play();
    }
    void stop() override
    {
        if (m_view)
            m_view->player->stop();
    }
    void setFullScreen(bool on) override
    {
        if (m_view)
            m_view->setFullScreen(on);
    }
    bool isFullScreen() const override { return m_view && m_view->isFullScreen(); }
    qint64 position() const override { return m_view ? m_view->player->position() : 0; }
    void onFailure(std::function<void(const QString &)> failed) override { m_failure = std::move(failed); }

private:
    // Once per file, and outside the player's own calls: the message may be a modal window.
    void fail(const QString &why)
    {
        if (m_failed)
            return;
        m_failed = true;
        if (m_failure)
            QMetaObject::invokeMethod(m_view, [failure = m_failure, text = cannotPlay(m_file, why)] { failure(text); },
                                      Qt::QueuedConnection);
    }

    QPointer<VideoView> m_view;
    QString m_file;
    bool m_failed = false;
    bool m_advanced = false;
    std::function<void(const QString &)> m_failure;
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
    // Before Qt Multimedia picks its back end: the GStreamer one ends the program when the plugins it builds
    // its pipelines from are missing, and FFmpeg's decoders come with the Qt package itself.
    static const bool backEnd = qEnvironmentVariableIsSet("QT_MEDIA_BACKEND") || qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    Q_UNUSED(backEnd);
    static QtMediaModule module;
    return &module;
}
