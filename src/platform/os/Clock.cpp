/*
 * A fixed time kept in this file overrides the system clock while it is valid. Both advance calls
 * do nothing while the real clock runs.
 */
#include "platform/os/Clock.h"
#include "platform/os/ClockTimer.h"

namespace {
QDateTime fixedNow;
}

QDateTime Clock::now() { return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime(); }
void Clock::setFixed(const QDateTime &when) { fixedNow = when; }
bool Clock::isFixed() { return fixedNow.isValid(); }
void Clock::advanceDays(int days)
{
    if (fixedNow.isValid())
        fixedNow = fixedNow.addDays(days);
}

void Clock::advanceMsecs(qint64 msecs)
{
    if (!fixedNow.isValid())
        return;
    const QDateTime from = fixedNow;
    fixedNow = fixedNow.addMSecs(msecs);
    // Only this path fires ClockTimers; advanceDays moves a fixed clock without firing any.
    ClockTimer::clockMoved(from, fixedNow);
}
