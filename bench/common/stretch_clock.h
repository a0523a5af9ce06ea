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

#include "bench_clock.h"
#include "stretch_figures.h"

namespace tandrel::bench {

class StretchClock {
  public:
    // The bound in units (bytes, files) a second, measured now, for the
    // stretch that began at `from` units; 0 when it could not be measured.
    using Bound = std::function<double(double from)>;

    // What a benchmark adds to its stretches, each optional.
    struct Hooks {
        // At every stretch's end, inside its time: the work the windows
        // left waiting (the painting of what the stretch changed) is the
        // stretch's, and must not fall into the bound's measurement.
        std::function<void()> settle;
        // As a stretch begins, after the bound's measurement before it.
        std::function<void(double done)> started;
        // At a stretch's end, once its time is taken and before the bound's
        // measurement after it.
        std::function<void(double done)> ended;
    };

    StretchClock(double perStretch, Bound bound, Hooks hooks = {});

    // Measures the first bound and starts the first stretch at `from`
    // units; false when the bound could not be measured.
    bool begin(double from = 0);
    bool begun() const { return m_begun; }
    // The work has done `done` units so far.
    void progress(double done);

    // A bound could not be measured: no stretch is cut after that.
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

  private:
    double measureBound(double from);
    void startStretch(double from);
    void endStretch(double done);

    const double m_perStretch;
    Bound m_bound;
    Hooks m_hooks;
    bool m_begun = false;
    bool m_measuring = false;  // the bound's own exchanges run the events too
    bool m_failed = false;
    bool m_progressed = false;
    double m_from = 0;
    double m_done = 0;
    double m_toFirst = 0;
    Clock::time_point m_lastProgress;
    double m_before = 0;
    double m_boundSeconds = 0;
    Clock::time_point m_start;
    std::vector<Stretch> m_stretches;
};

}  // namespace tandrel::bench
