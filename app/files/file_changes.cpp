#include "app/files/file_changes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/text_templates.h"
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
    // After an error the list holds just the items before the bad one, so it must not be used.
    natives.clear();
    for (const std::string& path : paths) {
        NativePath native;
        if (int error = nativePathOf(state, path, native)) return error;
        if (native.isDriveRoot) return WinError::AccessDenied;
        natives.push_back(native.path);
    }
    return WinError::Success;
}

QString nameOf(const std::string& nativePath) {
    return QString::fromStdString(std::string(baseName(nativePath)));
}

QString text(const AppState& state, const char* key) {
    return GetText(state, "Text", key);
}

}  // namespace

ShellQuestionText shellQuestionText(const AppState& state, ShellQuestion question,
                                    const std::vector<std::string>& paths) {
    const bool one = paths.size() == 1;
    const auto count = int64_t(paths.size());
    // One item is named; several are counted, in the plural form the count takes.
    auto sentence = [&](const char* namedKey, const char* countedKey) {
        return one ? fillIn(text(state, namedKey), {nameOf(paths.front())})
                   : pluralFormOf(state.LanguageCode, text(state, countedKey), count);
    };
    switch (question) {
        case ShellQuestion::ReplaceFile:
            return {fillIn(text(state, "Replace File Named"), {nameOf(paths.front())}),
                    text(state, "Confirm File Replace")};
        case ShellQuestion::TrashItems:
        case ShellQuestion::DeleteItems:
            break;
    }
    const bool trash = question == ShellQuestion::TrashItems;
    return {trash ? sentence("Trash Item Named", "Trash Items Count")
                  : sentence("Delete Item Named", "Delete Items Count"),
            text(state, one ? "Confirm File Delete" : "Confirm Multiple File Delete")};
}

int MakeFolder(const AppState& state, std::string_view path, int flag) {
    // "C:\" has three characters, so a drive root counts as a success without the disk being
    // touched.
    if (path.size() < 4) return WinError::Success;
    NativePath existing;
    if (int error = nativePathOf(state, path, existing)) return error;
    // mkdir itself tells whether the name is taken, which leaves no gap between a check and the
    // creation.
    if (::mkdir(existing.path.c_str(), 0777) == 0) return WinError::Success;
    const int error = windowsErrorForPath(errno, existing.path);
    if (error == WinError::AlreadyExists && flag != 0) {
        // Translated without matching, the path keeps the letter case asked for. If the disk has
        // "docs" and the order says "Docs", the two native paths differ and the folder is renamed;
        // if they are equal there is nothing to do. A failed rename is ignored, as the caller gets
        // AlreadyExists either way.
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
        const ShellQuestionText asked = shellQuestionText(state, question, paths);
        const MsgButtons buttons =
            question == ShellQuestion::ReplaceFile ? MsgButtons::YesNoCancel : MsgButtons::YesNo;
        switch (state.prompts().messageBox(asked.text, asked.title, buttons, MsgIcon::Question)) {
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
