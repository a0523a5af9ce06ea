/*
 * Turns two counters of the session state into at most two lines on standard output; a counter at
 * zero prints nothing, so an uneventful run stays silent.
 */
#include "check_report.h"

#include <cstdio>

namespace tandrel {

void reportChecks(const TransferSessionState& session) {
    if (session.uncheckedCount > 0)
        std::printf(
            "%d file(s) not verified: the other PC cannot check files end to end "
            "(the log names them)\n",
            session.uncheckedCount);
    if (session.resentCount > 0)
        std::printf("%d file(s) arrived damaged and were sent again; every copy now matches\n",
                    session.resentCount);
}

}  // namespace tandrel
