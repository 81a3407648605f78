#include "platform/os/Clock.h"

namespace {
QDateTime fixedNow;
}

QDateTime Clock::now() { return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime(); }
void Clock::setFixed(const QDateTime &when) { fixedNow = when; }
void Clock::advanceDays(int days)
{
    if (fixedNow.isValid())
        fixedNow = fixedNow.addDays(days);
}
