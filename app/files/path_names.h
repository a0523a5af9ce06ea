#pragma once
// Windows paths as texts: joining, splitting, the drive kind of a path, the
// 8.3 name rule; and the way from a Windows path to the native one.

#include <string>
#include <string_view>

#include "platform/windows_path.h"

namespace tandrel {

struct AppState;

// The folder, a backslash unless the folder ends with one, and the name.
std::string JoinPath(std::string_view folder, std::string_view name);

struct PathParts {
    std::string folder;  // "C:\" for a file at a drive root
    std::string name;
};
// Split at the last backslash; a folder of two characters ("C:") gets its
// backslash back.
PathParts SplitPath(std::string_view path);

// The kind digit that follows the path's drive letter in `driveList` ("C5D6"),
// 0 when the letter is not listed.
int DriveKind(std::string_view path, std::string_view driveList);

// The 8.3 rule for a new name: a name with a blank is refused at once; one
// whose part before the first "." is longer than 8, or whose rest is longer
// than 3, is refused with the box "Not a legal DOS name".
bool IsDosName(AppState& state, std::string_view name);

// The native path of a Windows path through the drive map (see
// resolveWindowsPath); 0 or a Windows error number.
int nativePathOf(const AppState& state, std::string_view windowsPath, NativePath& out,
                 bool matchLastComponent = true);

// The drive letter a reply's status prefix names for `path`: its first
// character in upper case.
char driveLetterOf(std::string_view path);

}  // namespace tandrel
