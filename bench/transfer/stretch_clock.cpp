/*
 * Cuts running work into stretches and keeps, for each, its units, its seconds and the bound
 * measured before and after it. begin() has to succeed before progress() is fed; progress() closes
 * a stretch through endStretch(), which hands its closing bound on to the next one. A bound of 0
 * or less sets m_failed, and no further stretch is closed after that. The two print functions only
 * format finished figures.
 */
#include "stretch_clock.h"

#include <cstdio>
#include <utility>

namespace tandrel::bench {

StretchClock::StretchClock(double perStretch, Bound bound, std::function<void()> settle)
    : m_perStretch(perStretch), m_bound(std::move(bound)), m_settle(std::move(settle)) {}

bool StretchClock::begin() {
    m_measuring = true;
    const Clock::time_point boundStart = Clock::now();
    m_before = m_bound(0);
    m_boundSeconds += since(boundStart);
    m_measuring = false;
    m_start = m_lastProgress = Clock::now();
    m_failed = m_before <= 0;
    return !m_failed;
}

void StretchClock::progress(double done) {
    const bool further = done > m_done;
    if (further && m_done == 0) m_toFirst = since(m_lastProgress);
    if (further) m_done = done;
    // A jump of the work is not split: with 200 units a stretch and m_from at 0, progress(450)
    // closes one stretch of 450 and the next starts at 450.
    if (!m_measuring && !m_failed && done - m_from >= m_perStretch) endStretch(done);
    // After the bound's measurement, which is no part of the work's time.
    if (further) m_lastProgress = Clock::now();
}

void StretchClock::endStretch(double done) {
    m_measuring = true;
    if (m_settle) m_settle();
    const double seconds = since(m_start);
    m_memory.push_back({done, heapBytes()});
    const Clock::time_point boundStart = Clock::now();
    const double after = m_bound(m_from);
    m_boundSeconds += since(boundStart);
    m_measuring = false;
    // The memory sample above stays although the stretch is dropped, so memory() can hold one
    // entry more than stretches().
    if (after <= 0) {
        m_failed = true;
        return;
    }
    m_stretches.push_back({done - m_from, seconds, m_before, after});
    m_before = after;
    m_from = done;
    m_start = Clock::now();
}

void printRatios(const char* title, const StretchSummary& summary) {
    if (summary.kept == 0) {
        std::printf("  %s: no stretch kept of %zu, the bound never held\n", title, summary.total);
        return;
    }
    std::printf("  %s: median %.3f, overall %.3f (%.3f to %.3f), %zu of %zu stretches kept\n",
                title, summary.medianRatio, summary.totalRatio, summary.lowestRatio,
                summary.highestRatio, summary.kept, summary.total);
}

void printStretchRatios(const std::vector<Stretch>& stretches) {
    constexpr size_t PerLine = 10;
    for (size_t i = 0; i < stretches.size(); ++i) {
        if (i % PerLine == 0) std::printf("    %3zu:", i + 1);
        std::printf(" %6.3f%c", stretches[i].ratio(), stretches[i].kept() ? ' ' : '*');
        if (i % PerLine == PerLine - 1 || i + 1 == stretches.size()) std::printf("\n");
    }
}

}  // namespace tandrel::bench
