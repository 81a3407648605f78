/*
 * Builds and runs a frameless, always-on-top notification window that never takes focus. popUp
 * places it in the bottom-right corner of the primary screen, above other open alerts, fades it in
 * and starts the single-shot display timer. That timer's timeout calls startHiding, which slides
 * the window down and closes it; closing deletes it. hold and release stop and restart the timer
 * as the pointer enters or leaves or the pin toggles, and hold also cancels a slide in progress. A
 * process-wide list of guarded pointers tracks every alert, both for stacking and for deleting the
 * ones left open when the application quits.
 */
#include "platform/ui/AlertWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int margin = 4;

// QPointer entries become null when their alert is deleted by any route, so readers must skip
// nulls.
QList<QPointer<AlertWindow>> &alive()
{
    static QList<QPointer<AlertWindow>> list;
    return list;
}

// Alerts are top-level windows without a parent: release the ones still open when the program ends.
void closeAllAtQuit()
{
    // Connects at most once, and only after an application object exists; otherwise the next popUp
    // tries again.
    static bool connected = false;
    if (connected || !QCoreApplication::instance())
        return;
    connected = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        // Iterates a copy because each delete runs the destructor, which removes entries from
        // alive(). A null entry is harmless, since deleting a null pointer does nothing.
        const auto list = alive();
        for (const QPointer<AlertWindow> &a : list)
            delete a.data();
    });
}

QString displayText(const QString &text)
{
    // "\r\n" must be replaced before the lone '\r'. Otherwise "a\r\nb" would become "a\n\nb"
    // instead of "a\nb".
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
}
} // namespace

AlertWindow::AlertWindow(const QString &caption, const QString &text, const QList<Button> &buttons, const Look &look)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_caption(caption), m_text(text), m_look(look)
{
    // Closing by any route (close button, right click, end of the slide) deletes the alert, and
    // the destructor then drops it from alive().
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(look.width);
    alive().append(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);

    auto *top = new QHBoxLayout;
    auto *title = new QLabel(displayText(caption));
    title->setObjectName(QStringLiteral("caption"));
    title->setFont(look.captionFont);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, look.captionColor);
    title->setPalette(tp);
    auto *pin = new QToolButton;
    pin->setCheckable(true);
    pin->setAutoRaise(true);
    pin->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    pin->setToolTip(QStringLiteral("Fixar"));
    auto *close = new QToolButton;
    close->setAutoRaise(true);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Fechar"));
    m_pin = pin;
    m_close = close;
    top->addWidget(title, 1);
    top->addWidget(pin, 0, Qt::AlignTop);
    top->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(top);

    auto *body = new QLabel(displayText(text));
    body->setObjectName(QStringLiteral("text"));
    body->setFont(look.textFont);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette bp = body->palette();
    bp.setColor(QPalette::WindowText, look.textColor);
    body->setPalette(bp);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    // With no text the scroll area takes no room, and the height computed below counts no text
    // height.
    if (text.isEmpty())
        scroll->hide();

    if (!buttons.isEmpty()) {
        auto *row = new QHBoxLayout;
        layout->addLayout(row);
        for (int i = 0; i < buttons.size(); ++i) {
            auto *b = new QToolButton;
            b->setIcon(buttons.at(i).icon);
            b->setToolTip(buttons.at(i).hint);
            b->setFixedSize(look.buttonSize, look.buttonSize);
            b->setIconSize(QSize(look.buttonSize - 4, look.buttonSize - 4));
            // Captures the button's position, so the signal reports the index in the buttons list
            // passed to the constructor.
            connect(b, &QToolButton::clicked, this, [this, i] { Q_EMIT buttonClicked(this, i); });
            m_buttons.append(b);
            row->addWidget(b);
        }
        row->addStretch(1);
    }

    // Height follows the text up to the maximum; longer texts scroll.
    const int inner = look.width - layout->contentsMargins().left() - layout->contentsMargins().right();
    // The text is measured at the width left after a vertical scrollbar, so its wrapping still
    // fits when a long text needs the scrollbar.
    const int textHeight = text.isEmpty() ? 0 : body->heightForWidth(inner - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int chrome = title->heightForWidth(inner - 2 * pin->sizeHint().width()) + layout->spacing() * 2 +
                       layout->contentsMargins().top() + layout->contentsMargins().bottom() +
                       (buttons.isEmpty() ? 0 : look.buttonSize + layout->spacing());
    // Example with width 400: inner is 384. If the caption takes 20, chrome is 20 + 12 (two
    // spacings) + 14 (margins) + 30 (24-pixel buttons plus spacing) = 76. With 100 of text the
    // height is 180; the result is capped at maxHeight.
    setFixedHeight(qMin(look.maxHeight, chrome + textHeight + 4));

    m_display.setSingleShot(true);
    m_display.setTimerType(Qt::PreciseTimer);
    connect(&m_display, &QTimer::timeout, this, &AlertWindow::startHiding);
    connect(pin, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            hold();
        else
            release();
    });
    connect(close, &QToolButton::clicked, this, &QWidget::close);
}

