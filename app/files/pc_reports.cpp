/*
 * Answers two questions about this PC, how much space a drive has free and what its local time and
 * time zone are.
 */
#include "app/files/pc_reports.h"

#include "app/core/app_state.h"
#include "app/files/file_queries.h"
#include "platform/file_time.h"
#include "platform/local_time_text.h"

namespace tandrel {

uint64_t driveFreeBytes(const AppState& state, char driveLetter) {
    uint64_t bytes = 0;
    // A nonzero result is an error, so a caller cannot tell a full drive from an unreadable one.
    if (FreeSpace(state, driveLetter, bytes)) return 0;
    return bytes;
}

std::string timeInformation(const AppState& state) {
    const QString now = localDateTimeText(localFileTime(currentFileTime()));
    return state.codePage.fromUnicode(now) + "*" + standardTimeZoneName();
}

}  // namespace tandrel
