/*
 * Probes a removable or CD-ROM drive and keeps its node in the local tree in step with the
 * outcome. A failed probe marks the node before the user is asked, and Retry probes again; the
 * loop ends with success, with another answer, or after one failure when quiet. Other kinds of
 * drive pass without a probe.
 */
#include "app/files/drive_ready.h"

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/path_names.h"
#include "platform/drive_map.h"
#include "platform/volume_info.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

int probe(const AppState& state, char letter) {
    const DriveEntry* drive = state.driveMap.find(letter);
    // A letter missing from the drive map is treated like a drive that cannot be read.
    if (!drive) return WinError::PathNotFound;
    const int error = driveReadiness(*drive);
    // An empty medium has no entry to find, yet it can be read, so FileNotFound counts as ready.
    return error == WinError::FileNotFound ? 0 : error;
}

// A drive that can be read again loses its suffix, and the local pane shows
// the folder last listed once more.
void markReady(AppState& state, char letter) {
    const DriveNodeState node = state.views.driveState(Side::Local, letter);
    // A node in another state is left alone, so a drive that was ready all along does not change
    // the path label.
    if (node != DriveNodeState::NotReady && node != DriveNodeState::NotYetTried) return;
    state.views.setDriveState(Side::Local, letter, DriveNodeState::Plain);
    state.views.setPathLabel(Side::Local, state.codePage.toUnicode(state.LastLocalListPath));
}

}  // namespace

bool DriveReady(AppState& state, std::string_view path, bool quiet) {
    const int kind = DriveKind(path, state.LocalDriveList);
    if (kind != DriveKinds::Removable && kind != DriveKinds::CdRom) return true;
    const char letter = driveLetterOf(path);
    for (;;) {
        const int error = probe(state, letter);
        if (error == 0) {
            markReady(state, letter);
            return true;
        }
        state.views.setDriveState(Side::Local, letter, DriveNodeState::NotReady);
        if (quiet) return false;
        const MsgAnswer answer = state.prompts().messageBox(
            ErrorText(state, error), QStringLiteral("Local Drive %1").arg(QLatin1Char(letter)),
            MsgButtons::RetryCancel, MsgIcon::Critical);
        if (answer != MsgAnswer::Retry) return false;
    }
}

}  // namespace tandrel
