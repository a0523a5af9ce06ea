#pragma once
// A file transfer cut into stretches of a few data blocks, with the bound
// measured before and after each one by the same two processes on the same
// cable, between the blocks of the transfer itself (see peer_bench.cpp for
// what the bound is). The measurement after a stretch is the one before the
// next; the time it takes is left out of both.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "acting_copy.h"
#include "stretch_figures.h"
#include "system_figures.h"

namespace tandrel::bench {

struct Snapshot {
    LinkTimes link;
    SystemFigures system;
};

struct TransferStretch {
    Stretch figures;
    int blocks = 0;
    // Of figures.seconds, the time inside the port library's block calls.
    double sendSeconds = 0;
    double receiveSeconds = 0;
    int64_t endPosition = 0;
    double endSeconds = 0;  // since the transfer began
    SystemFigures system;   // at the stretch's end
};

class StretchRecorder {
  public:
    // The bound now in bytes per second, 0 when it could not be measured.
    using Probe = std::function<double()>;
    using Snap = std::function<Snapshot()>;

    StretchRecorder(int blocksPerStretch, Probe probe, Snap snap);

    // After every data block, with the bytes moved so far; false when a
    // stop was asked for.
    bool afterBlock(int64_t done);

    const std::vector<TransferStretch>& stretches() const { return m_stretches; }
    const SystemFigures& systemAtStart() const { return m_atStart; }
    double probeSeconds() const { return m_probeSeconds; }

  private:
    using Clock = std::chrono::steady_clock;

    double probe();
    void begin(double bound, int64_t position);

    const int m_blocksPerStretch;
    Probe m_probe;
    Snap m_snap;
    const Clock::time_point m_transferStart = Clock::now();
    const SystemFigures m_atStart;
    double m_probeSeconds = 0;

    bool m_inStretch = false;
    int m_blocks = 0;
    double m_before = 0;
    int64_t m_startPosition = 0;
    Clock::time_point m_start;
    LinkTimes m_startLink;
    std::vector<TransferStretch> m_stretches;
};

}  // namespace tandrel::bench
