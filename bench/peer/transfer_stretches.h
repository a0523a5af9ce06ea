#pragma once
// A file transfer cut into stretches of a few data blocks, with the bound
// measured before and after each one by the same two processes on the same
// cable, between the blocks of the transfer itself (see peer_bench.cpp for
// what the bound is), and with each stretch the time inside the port
// library's calls and what the system did meanwhile.

#include <cstdint>
#include <functional>
#include <vector>

#include "stretch_clock.h"
#include "system_figures.h"
#include "timed_link.h"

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
    // stop was asked for. The first block, with the opening of the file
    // before it, is no part of any stretch.
    bool afterBlock(int64_t done);

    // False when the bound could not be measured once.
    bool measured() const { return !m_clock.failed(); }
    std::vector<TransferStretch> stretches() const;
    const SystemFigures& systemAtStart() const { return m_atStart; }
    double probeSeconds() const { return m_clock.boundSeconds(); }

  private:
    void ended(int64_t done);

    Snap m_snap;
    const Clock::time_point m_transferStart = Clock::now();
    const SystemFigures m_atStart;
    StretchClock m_clock;
    int m_blocks = 0;
    LinkTimes m_startLink;
    // Beside the clock's stretches, in their order; one more when the bound
    // after the last could not be measured.
    std::vector<TransferStretch> m_ends;
};

}  // namespace tandrel::bench
