#pragma once
// The lists filled with the folder of many files, in this process, against
// the listings they show taken alone: the local list against the local
// directory search, the remote list against the message 38 exchange with
// the program itself serving (Tandrel --serve --no-search). Each fill lies
// between two measurements of its bound and counts only when they agree.

#include "bench_run.h"

namespace tandrel::bench {

// Prints the figures; false when a listing failed or a stop came.
bool listFills(Run& run);

}  // namespace tandrel::bench
