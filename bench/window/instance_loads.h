#pragma once
// The program's own instances, each in a child process, measured from /proc
// over the same stretch of time:
//   - searching with nobody on their cables: an instance without windows
//     and a window instance, their processor time;
//   - a window instance joined to a serving instance through the connection search,
//     both searching as they do by default, with the folder of many files
//     listed on each side: its peak memory, then, idle, its processor time.
// A second window instance, in the same state beside each, reports the gaps of
// its event loop (TANDREL_LOOP_GAPS): its 10 ms timer costs processor time
// of its own, so the processor time is the other instance's.

#include "bench_run.h"

namespace tandrel::bench {

// Each prints its figures; false when an instance failed or a stop came.
bool searchingInstances(Run& run);
bool joinedInstances(Run& run);

}  // namespace tandrel::bench
