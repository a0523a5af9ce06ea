/*
 * Builds the report as one string: drives of this PC are measured directly, those of the other PC
 * through the caller's callback, one exchange per letter. The remote part can therefore end early,
 * while the local part covers its whole list.
 */
#include "app/transfer/drive_space_report.h"

#include <algorithm>

#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/core/text_templates.h"
#include "app/files/number_form.h"
#include "app/files/pc_reports.h"

namespace tandrel {
namespace {

QString driveLine(const NumberForm& numbers, char letter, uint64_t bytes) {
    return QStringLiteral("      %1 - %2\r").arg(QLatin1Char(letter)).arg(sizeText(numbers, bytes));
}

}  // namespace

QString driveSpaceReport(const AppState& state, const AskPeerFreeSpace& ask) {
    const NumberForm numbers = NumberFormOf(state);
    QString text =
        findText(state, "Text", "Local PC Heading").value_or(QStringLiteral("Local PC...")) +
        QLatin1Char('\r');
    // Drive letters sit at the even positions of the list with one character between neighbours,
    // so a list of five characters gives three drives.
    for (size_t i = 0; i < state.LocalDriveList.size(); i += 2) {
        const char letter = state.LocalDriveList[i];
        text += driveLine(numbers, letter, driveFreeBytes(state, letter));
    }
    text += QLatin1Char('\r') +
            findText(state, "Text", "Remote PC Heading").value_or(QStringLiteral("Remote PC...")) +
            QLatin1Char('\r');
    for (size_t i = 0; i < state.RemoteDriveList.size(); i += 2) {
        if (state.work.StopRequested()) break;
        const char letter = state.RemoteDriveList[i];
        const PeerReply reply = ask(letter);
        if (reply.stopped) break;
        // A negative figure counts as 0; cast as it stands, -1 would become an enormous unsigned
        // size.
        text +=
            driveLine(numbers, letter, uint64_t(std::max<int64_t>(0, numericValue(reply.body))));
    }
    return text;
}

}  // namespace tandrel
