/*
 * Times callables with a wall clock, reduces the timings to medians, reads this process's memory
 * from /proc, and prints each figure beside its goal. Every ratio or limit check adds to one of
 * two file-wide counters, and finish reports them as the exit code, so it belongs after the last
 * check.
 */
#include "Bench.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace bench {

namespace {
// Goals that held and missed over the whole process; they are never reset.
int held = 0, missed = 0;

// Returns the first number after the key, so "VmRSS:   123456 kB" gives 123456; it gives 0 when
// the file cannot be read or no line starts with the key.
long statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted(key);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').first().toLong();
    return 0;
}

bool record(bool ok)
{
    ++(ok ? held : missed);
    return ok;
}
} // namespace

double onceMs(const std::function<void()> &f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes the vector by value, so sorting leaves the caller's order as it was; for 4 timings it
// returns index 2, the larger of the middle two, and an empty vector gives 0.
double median(std::vector<double> t)
{
    if (t.empty())
        return 0;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

double medianMs(int runs, const std::function<void()> &f)
{
    std::vector<double> t;
    // A runs value of zero or less still makes one timing.
    for (int i = 0; i < std::max(1, runs); ++i)
        t.push_back(onceMs(f));
    return median(t);
}

std::pair<double, double> pairedMedianMs(int runs, const std::function<void()> &a, const std::function<void()> &b)
{
    // One untimed run of each side before the timed ones.
    a();
    b();
    std::vector<double> ta, tb;
    for (int i = 0; i < std::max(1, runs); ++i) {
        ta.push_back(onceMs(a));
        tb.push_back(onceMs(b));
    }
    return {median(ta), median(tb)};
}

void settleHeap()
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

long rssKb() { return statusKb("VmRSS:"); }
long peakRssKb() { return statusKb("VmHWM:"); }

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

bool ratio(const char *what, double measured, double baseline, double goal, const char *unit)
{
    // A baseline of zero or less gives ratio 0 and counts as missed.
    const double r = baseline > 0 ? measured / baseline : 0;
    const bool ok = baseline > 0 && r <= goal;
    std::printf("%-60s %10.2f %s against %10.2f %s: ratio %5.2f (goal <= %.2f) %s\n", what, measured, unit, baseline, unit,
                r, goal, ok ? "ok" : "OVER");
    std::fflush(stdout);
    return record(ok);
}

bool limit(const char *what, double measured, double goal, const char *unit)
{
    const bool ok = measured <= goal;
    std::printf("%-60s %10.2f %s (goal <= %.2f %s) %s\n", what, measured, unit, goal, unit, ok ? "ok" : "OVER");
    std::fflush(stdout);
    return record(ok);
}

int finish()
{
    std::printf("%d of %d goals held\n", held, held + missed);
    // Nonzero as soon as any one goal missed.
    return missed == 0 ? 0 : 1;
}

} // namespace bench
