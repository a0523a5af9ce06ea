/*
 * Builds text about free disk space and the clock. Drive letters come from two lists in the state,
 * and local figures are read directly while each remote one costs an exchange through the
 * callback, so only the remote loop can be stopped.
 */
#include "app/remote/machine_reports.h"

#include <algorithm>

#include "app/frame/app_state.h"
#include "app/remote/display_texts.h"
#include "app/remote/file_queries.h"
#include "app/remote/payload_text.h"
#include "platform/file_time.h"
#include "platform/local_time_text.h"

namespace tandrel {
namespace {

QString driveLine(char letter, uint64_t bytes) {
    return QStringLiteral("      %1 - %2\r").arg(QLatin1Char(letter)).arg(SizeText(bytes));
}

}  // namespace

uint64_t driveFreeBytes(const AppState& state, char driveLetter) {
    uint64_t bytes = 0;
    // A non-zero return from FreeSpace means failure, whatever it left in `bytes`.
    if (FreeSpace(state, driveLetter, bytes)) return 0;
    return bytes;
}

std::string TimeInformation(const AppState& state) {
    const QString now = localDateTimeText(localFileTime(currentFileTime()));
    return state.codePage.fromUnicode(now) + "*" + standardTimeZoneName();
}

QString DriveSpaceReport(const AppState& state, const AskPeerFreeSpace& ask) {
    QString text = QStringLiteral("Local PC...\r");
    // Letters sit at the even positions of the list, hence the step of two.
    for (size_t i = 0; i < state.LocalDriveList.size(); i += 2) {
        const char letter = state.LocalDriveList[i];
        text += driveLine(letter, driveFreeBytes(state, letter));
    }
    text += QStringLiteral("\rRemote PC...\r");
    for (size_t i = 0; i < state.RemoteDriveList.size(); i += 2) {
        if (state.StopRequested) break;
        const char letter = state.RemoteDriveList[i];
        const PeerReply reply = ask(letter);
        if (reply.stopped) break;
        // A negative number is raised to 0 first, since -1 cast to unsigned would show as an
        // enormous size.
        text += driveLine(letter, uint64_t(std::max<int64_t>(0, numericValue(reply.body))));
    }
    return text;
}

}  // namespace tandrel
