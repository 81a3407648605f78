#pragma once
// What every benchmark shares: wall-clock medians, memory readings, and each figure printed as a ratio
// beside its goal. Only ratios within one run mean anything on a shared machine.
#include <functional>
#include <utility>
#include <vector>

namespace bench {

// Median of runs timings of f, in milliseconds.
double medianMs(int runs, const std::function<void()> &f);
// Median of timings taken some other way (a span inside a longer run).
double median(std::vector<double> timings);
// One timing of f, in milliseconds.
double onceMs(const std::function<void()> &f);
// Medians of `runs` timings of a and of b taken in turn (a, b, a, b...) after one untimed run of each: a
// machine whose speed drifts while they run slows both sides alike, and neither side pays alone for what
// runs first (fonts, libraries, the heap's first growth).
std::pair<double, double> pairedMedianMs(int runs, const std::function<void()> &a, const std::function<void()> &b);

// Fixes the allocator's thresholds for the rest of the run. glibc otherwise moves them as large blocks come
// and go and hands freed memory back to the system, so that a side may run on a heap the side before it
// gave back and pay for every page again (a page fault costs ~17 µs on a virtual machine); settled, both
// sides reuse the heap alike.
void settleHeap();

// Resident memory of this process now and at its peak, in kilobytes.
long rssKb();
long peakRssKb();
// Forgets the peak so far (Linux clear_refs), so the next peak belongs to what runs next.
void resetPeak();

// Prints "what: measured against baseline, ratio r (goal <= goal) ok|OVER" and remembers whether it held.
bool ratio(const char *what, double measured, double baseline, double goal, const char *unit = "ms");
// Same, for a figure measured against a fixed limit (memory in MB, for instance).
bool limit(const char *what, double measured, double goal, const char *unit);

// Prints how many goals held; 0 when all did, 1 otherwise (the benchmark's exit code).
int finish();

} // namespace bench
