/*
 * Turns a peer's drive-letter path into a native one and converts single names both ways.
 * resolveWindowsPath first reduces the text to its components, then builds the path from the
 * drive's folder downwards, converting each name, matching its letter case against the disk and
 * asking LinkBounds whether the result may be used. LinkBounds confines symbolic links to the
 * drive's folder unless the drive allows wide links.
 */
#include "platform/windows_path.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include <QString>

#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/file_names.h"
#include "platform/native_paths.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

constexpr size_t kMaxComponentBytes = 255;

std::vector<std::string_view> splitComponents(std::string_view rest) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '\\' || rest[i] == '/') {
            parts.push_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The entry of `folder` equal to `name` without regard to case, or `name`.
std::string matchComponent(const std::string& folder, const std::string& name) {
    // The exact name goes first, so where "Readme" and "README" both exist each stays reachable;
    // otherwise the first match in directory order is taken.
    if (entryExists(joinNative(folder, name))) return name;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return name;
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    std::string found = name;
    while (const dirent* entry = ::readdir(dir)) {
        if (wanted.compare(QString::fromUtf8(entry->d_name), Qt::CaseInsensitive) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

int nativeComponent(const CodePage& codePage, std::string_view component, std::string& native) {
    for (char c : component)
        if (isForbiddenNameCharacter(static_cast<unsigned char>(c))) return WinError::InvalidName;
    if (!codePage.toUtf8(component, native)) return WinError::InvalidName;
    // Counts UTF-8 bytes, not characters: 200 characters of two bytes each make 400 and are
    // refused.
    if (native.size() > kMaxComponentBytes) return WinError::FilenameTooLong;
    return WinError::Success;
}

}  // namespace

int resolveWindowsPath(const DriveMap& drives, const CodePage& codePage,
                       std::string_view windowsPath, NativePath& out, bool matchLastComponent) {
    out = {};
    if (windowsPath.size() < 2 || windowsPath[1] != ':') return WinError::PathNotFound;
    const DriveEntry* drive = drives.find(windowsPath[0]);
    if (!drive) return WinError::PathNotFound;

    std::vector<std::string_view> kept;
    // ".." is settled in the text, before links play a part, and at the root it is dropped:
    // "C:\a\..\..\b" leaves only "b". "C:" alone leaves nothing and means the drive's root.
    for (std::string_view part : splitComponents(windowsPath.substr(2))) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }

    std::string path = drive->folder;
    const LinkBounds bounds(drive);
    for (size_t i = 0; i < kept.size(); ++i) {
        std::string native;
        if (int error = nativeComponent(codePage, kept[i], native)) return error;
        const bool last = i + 1 == kept.size();
        // With matchLastComponent off, the last name keeps the letter case it was given.
        if (!last || matchLastComponent) native = matchComponent(path, native);
        if (path != "/") path += '/';
        path += native;
        // Tested at each step, so a link leading out of the drive is refused before a name is
        // looked up behind it.
        if (!bounds.admits(path)) return WinError::AccessDenied;
    }
    out.path = path;
    out.drive = drive;
    out.isDriveRoot = kept.empty();
    return WinError::Success;
}

int nativeNameOf(const CodePage& codePage, std::string_view name, std::string& native) {
    return nativeComponent(codePage, name, native);
}

bool windowsNameOf(const CodePage& codePage, std::string_view nativeName, std::string& name) {
    for (char c : nativeName)
        if (isForbiddenNameCharacter(static_cast<unsigned char>(c))) return false;
    return codePage.fromUtf8(nativeName, name);
}

LinkBounds::LinkBounds(const DriveEntry* drive)
    : m_drive(drive), m_bounded(drive && !drive->wideLinks) {}

const std::string& LinkBounds::realFolder() const {
    // Resolved on first use and then kept. The drive's folder may itself lie behind a link, so
    // mayFollow needs its real path to compare with a resolved target. m_drive is not null here,
    // since mayFollow asks only when m_bounded is set.
    if (m_realFolder.empty()) m_realFolder = resolvedPath(m_drive->folder);
    if (m_realFolder.empty()) m_realFolder = m_drive->folder;  // nothing there to link to
    return m_realFolder;
}

bool LinkBounds::mayFollow(const std::string& nativeLink) const {
    return !m_bounded || isWithin(resolvedPath(nativeLink), realFolder());
}

bool LinkBounds::admits(const std::string& nativePath) const {
    return !m_bounded || !isSymbolicLink(nativePath) || mayFollow(nativePath);
}

}  // namespace tandrel
