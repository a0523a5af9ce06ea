#pragma once
// The program's own copies, each in a child process, measured from /proc
// over the same stretch of time:
//   - searching with nobody on their cables: a copy without windows and a
//     window copy, their processor time;
//   - a window copy joined to a serving copy through the connection search,
//     both searching as they do by default, with the folder of many files
//     listed on each side: its peak memory, then, idle, its processor time.
// A second window copy, in the same state beside each, reports the gaps of
// its event loop (TANDREL_LOOP_GAPS): its 10 ms timer costs processor time
// of its own, so the processor time is the other copy's.

#include "bench_run.h"

namespace tandrel::bench {

// Each prints its figures; false when a copy failed or a stop came.
bool searchingCopies(Run& run);
bool joinedCopies(Run& run);

}  // namespace tandrel::bench
