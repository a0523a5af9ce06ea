/*
 * Driven by one call per data block, which opens a stretch, counts its blocks or closes it.
 * Closing a stretch probes the bound once and hands that value to the next stretch as its starting
 * bound. Blocks of a stretch still open when the calls end are not recorded.
 */
#include "transfer_stretches.h"

#include "stop_signals.h"

namespace tandrel::bench {
namespace {

double secondsBetween(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

// The snapshot is taken here through m_snap, so the header must keep m_snap declared before
// m_atStart.
StretchRecorder::StretchRecorder(int blocksPerStretch, Probe probe, Snap snap)
    : m_blocksPerStretch(blocksPerStretch),
      m_probe(std::move(probe)),
      m_snap(std::move(snap)),
      m_atStart(m_snap().system) {}

double StretchRecorder::probe() {
    const Clock::time_point start = Clock::now();
    const double bound = m_probe();
    m_probeSeconds += secondsBetween(start, Clock::now());
    return bound;
}

void StretchRecorder::begin(double bound, int64_t position) {
    m_before = bound;
    m_startPosition = position;
    m_blocks = 0;
    m_inStretch = true;
    m_startLink = m_snap().link;
    // Read last, so that the snapshot's cost stays out of the stretch; afterBlock reads its end
    // time first for the same reason.
    m_start = Clock::now();
}

// The first block, with the opening of the file before it, is no part of
// any stretch.
bool StretchRecorder::afterBlock(int64_t done) {
    if (stopRequested()) return false;
    if (!m_inStretch) {
        begin(probe(), done);
        return true;
    }
    // With 4 blocks a stretch, call 1 opens the first and calls 5 and 9 close one each.
    if (++m_blocks < m_blocksPerStretch) return true;
    const Clock::time_point end = Clock::now();
    const Snapshot at = m_snap();
    TransferStretch s;
    s.blocks = m_blocks;
    s.figures.bytes = static_cast<double>(done - m_startPosition);
    s.figures.seconds = secondsBetween(m_start, end);
    s.figures.boundBefore = m_before;
    s.sendSeconds = at.link.sendSeconds - m_startLink.sendSeconds;
    s.receiveSeconds = at.link.receiveSeconds - m_startLink.receiveSeconds;
    s.endPosition = done;
    s.endSeconds = secondsBetween(m_transferStart, end);
    s.system = at.system;
    s.figures.boundAfter = probe();
    m_stretches.push_back(s);
    begin(s.figures.boundAfter, done);
    return true;
}

}  // namespace tandrel::bench
