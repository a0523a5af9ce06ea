#pragma once
// Waiting a little for another process to end.

#include <sys/types.h>

namespace tandrel {

// Whether `pid` still runs (a process that has ended but is not yet reaped
// counts as ended).
bool processRuns(pid_t pid);

// Waits until `pid` has ended, at most `limitMs`; true when it has.
bool waitForProcessEnd(pid_t pid, int limitMs);

}  // namespace tandrel
