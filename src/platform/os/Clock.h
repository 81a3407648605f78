#pragma once
// The one source of "now": tests fix it to a date so birthdays, due dates and defaults are repeatable.
#include <QDate>
#include <QDateTime>

class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Fixes the clock (tests); an invalid value returns to the system clock.
    static void setFixed(const QDateTime &when);
    static bool isFixed();
    static void advanceDays(int days);
    // Moves a fixed clock on, firing the ClockTimers whose intervals end on the way.
    static void advanceMsecs(qint64 msecs);
};
