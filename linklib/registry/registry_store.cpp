/*
 * Loads, changes and atomically replaces registry files. createRegistryKey runs the full cycle: it
 * checks the root, makes the folder, takes the folder's lock, loads the file, edits it in memory
 * and saves it through a temporary file and a rename. The lock has to span the load and the save,
 * or a second writer could save over the first one's change. readRegistryDword takes no lock,
 * because the rename lets it see only a whole file.
 */
#include "registry/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "registry/registry_errors.h"

namespace tandrel::registry {
namespace {

std::string folderOfFile(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A bare file name lies in the current folder, and "/a.reg" gives "/" instead of an empty
    // text.
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool readAll(int fd, std::string& text) {
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        text.append(buffer, static_cast<size_t>(got));
    }
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        // A write may take only part of the text, so the next round goes on from where this one
        // stopped.
        done += static_cast<size_t>(put);
    }
    return true;
}

// The rename is only lasting once the folder is on the disk too.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes a folder and its missing parents, each readable by everyone (the
// machine-wide registry is read by every user).
bool makeFolders(const std::string& folder) {
    // Each prefix that ends before a slash or at the end of the text is made in turn:
    // "/etc/tandrel" gives "/etc", then "/etc/tandrel". Starting at 1 passes over the leading
    // slash.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        // The umask can take bits away from mkdir's mode, so a new folder gets its mode again by
        // chmod; one that existed keeps its own.
        if (::mkdir(part.c_str(), 0755) == 0) {
            ::chmod(part.c_str(), 0755);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    // EEXIST is also reported for a plain file, so the final path is checked to be a folder.
    struct stat status;
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

int loadRegistryFile(const std::string& path, RegistryFile& file) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return RegError::FileNotFound;
        if (errno == EACCES || errno == EPERM) return RegError::AccessDenied;
        return RegError::CantRead;
    }
    std::string text;
    const bool read = readAll(fd, text);
    ::close(fd);
    if (!read) return RegError::CantRead;
    auto parsed = RegistryFile::parse(text);
    if (!parsed) return RegError::Corrupt;
    file = std::move(*parsed);
    return 0;
}

int saveRegistryFile(const std::string& path, const RegistryFile& file) {
    struct stat old;
    // Taken before the rename, while the path still leads to the old file whose mode and owner are
    // carried over.
    const bool existed = ::stat(path.c_str(), &old) == 0;
    std::string temporary = path + ".XXXXXX";
    // mkstemp makes the file readable by its owner alone, hence the fchmod before the rename.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return RegError::CantWrite;
    bool ok = writeAll(fd, file.text()) && ::fchmod(fd, existed ? old.st_mode & 07777 : 0644) == 0;
    if (ok && existed && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only root may hand a file to another owner; the writer keeps it.
    }
    // The call stands before "&& ok" so that it runs after an earlier failure as well; for close
    // this keeps the descriptor from leaking.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return RegError::CantWrite;
    }
    syncFolder(folderOfFile(path));
    return 0;
}

bool mayReplace(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, folderOfFile(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

FolderLock::FolderLock(const std::string& folder)
    : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (m_fd < 0) return;
    while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    // Closing the descriptor also gives up the lock.
    if (m_fd >= 0) ::close(m_fd);
}

int createRegistryKey(const RegistryPlaces& places, std::string_view keyPath,
                      const std::vector<RegistryValue>& values) {
    const KeyPath split = splitKeyPath(keyPath);
    // Refused before anything is made on the disk.
    if (predefinedKey(split.root) == 0 || keyPath.ends_with('\\')) return 1010;
    const std::string folder = places.folderOf(split.root);
    if (!makeFolders(folder)) return errno == EACCES ? RegError::AccessDenied : RegError::CantWrite;
    // The folder is locked and not the file, since each save puts a new file in the old one's
    // place and a lock on the old one would no longer keep others out.
    FolderLock lock(folder);
    const std::string path = places.fileOf(split.root);
    RegistryFile file;
    const int loaded = loadRegistryFile(path, file);
    // A missing file is no error: `file` still holds just the header line and becomes the new
    // file.
    if (loaded != 0 && loaded != RegError::FileNotFound) return loaded;
    file.createKey(keyPath);
    for (const auto& value : values) file.setValue(keyPath, value.name, value.data);
    return saveRegistryFile(path, file);
}

std::optional<uint32_t> readRegistryDword(const RegistryPlaces& places, std::string_view keyPath,
                                          std::string_view name) {
    RegistryFile file;
    if (loadRegistryFile(places.fileOf(splitKeyPath(keyPath).root), file) != 0) return std::nullopt;
    const auto data = file.value(keyPath, name);
    return data ? readDwordData(*data) : std::nullopt;
}

}  // namespace tandrel::registry
