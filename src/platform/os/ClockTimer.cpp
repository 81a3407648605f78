/*
 * Every live ClockTimer is listed in one process-wide registry so that clockMoved can find it. On
 * the real clock, start() runs the inner QTimer and forwards its timeout. On a fixed clock,
 * start() records a deadline one interval ahead, and clockMoved emits timeout for each deadline
 * the clock passes.
 */
#include "platform/os/ClockTimer.h"
#include "platform/os/Clock.h"

#include <QList>
#include <QPointer>
#include <algorithm>

namespace {
QList<ClockTimer *> &registry()
{
    static QList<ClockTimer *> timers;
    return timers;
}
} // namespace

ClockTimer::ClockTimer(QObject *parent) : QObject(parent)
{
    registry().append(this);
    connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
}

ClockTimer::~ClockTimer() { registry().removeOne(this); }

void ClockTimer::setInterval(int msecs)
{
    // Intervals below 1 ms become 1, so each firing moves a deadline strictly forward and the
    // clockMoved loop always ends.
    m_interval = std::max(1, msecs);
    m_timer.setInterval(m_interval);
    if (m_active)
        start();
}

void ClockTimer::start()
{
    m_active = true;
    if (Clock::isFixed()) {
        m_timer.stop();
        m_deadline = Clock::now().addMSecs(m_interval);
    } else {
        m_deadline = {};
        m_timer.start(m_interval);
    }
}

void ClockTimer::stop()
{
    m_active = false;
    m_timer.stop();
    m_deadline = {};
}

void ClockTimer::clockMoved(const QDateTime &, const QDateTime &to)
{
    // A handler may stop, start or delete any timer, so the next one to fire is looked up again after each.
    for (;;) {
        QPointer<ClockTimer> next;
        for (ClockTimer *t : std::as_const(registry()))
            if (t->m_active && t->m_deadline.isValid() && t->m_deadline <= to
                && (!next || t->m_deadline < next->m_deadline))
                next = t;
        if (!next)
            return;
        // Example: interval 1000, deadline 10:00:01, clock moved to 10:00:03.5. The timer fires
        // for :01, :02 and :03, then its next deadline, :04, lies past `to`.
        next->m_deadline = next->m_deadline.addMSecs(next->m_interval);
        Q_EMIT next->timeout();
    }
}
