#pragma once
// Connects after a failure, each on a fresh cable: an instance killed in the
// middle of a transfer, an instance that closes and starts again while the other
// keeps running, and an instance started while the other is already in its
// handshake with an instance that has just gone. Each is timed from the start of
// the instance that comes (back) last until it and the instance that stayed have said
// "connected"; the first connect of every attempt is counted apart.

#include "connect_run.h"

namespace tandrel::bench {

// Whether any scenario the run measures works windows on an X display.
bool failuresNeedDisplay(const Run& run);
// The number of scenarios a round measures.
int failureScenarios(const Run& run);
// One round of them, repetition `repetition`; false when the run must end.
bool failureRound(Run& run, int repetition);

}  // namespace tandrel::bench
