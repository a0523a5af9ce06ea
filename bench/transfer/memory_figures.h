#pragma once
// The heap this process has in use, which shows what a part of the run keeps
// even where the allocator reuses pages it already had, so that the resident
// size does not move.

#include <vector>

namespace tandrel::bench {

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
