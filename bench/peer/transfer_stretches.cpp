/*
 * Cuts a transfer into stretches by feeding its byte count to a StretchClock after every block.
 * Callbacks given to the clock reset the block count and take a snapshot, then turn the next
 * snapshot into a record, which stretches() joins with the clock's own figures.
 */
#include "transfer_stretches.h"

#include "stop_signals.h"

namespace tandrel::bench {
namespace {

// The data a block carries: a stretch's share is counted in bytes.
constexpr double BlockBytes = 52000;

}  // namespace

// The callbacks hold `this`, so the recorder has to stay where it was built while the clock is in
// use.
StretchRecorder::StretchRecorder(int blocksPerStretch, Probe probe, Snap snap)
    : m_snap(std::move(snap)),
      m_atStart(m_snap().system),
      m_clock(blocksPerStretch * BlockBytes, [probe = std::move(probe)](double) { return probe(); },
              {{},
               [this](double) {
                   m_blocks = 0;
                   m_startLink = m_snap().link;
               },
               [this](double done) { ended(int64_t(done)); }}) {}

bool StretchRecorder::afterBlock(int64_t done) {
    if (stopRequested()) return false;
    if (!m_clock.begun()) {
        m_clock.begin(double(done));
        return true;
    }
    // Counted before the clock hears of it, so that a stretch ending here includes this block.
    ++m_blocks;
    m_clock.progress(double(done));
    return true;
}

void StretchRecorder::ended(int64_t done) {
    const Snapshot at = m_snap();
    TransferStretch s;
    s.blocks = m_blocks;
    s.sendSeconds = at.link.sendSeconds - m_startLink.sendSeconds;
    s.receiveSeconds = at.link.receiveSeconds - m_startLink.receiveSeconds;
    s.endPosition = done;
    s.endSeconds = since(m_transferStart);
    s.system = at.system;
    m_ends.push_back(s);
}

std::vector<TransferStretch> StretchRecorder::stretches() const {
    std::vector<TransferStretch> all;
    const std::vector<Stretch>& figures = m_clock.stretches();
    // The clock's count rules: an end without figures is left out.
    for (size_t i = 0; i < figures.size(); ++i) {
        all.push_back(m_ends[i]);
        all.back().figures = figures[i];
    }
    return all;
}

}  // namespace tandrel::bench
