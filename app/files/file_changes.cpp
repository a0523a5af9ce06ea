#include "app/files/file_changes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

#include "app/core/app_state.h"
#include "app/files/path_names.h"
#include "platform/file_status.h"
#include "platform/native_paths.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

constexpr int kProgressAndSilent = ShellFlag::SimpleProgress | ShellFlag::Silent;

// The native paths of `paths`; a drive root refuses with 5, an unmapped
// drive with 3.
int nativeItems(const AppState& state, const std::vector<std::string>& paths,
                std::vector<std::string>& natives) {
    natives.clear();
    for (const std::string& path : paths) {
        NativePath native;
        if (int error = nativePathOf(state, path, native)) return error;
        if (native.isDriveRoot) return WinError::AccessDenied;
        natives.push_back(native.path);
    }
    return WinError::Success;
}

QString quotedName(const std::string& nativePath) {
    return u'\'' + QString::fromStdString(std::string(baseName(nativePath))) + u'\'';
}

}  // namespace

int MakeFolder(const AppState& state, std::string_view path, int flag) {
    if (path.size() < 4) return WinError::Success;
    NativePath existing;
    if (int error = nativePathOf(state, path, existing)) return error;
    if (::mkdir(existing.path.c_str(), 0777) == 0) return WinError::Success;
    const int error = windowsErrorForPath(errno, existing.path);
    if (error == WinError::AlreadyExists && flag != 0) {
        NativePath asGiven;
        if (nativePathOf(state, path, asGiven, false) == 0 && asGiven.path != existing.path)
            std::rename(existing.path.c_str(), asGiven.path.c_str());
    }
    return error;
}

int ShellDelete(AppState& state, const std::vector<std::string>& items, int outrightFlag,
                int extraFlags) {
    std::vector<std::string> natives;
    if (int error = nativeItems(state, items, natives)) return error;
    int flags = kProgressAndSilent | extraFlags;
    if (outrightFlag != DeleteOutright) flags |= ShellFlag::AllowUndo;
    return nativeDelete(natives, flags, shellConfirmation(state)).result;
}

int ShellRename(AppState& state, std::string_view oldPath, std::string_view newPath, int) {
    NativePath from, to, toMatched;
    if (int error = nativePathOf(state, oldPath, from)) return error;
    if (int error = nativePathOf(state, newPath, to, false)) return error;
    if (from.isDriveRoot || to.isDriveRoot) return WinError::AccessDenied;
    // Another entry that differs from the new name only in letter case
    // counts as taken, as it would on Windows.
    nativePathOf(state, newPath, toMatched);
    if (toMatched.path != to.path && entryExists(toMatched.path) &&
        !sameEntry(toMatched.path, from.path))
        return WinError::AlreadyExists;
    return nativeRename(from.path, to.path).result;
}

ShellResult shellCopyMove(AppState& state, const std::vector<std::string>& items,
                          std::string_view destination, bool move, int flags) {
    ShellResult result;
    std::vector<std::string> natives;
    NativePath target;
    result.result = nativeItems(state, items, natives);
    if (result.result == 0) result.result = nativePathOf(state, destination, target);
    if (result.result) return result;
    return nativeCopyMove(move, natives, target.path, flags, shellConfirmation(state));
}

ShellConfirm shellConfirmation(AppState& state) {
    return [&state](ShellQuestion question, const std::vector<std::string>& paths) {
        if (paths.empty()) return ShellAnswer::Yes;
        const bool one = paths.size() == 1;
        const QString items =
            one ? quotedName(paths.front()) : QStringLiteral("these %1 items").arg(paths.size());
        QString text, title;
        MsgButtons buttons = MsgButtons::YesNo;
        switch (question) {
            case ShellQuestion::ReplaceFile:
                text = QStringLiteral(
                           "This folder already contains a file named %1.\r\rWould you "
                           "like to replace the existing file?")
                           .arg(items);
                title = QStringLiteral("Confirm File Replace");
                buttons = MsgButtons::YesNoCancel;
                break;
            case ShellQuestion::TrashItems:
                text = QStringLiteral("Are you sure you want to send %1 to the Trash?").arg(items);
                title = one ? QStringLiteral("Confirm File Delete")
                            : QStringLiteral("Confirm Multiple File Delete");
                break;
            case ShellQuestion::DeleteItems:
                text = QStringLiteral("Are you sure you want to delete %1 permanently?").arg(items);
                title = one ? QStringLiteral("Confirm File Delete")
                            : QStringLiteral("Confirm Multiple File Delete");
                break;
        }
        switch (state.prompts().messageBox(text, title, buttons, MsgIcon::Question)) {
            case MsgAnswer::Yes:
                return ShellAnswer::Yes;
            case MsgAnswer::No:
                return buttons == MsgButtons::YesNo ? ShellAnswer::Cancel : ShellAnswer::No;
            default:
                return ShellAnswer::Cancel;
        }
    };
}

}  // namespace tandrel
