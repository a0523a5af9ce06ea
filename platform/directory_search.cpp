/*
 * Lists native folders as a Windows peer may see them. A name from readdir first passes
 * admitted(), which holds back links the drive does not allow, and then describe(), which checks
 * the name and reads the status; searchFolder() collects what passes both. hasVisibleSubfolder()
 * makes a cheaper check of its own and stops at the first hit, while searchEntry() describes a
 * single path. The entry type that readdir supplies saves an lstat where it settles the matter,
 * and DT_UNKNOWN is treated as a possible link.
 */
#include "platform/directory_search.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/code_page.h"
#include "platform/file_names.h"
#include "platform/native_paths.h"
#include "platform/windows_errors.h"
#include "platform/windows_path.h"

namespace tandrel {
namespace {

// True means that `entry` is complete and may be listed. After false it may be partly filled or
// moved from, so its contents must not be used.
bool describe(const std::string& nativePath, const std::string& nativeName,
              const CodePage& codePage, FindEntry& entry, SearchOmissions* omitted = nullptr) {
    if (isTransferTempName(nativeName)) return false;
    const bool named = windowsNameOf(codePage, nativeName, entry.name);
    // Without a caller who asks, an unnamable entry costs no status read.
    if (!named && !omitted) return false;
    const int error = fileStatus(nativePath, nativeName, entry.status);
    if (error != WinError::Success) {
        // A dangling link leads nowhere: nothing is missed by leaving it out.
        if (omitted && error != WinError::FileNotFound && error != WinError::PathNotFound)
            ++omitted->unreadable;
        return false;
    }
    entry.nativeName = nativeName;
    if (!named) {
        entry.name.clear();
        // `omitted` cannot be null here, because an unnamable entry without it has already
        // returned above.
        omitted->unnamable.push_back(std::move(entry));
        return false;
    }
    entry.shortName = isShortName(entry.name) ? entry.name : std::string();
    return true;
}

int folderError(const std::string& nativeFolder, int errnoValue) {
    if (errnoValue == ENOENT || errnoValue == ENOTDIR) return WinError::PathNotFound;
    return windowsErrorForPath(errnoValue, nativeFolder);
}

// Whether the entry may be shown: the type the search gives spares an lstat
// for everything that is surely not a link.
bool admitted(const LinkBounds& bounds, const std::string& nativePath, unsigned char type) {
    if (!bounds.bounded() || (type != DT_LNK && type != DT_UNKNOWN)) return true;
    // DT_LNK is already known to be a link, so only its target is in question; for DT_UNKNOWN it
    // is still open whether the entry is a link at all.
    return type == DT_LNK ? bounds.mayFollow(nativePath) : bounds.admits(nativePath);
}

// lstat looks at the link itself where stat would report its target. If it fails, the entry counts
// as no link.
bool isSymbolicLink(const std::string& nativePath, unsigned char type) {
    if (type != DT_UNKNOWN) return type == DT_LNK;
    struct stat st {};
    return ::lstat(nativePath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

int searchFolder(const NativePath& folder, const CodePage& codePage,
                 std::vector<FindEntry>& entries, SearchOmissions* omitted) {
    entries.clear();
    if (omitted) *omitted = {};
    const std::string& nativeFolder = folder.path;
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (!dir) return folderError(nativeFolder, errno);
    const LinkBounds bounds(folder.drive);
    if (!folder.isDriveRoot) {
        for (const char* dots : {".", ".."}) {
            FindEntry entry;
            entry.name = entry.shortName = entry.nativeName = dots;
            // The result is deliberately not needed: both dot entries appear even when their
            // status cannot be read, which is why the folder flag and attribute are set by hand
            // below.
            fileStatus(nativeFolder, dots, entry.status);
            entry.status.isFolder = true;
            entry.status.attributes |= FileAttribute::Directory;
            entries.push_back(std::move(entry));
        }
    }
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
        const std::string path = joinNative(nativeFolder, d->d_name);
        FindEntry entry;
        // The order matters: a link the drive forbids is dropped before describe() would follow
        // it, and so it is not counted in `omitted` either.
        if (!admitted(bounds, path, d->d_type) ||
            !describe(path, d->d_name, codePage, entry, omitted))
            continue;
        entry.isLink = isSymbolicLink(path, d->d_type);
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    // Outside a drive's root the dot entries keep the list from being empty. A root holding
    // nothing but unnamable files still gives FileNotFound, with `omitted` filled in.
    return entries.empty() ? WinError::FileNotFound : WinError::Success;
}

int hasVisibleSubfolder(const NativePath& folder, const CodePage& codePage, bool& found) {
    found = false;
    const std::string& nativeFolder = folder.path;
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (!dir) return folderError(nativeFolder, errno);
    const LinkBounds bounds(folder.drive);
    std::string name;
    while (const dirent* d = ::readdir(dir)) {
        // This passes over "." and ".." along with the other dot names.
        if (d->d_name[0] == '.') continue;
        // A link or an entry of unknown type may still turn out to be a folder; the stat below
        // follows it and decides.
        if (d->d_type != DT_DIR && d->d_type != DT_LNK && d->d_type != DT_UNKNOWN) continue;
        if (!windowsNameOf(codePage, d->d_name, name)) continue;
        const std::string path = joinNative(nativeFolder, d->d_name);
        struct stat st {};
        if (admitted(bounds, path, d->d_type) && ::stat(path.c_str(), &st) == 0 &&
            S_ISDIR(st.st_mode)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return WinError::Success;
}

int searchEntry(const std::string& nativePath, const CodePage& codePage, FindEntry& entry) {
    entry = {};
    struct stat st {};
    // describe() only answers yes or no, so this stat comes first to tell the caller the precise
    // error for a path that cannot be reached.
    if (::stat(nativePath.c_str(), &st) != 0) return windowsErrorForPath(errno, nativePath);
    const std::string name(baseName(nativePath));
    if (!describe(nativePath, name, codePage, entry)) return WinError::FileNotFound;
    return WinError::Success;
}

}  // namespace tandrel
