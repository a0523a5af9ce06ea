#pragma once
// Two instances started on a fresh cable, one after the other: every pair of
// kinds, both start orders, every gap; timed from the later start until both
// have said "connected".

#include "connect_run.h"

namespace tandrel::bench {

// The number of start pairs, orders and gaps a round measures.
int startPairCells(const Run& run);
// One round of them, repetition `repetition`; false when the run must end.
bool startPairRound(Run& run, int repetition);

}  // namespace tandrel::bench
