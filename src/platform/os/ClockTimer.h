#pragma once
// A repeating timer that runs on the program's clock: on the real clock it is a plain QTimer; while a test has
// fixed the clock it fires only as the test moves the clock on (Clock::advanceMsecs), once per interval passed.
#include <QDateTime>
#include <QObject>
#include <QTimer>

class ClockTimer : public QObject
{
    Q_OBJECT
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int msecs);
    int interval() const { return m_interval; }
    // Restarts the interval from now.
    void start();
    void stop();
    bool isActive() const { return m_active; }
    void setEnabled(bool on) { on ? start() : stop(); }

    // The fixed clock moved from `from` to `to`: every active timer fires once per interval that ended, the earliest
    // deadline first (Clock calls this).
    static void clockMoved(const QDateTime &from, const QDateTime &to);

Q_SIGNALS:
    void timeout();

private:
    QTimer m_timer;
    int m_interval = 1000;
    bool m_active = false;
    QDateTime m_deadline; // fixed clock only
};
