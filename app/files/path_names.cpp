/*
 * Takes Windows paths apart and puts them together as plain text, without looking at the disk;
 * nativePathOf hands the state's drive map and code page to the resolver.
 */
#include "app/files/path_names.h"

#include <cctype>

#include "app/core/app_state.h"

namespace tandrel {

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\') path += '\\';
    path += name;
    return path;
}

PathParts SplitPath(std::string_view path) {
    const auto slash = path.find_last_of('\\');
    // Without a backslash the whole text is the name and the folder stays empty.
    if (slash == std::string_view::npos) return {std::string(), std::string(path)};
    PathParts parts{std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
    // "C:\a.txt" is cut into "C:" and "a.txt", and the folder becomes "C:\". JoinPath adds no
    // second backslash to it, so the two parts join to the same path again.
    if (parts.folder.size() == 2) parts.folder += '\\';
    return parts;
}

int DriveKind(std::string_view path, std::string_view driveList) {
    if (path.empty()) return 0;
    const char letter = driveLetterOf(path);
    // The list is read in pairs of letter and digit, and a last letter without a digit is ignored.
    // For "d:\x" and "C5D6" the second pair matches and gives 6. Letters in the list must be upper
    // case, as driveLetterOf returns them.
    for (size_t i = 0; i + 1 < driveList.size(); i += 2) {
        if (driveList[i] == letter) {
            const char digit = driveList[i + 1];
            return digit >= '0' && digit <= '9' ? digit - '0' : 0;
        }
    }
    return 0;
}

bool IsDosName(AppState& state, std::string_view name) {
    if (name.find(' ') != std::string_view::npos) return false;
    const auto dot = name.find('.');
    const size_t before = dot == std::string_view::npos ? name.size() : dot;
    const size_t after = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    if (before <= 8 && after <= 3) return true;
    state.prompts().messageBox(QStringLiteral("Not a legal DOS name"),
                               QStringLiteral("Can't Rename File."), MsgButtons::Ok,
                               MsgIcon::Exclamation);
    return false;
}

int nativePathOf(const AppState& state, std::string_view windowsPath, NativePath& out,
                 bool matchLastComponent) {
    return resolveWindowsPath(state.driveMap, state.codePage, windowsPath, out, matchLastComponent);
}

char driveLetterOf(std::string_view path) {
    return path.empty() ? ' '
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
}

}  // namespace tandrel
