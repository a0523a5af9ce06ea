/*
 * Answers path questions either from the text alone (joining, parent folder, containment) or by
 * asking the file system, where lstat looks at the entry itself and stat or realpath follow its
 * links.
 */
#include "platform/native_paths.h"

#include <climits>
#include <cstdlib>

#include <sys/stat.h>

namespace tandrel {

std::string joinNative(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string folderOfNative(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

bool entryExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool leadsSomewhere(const std::string& path, struct stat* status) {
    struct stat local {};
    return ::stat(path.c_str(), status ? status : &local) == 0;
}

bool isSymbolicLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool sameEntry(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // Device and inode together identify an entry; an inode number alone can recur on another file
    // system.
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string resolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool isWithin(std::string_view path, std::string_view folder) {
    if (path.empty()) return false;
    // The root needs its own case: it already ends in "/", so the separator test below would look
    // at the wrong character.
    if (folder == "/" || path == folder) return path.front() == '/';
    // The character after the prefix must be "/", or "/a/bc" would count as lying within "/a/b".
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

}  // namespace tandrel