AlertWindow::~AlertWindow()
{
    // Also drops entries that are already null, so the list does not keep dead guards.
    alive().removeIf([this](const QPointer<AlertWindow> &p) { return p.isNull() || p.data() == this; });
}

QList<AlertWindow *> AlertWindow::openAlerts()
{
    QList<AlertWindow *> out;
    // Only visible alerts count, so an alert that is built but not yet popped up does not affect
    // stacking.
    for (const QPointer<AlertWindow> &p : alive())
        if (p && p->isVisible())
            out.append(p);
    return out;
}

void AlertWindow::popUp()
{
    closeAllAtQuit();
    const QRect area = (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                      : QRect(0, 0, 1024, 768));
    // Starts at the screen bottom, then moves above the highest resting place among the other open
    // alerts. If the new alert would not fit below the top of the screen, it goes back to the
    // bottom corner and overlaps the older ones.
    int bottom = area.bottom() - margin;
    for (AlertWindow *other : openAlerts())
        if (other != this)
            bottom = qMin(bottom, other->m_restingPlace.y() - margin);
    if (bottom - height() < area.top())
        bottom = area.bottom() - margin;
    // QRect right and bottom are inclusive, hence the + 1. Example: bottom 1035 and height 200
    // give y 836, so the last pixel row lies on 1035.
    m_restingPlace = QPoint(area.right() - margin - width() + 1, bottom - height() + 1);
    move(m_restingPlace);
    // Starts fully transparent before show, so the window never flashes at full opacity before the
    // fade begins.
    setWindowOpacity(0.0);
    show();
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(m_look.showTime);
    fade->setStartValue(0.0);
    fade->setEndValue(m_look.opacity);
    // The fade is also parented to the alert, so it goes away with the alert if still running.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // A pointer already over the window or a checked pin keeps the alert held from the start.
    if (!isPinned() && !m_hovered)
        m_display.start(m_look.displayTime);
}

bool AlertWindow::isPinned() const { return m_pin->isChecked(); }

void AlertWindow::setPinned(bool pinned) { m_pin->setChecked(pinned); }

int AlertWindow::remainingTime() const { return m_display.isActive() ? m_display.remainingTime() : -1; }

void AlertWindow::hold()
{
    // Stopping discards the remaining time; release later restarts the full display time rather
    // than resuming.
    m_display.stop();
    if (m_hiding) {
        // Coming back while sliding out: stop and return to the resting place.
        m_hiding = false;
        if (m_animation)
            m_animation->stop();
        move(m_restingPlace);
        setWindowOpacity(m_look.opacity);
    }
}

void AlertWindow::release()
{
    // A hiding alert is not restarted here; only hold clears m_hiding.
    if (!isPinned() && !m_hovered && isVisible() && !m_hiding)
        m_display.start(m_look.displayTime);
}

void AlertWindow::startHiding()
{
    m_hiding = true;
    // The slide animation is created once and reused for every hide. The finished handler closes
    // only if the alert is still hiding when the slide ends.
    if (!m_animation) {
        m_animation = new QPropertyAnimation(this, "pos", this);
        connect(m_animation, &QPropertyAnimation::finished, this, [this] {
            if (m_hiding)
                close();
        });
    }
    m_animation->setDuration(m_look.hideTime);
    m_animation->setStartValue(m_restingPlace);
    // Slides straight down by its own height plus the margin from the resting place.
    m_animation->setEndValue(m_restingPlace + QPoint(0, height() + margin));
    m_animation->start();
}

void AlertWindow::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    hold();
    QWidget::enterEvent(event);
}

void AlertWindow::leaveEvent(QEvent *event)
{
    m_hovered = false;
    release();
    QWidget::leaveEvent(event);
}

void AlertWindow::mousePressEvent(QMouseEvent *event)
{
    // A right click anywhere on the window closes it at once, bypassing the slide.
    if (event->button() == Qt::RightButton) {
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AlertWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0xf4, 0xf8, 0xfd));
    fill.setColorAt(1, QColor(0xd6, 0xe4, 0xf5));
    p.fillRect(rect(), fill);
    p.setPen(QColor(0x6f, 0x93, 0xc4));
    // The rectangle is shrunk by one pixel so the 1-pixel outline stays inside the widget on the
    // right and bottom edges.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
