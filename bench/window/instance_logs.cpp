/*
 * Takes figures out of log text by searching for fixed phrases from an offset on, so that a caller
 * can skip what was logged before its measurement.
 */
#include "instance_logs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tandrel::bench {
namespace {

const char* const GapLine = "Tandrel: longest event loop gap ";

}  // namespace

LoopGaps loopGaps(const std::string& log, size_t from) {
    LoopGaps gaps;
    for (size_t at = log.find(GapLine, from); at != std::string::npos;
         at = log.find(GapLine, at + 1)) {
        // A line still being written counts once it is whole.
        const size_t end = log.find('\n', at);
        if (end == std::string::npos) break;
        // atol stops at the first character that is no digit, so whatever follows the number on
        // the line does not matter.
        gaps.longestMs = std::max(gaps.longestMs, std::atol(log.c_str() + at + strlen(GapLine)));
        ++gaps.reports;
    }
    return gaps;
}

int loggedOrders(const std::string& log, size_t from) {
    int orders = 0;
    for (size_t at = log.find(" order ", from); at != std::string::npos;
         at = log.find(" order ", at + 1))
        ++orders;
    return orders;
}

}  // namespace tandrel::bench
