#pragma once
// Windows paths (C:\Data\Report.txt, bytes in the link's code page) to the
// native folders of the drive map and back.
//
// "." and ".." are taken apart by name before anything touches the disk and
// never climb above the drive's folder (C:\..\etc is C:\etc). A component
// that has no exact match on disk is matched without regard to letter case,
// as Windows would; one that matches nothing is kept as given, so that new
// files and folders get the name asked for.
//
// A symbolic link on the way, the last component included, is followed only
// when its target, resolved through every further link, lies inside the
// drive's folder; so no link leads a peer out of the drive, unless the drive
// allows wide links (see drive_map.h).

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
// code page cannot convert, 206 when a component is too long, 5 when a
// symbolic link on the way may not be followed. With `matchLastComponent`
// false the last component is kept exactly as given (the new name of a
// rename).
int resolveWindowsPath(const DriveMap& drives, const CodePage& codePage,
                       std::string_view windowsPath, NativePath& out,
                       bool matchLastComponent = true);

// The native form of one name from the link: 0, 123 for a character no
// Windows name may hold or one the code page cannot convert, 206 for a name
// longer than the system allows.
int nativeNameOf(const CodePage& codePage, std::string_view name, std::string& native);

// The link's form of a native name found on disk; false when the name cannot
// be shown to a peer (a character Windows forbids in names, or none in the
// code page).
bool windowsNameOf(const CodePage& codePage, std::string_view nativeName, std::string& name);

// Which symbolic links of one drive a peer may follow: those whose resolved
// target is the drive's folder or lies below it, the folder taken as the
// system resolves it (so a drive folder reached through a link still
// works). A dangling link and a loop of links lead nowhere and are refused.
class LinkBounds {
  public:
    // No drive, or a drive that allows wide links: every link is followed.
    explicit LinkBounds(const DriveEntry* drive);

    bool bounded() const { return m_bounded; }
    // Whether the symbolic link at `nativeLink` may be followed.
    bool mayFollow(const std::string& nativeLink) const;
    // Whether the entry at `nativePath` may be passed through: anything but
    // a symbolic link that may not be followed (one lstat when bounded).
    bool admits(const std::string& nativePath) const;

  private:
    const std::string& realFolder() const;

    const DriveEntry* m_drive = nullptr;
    bool m_bounded = false;
    mutable std::string m_realFolder;  // resolved at the first link met
};

}  // namespace tandrel
