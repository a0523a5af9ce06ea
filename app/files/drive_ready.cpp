#include "app/files/drive_ready.h"

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/user_interface.h"
#include "app/files/path_names.h"
#include "platform/drive_map.h"
#include "platform/volume_info.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

QString bareDriveText(char letter) {
    return QStringLiteral("(%1)").arg(QLatin1Char(letter));
}

int probe(const AppState& state, char letter) {
    const DriveEntry* drive = state.driveMap.find(letter);
    if (!drive) return WinError::PathNotFound;
    const int error = driveReadiness(*drive);
    return error == WinError::FileNotFound ? 0 : error;
}

void markReady(AppState& state, char letter) {
    if (!state.ui) return;
    const QString text = state.ui->localDriveText(letter);
    const QString suffix = text.mid(4);
    if (suffix.startsWith(QLatin1String("Not Ready")) ||
        suffix.startsWith(QLatin1String("Not Yet Tried"))) {
        state.ui->setLocalDriveText(letter, bareDriveText(letter));
        state.ui->setLocalPathLabel(state.codePage.toUnicode(state.LastLocalListPath));
    }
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
        if (!state.ui) return false;
        state.ui->setLocalDriveText(letter, bareDriveText(letter) + QStringLiteral(" Not Ready"));
        if (quiet) return false;
        const MsgAnswer answer = state.ui->messageBox(
            ErrorText(state, error), QStringLiteral("Local Drive %1").arg(QLatin1Char(letter)),
            MsgButtons::RetryCancel, MsgIcon::Critical);
        if (answer != MsgAnswer::Retry) return false;
    }
}

}  // namespace tandrel
