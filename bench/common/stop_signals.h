#pragma once
// Ctrl-C, a hang-up or a termination request asks the benchmark to stop at
// its next check, so that it ends through its own exits and removes the files
// it made; a second such signal ends the process at once.

namespace tandrel::bench {

void catchStopSignals();
bool stopRequested();

}  // namespace tandrel::bench
