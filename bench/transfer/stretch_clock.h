#pragma once
// Work cut into stretches, each between two measurements of its bound taken
// by this process on the same cable, as the work goes (see README.md): the
// work reports how far it has come between its pieces (a block, a file),
// and once a stretch holds its share the bound is measured there, in the
// middle of the work. The measurement after a stretch is the one before the
// next, and its time is part of neither. A stretch still short when the
// work ends is left out.

#include <functional>
#include <vector>

#include "memory_figures.h"
#include "stretch_figures.h"
#include "transfer_run.h"

namespace tandrel::bench {

class StretchClock {
  public:
    // The bound in units (bytes, files) a second, measured now, for the
    // stretch that began at `from` units; 0 when it could not be measured.
    using Bound = std::function<double(double from)>;

    // `settle` runs at every stretch's end, inside its time: the work the
    // windows left waiting (the painting of what the stretch changed) is
    // the stretch's, and must not fall into the bound's measurement.
    StretchClock(double perStretch, Bound bound, std::function<void()> settle = {});

    // Measures the first bound and starts the first stretch; false when
    // the bound could not be measured.
    bool begin();
    // The work has done `done` units so far.
    void progress(double done);

    bool failed() const { return m_failed; }
    double perStretch() const { return m_perStretch; }
    const std::vector<Stretch>& stretches() const { return m_stretches; }
    // The time the measurements of the bound took, the first one's too.
    double boundSeconds() const { return m_boundSeconds; }
    // Seconds from begin() until the work first came further: what it does
    // before its first piece.
    double toFirstProgress() const { return m_toFirst; }
    // Seconds since the work last came further (and the bound's
    // measurement there, if any, ended).
    double sinceLastProgress() const { return since(m_lastProgress); }
    // The heap in use at every stretch's end: not at the start, since what
    // the work makes once as it begins is no growth.
    const std::vector<MemorySample>& memory() const { return m_memory; }

  private:
    void endStretch(double done);

    const double m_perStretch;
    Bound m_bound;
    std::function<void()> m_settle;
    bool m_measuring = false;  // the bound's own exchanges run the events too
    bool m_failed = false;
    double m_from = 0;
    double m_done = 0;
    double m_toFirst = 0;
    Clock::time_point m_lastProgress;
    double m_before = 0;
    double m_boundSeconds = 0;
    Clock::time_point m_start;
    std::vector<Stretch> m_stretches;
    std::vector<MemorySample> m_memory;
};

// The ratios over the kept stretches, one line.
void printRatios(const char* title, const StretchSummary& summary);
// Every stretch's ratio in the work's order, marked "*" when not kept: a
// cost that grows or shrinks as the work goes shows as a trend.
void printStretchRatios(const std::vector<Stretch>& stretches);

}  // namespace tandrel::bench
