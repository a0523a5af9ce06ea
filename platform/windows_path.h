#pragma once
// Windows paths (C:\Data\Report.txt, bytes in the link's code page) to the
// native folders of the drive map and back.
//
// "." and ".." are taken apart by name before anything touches the disk and
// never climb above the drive's folder (C:\..\etc is C:\etc). A component
// that has no exact match on disk is matched without regard to letter case,
// as Windows would; one that matches nothing is kept as given, so that new
// files and folders get the name asked for. Symbolic links inside a drive's
// folder are followed by the system, as a file manager follows them.

#include <string>
#include <string_view>

namespace tandrel {

class CodePage;
class DriveMap;
struct DriveEntry;

struct NativePath {
    std::string path;  // native, absolute, UTF-8
    const DriveEntry* drive = nullptr;
    bool isDriveRoot = false;
};

// 0, or 3 when the text has no drive letter or the drive is not mapped, 123
// when a component holds a character no Windows name may hold or one the
// code page cannot convert, 206 when a component is too long. With
// `matchLastComponent` false the last component is kept exactly as given
// (the new name of a rename).
int resolveWindowsPath(const DriveMap& drives, const CodePage& codePage,
                       std::string_view windowsPath, NativePath& out,
                       bool matchLastComponent = true);

// The link's form of a native name found on disk; false when the name cannot
// be shown to a peer (a character Windows forbids in names, or none in the
// code page).
bool windowsNameOf(const CodePage& codePage, std::string_view nativeName, std::string& name);

}  // namespace tandrel
