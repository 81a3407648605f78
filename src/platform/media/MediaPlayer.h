#pragma once
// The media player control of the video window: setting a file starts it, full screen switches, stop ends
// it. The program plays through Qt Multimedia; tests put a recorder in its place, so no sound or video
// device is needed to test the windows built on it.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

class MediaPlayer
{
public:
    virtual ~MediaPlayer() = default;
    // The widget that shows the video, created on first call with the given parent.
    virtual QWidget *widget(QWidget *parent) = 0;
    // Sets the file to play and starts it.
    virtual void play(const QString &file) = 0;
    virtual void stop() = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual bool isFullScreen() const = 0;
    // Milliseconds played of the current file.
    virtual qint64 position() const = 0;
    // Called once for each file that cannot be played (missing, empty, damaged, not a video, or a codec or the
    // video support missing on this computer), after play() has returned, with a Portuguese message saying so.
    virtual void onFailure(std::function<void(const QString &)> failed) = 0;

    // Makes the player a window uses; Qt Multimedia's unless a test installs another (nullptr returns to it).
    using Factory = std::function<std::unique_ptr<MediaPlayer>()>;
    static void setFactory(Factory factory);
    static std::unique_ptr<MediaPlayer> create();
};

// Keeps what was asked of it (tests).
class RecordingMediaPlayer : public MediaPlayer
{
public:
    QWidget *widget(QWidget *parent) override;
    void play(const QString &file) override { played.append(file); playing = true; }
    void stop() override { ++stops; playing = false; }
    void setFullScreen(bool on) override { fullScreen = on; }
    bool isFullScreen() const override { return fullScreen; }
    qint64 position() const override { return 0; }
    void onFailure(std::function<void(const QString &)>) override {}

    QStringList played;
    int stops = 0;
    bool playing = false;
    bool fullScreen = false;

private:
    QWidget *m_widget = nullptr;
};
