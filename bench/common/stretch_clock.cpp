/*
 * Cuts reported work into timed stretches and measures the bound at each cut. begin() must come
 * first, as it takes the first bound and sets the start that progress() counts from. With a share
 * of 100, reports of 40, 90 and 130 cut at 130, and the next stretch starts there.
 */
#include "stretch_clock.h"

#include <utility>

namespace tandrel::bench {

StretchClock::StretchClock(double perStretch, Bound bound, Hooks hooks)
    : m_perStretch(perStretch), m_bound(std::move(bound)), m_hooks(std::move(hooks)) {}

bool StretchClock::begin(double from) {
    m_begun = true;
    m_before = measureBound(from);
    m_done = m_from = from;
    m_failed = m_before <= 0;
    startStretch(from);
    m_lastProgress = m_start;
    return !m_failed;
}

void StretchClock::progress(double done) {
    const bool further = done > m_done;
    if (further && !m_progressed) m_toFirst = since(m_lastProgress);
    if (further) {
        m_done = done;
        m_progressed = true;
    }
    // The bound's own exchanges can call progress() again; without m_measuring that call would cut
    // a stretch inside the measurement.
    if (!m_measuring && !m_failed && done - m_from >= m_perStretch) endStretch(done);
    // After the bound's measurement, which is no part of the work's time.
    if (further) m_lastProgress = Clock::now();
}

double StretchClock::measureBound(double from) {
    m_measuring = true;
    const Clock::time_point start = Clock::now();
    const double bound = m_bound(from);
    m_boundSeconds += since(start);
    m_measuring = false;
    return bound;
}

void StretchClock::startStretch(double from) {
    if (m_hooks.started) m_hooks.started(from);
    m_start = Clock::now();
}

void StretchClock::endStretch(double done) {
    m_measuring = true;
    if (m_hooks.settle) m_hooks.settle();
    const double seconds = since(m_start);
    if (m_hooks.ended) m_hooks.ended(done);
    // m_from still names the start of the stretch just ended, so it moves on only after this call.
    const double after = measureBound(m_from);
    if (after <= 0) {
        m_failed = true;
        return;
    }
    m_stretches.push_back({done - m_from, seconds, m_before, after});
    m_before = after;
    m_from = done;
    startStretch(done);
}

}  // namespace tandrel::bench
