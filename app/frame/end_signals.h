#pragma once
// SIGINT and SIGTERM delivered through the event loop, so that the program
// ends (or stops what it is doing) at a safe point: the next time pending
// events run.

#include <functional>

namespace tandrel {

// Calls `onSignal` from the event loop for each SIGINT or SIGTERM. Once per
// process; needs a QCoreApplication.
void catchEndSignals(std::function<void()> onSignal);

}  // namespace tandrel
