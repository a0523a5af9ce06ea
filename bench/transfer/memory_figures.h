#pragma once
// This process's memory: resident now (VmRSS) and at its peak (VmHWM) from
// /proc/self/status, whose peak can be set back to now so that the peak of
// one part of the run is its own; and the heap in use, which shows what a
// part of the run keeps even where the allocator reuses pages it already
// had, so that the resident size does not move.

#include <vector>

namespace tandrel::bench {

// In kilobytes; -1 when unknown.
long residentKilobytes();
long peakKilobytes();
// From here on, the peak is measured afresh; false when the system refused.
bool resetPeak();

// The bytes the allocator has handed out and not yet been given back.
double heapBytes();

struct MemorySample {
    double done = 0;  // the work's units so far
    double heapBytes = 0;
};
// The least-squares slope of the heap in use over the work's units, in
// bytes per unit; 0 for fewer than two samples.
double bytesPerUnit(const std::vector<MemorySample>& samples);

}  // namespace tandrel::bench
