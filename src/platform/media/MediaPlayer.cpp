/*
 * Chooses the player a video window gets. A factory installed by tests comes first. Otherwise the
 * player comes from the media module, which is loaded on first use. If the module cannot be
 * opened, the player only shows why.
 */
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaModule.h"
#include "platform/os/LateModule.h"

#include <QLabel>

namespace {

MediaPlayer::Factory &factory()
{
    // The factory is kept in a function-local static, so a factory set by setFactory() serves
    // every later create() until it is reset with nullptr.
    static MediaPlayer::Factory f;
    return f;
}

// Stands in when the media module cannot be opened: the window still opens and says why nothing plays.
class UnavailablePlayer : public MediaPlayer
{
public:
    explicit UnavailablePlayer(QString why) : m_why(std::move(why)) {}
    QWidget *widget(QWidget *parent) override
    {
        // The label is made once, on the first call, and gets the same object name as the other
        // players' widgets.
        if (!m_label) {
            m_label = new QLabel(m_why, parent);
            m_label->setObjectName(QStringLiteral("MediaPlayer"));
            m_label->setWordWrap(true);
            m_label->setAlignment(Qt::AlignCenter);
        }
        return m_label;
    }
    void play(const QString &) override {}
    void stop() override {}
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    qint64 position() const override { return 0; }
    void onFailure(std::function<void(const QString &)>) override {}

private:
    QString m_why;
    QLabel *m_label = nullptr;
};

} // namespace

MediaModule *MediaModule::get(QString *error)
{
    return LateModule::instance<MediaModule>("midia", "zambrelinora_midia", error);
}

void MediaPlayer::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<MediaPlayer> MediaPlayer::create()
{
    if (factory())
        return factory()();
    QString error;
    if (MediaModule *module = MediaModule::get(&error))
        return module->player();
    // error holds the module's Portuguese reason, which the label then shows.
    return std::make_unique<UnavailablePlayer>(error);
}

QWidget *RecordingMediaPlayer::widget(QWidget *parent)
{
    if (!m_widget) {
        m_widget = new QWidget(parent);
        m_widget->setObjectName(QStringLiteral("MediaPlayer"));
    }
    return m_widget;
}
