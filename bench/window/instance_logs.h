#pragma once
// What the logs of window_bench's instances say.

#include <cstddef>
#include <string>

namespace tandrel::bench {

// The longest event loop gap, in milliseconds, that a window instance
// reported in `log` from `from` on (TANDREL_LOOP_GAPS), and the number of its
// reports there.
struct LoopGaps {
    long longestMs = -1;
    int reports = 0;
};
LoopGaps loopGaps(const std::string& log, size_t from);

// The orders a serving instance logged in `log` from `from` on.
int loggedOrders(const std::string& log, size_t from);

}  // namespace tandrel::bench
