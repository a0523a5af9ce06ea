#include "app/core/replaced_file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/native_paths.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

bool ours(const struct stat& entry) {
    return entry.st_uid == ::geteuid();
}

// A sticky folder keeps another user's entry from being renamed over by all
// but that user, the folder's owner and root.
bool folderLetsReplace(const std::string& nativeTarget, const struct stat& entry) {
    struct stat folder {};
    if (::stat(folderOfNative(nativeTarget).c_str(), &folder) != 0) return true;
    if (!(folder.st_mode & S_ISVTX)) return true;
    const uid_t me = ::geteuid();
    return me == 0 || ours(entry) || folder.st_uid == me;
}

}  // namespace

int judgeReplacedFile(const std::string& nativeTarget, ReplacedFile& replaced) {
    replaced = {};
    if (::lstat(nativeTarget.c_str(), &replaced.entry) != 0) return WinError::Success;
    struct stat shown {};
    replaced.showsFile = ::stat(nativeTarget.c_str(), &shown) == 0;
    if (replaced.showsFile && S_ISDIR(shown.st_mode)) return WinError::AccessDenied;
    replaced.mode = shown.st_mode & 0777;
    const bool mayRename = folderLetsReplace(nativeTarget, replaced.entry);
    const bool regular = S_ISREG(replaced.entry.st_mode);
    // A link, a pipe or a device can be neither renamed over nor written into.
    if (!mayRename && !regular) return WinError::AccessDenied;
    replaced.how = regular && (replaced.entry.st_nlink > 1 || !mayRename) ? Replacement::InPlace
                                                                          : Replacement::Rename;
    if (ours(replaced.entry) && replaced.how == Replacement::Rename) return WinError::Success;
    // Whether the process could open the name for writing, as the kernel
    // judges it (mode, access lists, read-only mounts, immutable files, a
    // running program), without opening it: an open could block on a pipe or
    // start a device. A link is followed, as an open would.
    if (::faccessat(AT_FDCWD, nativeTarget.c_str(), W_OK, AT_EACCESS) == 0)
        return WinError::Success;
    // The user's own read-only file is made writable when it is written in place.
    if (errno == EACCES && ours(replaced.entry)) return WinError::Success;
    return errno == ENOENT ? WinError::AccessDenied : windowsErrorFromErrno(errno);
}

void takeOverFrom(int fd, const ReplacedFile& replaced) {
    // Only root may give a file away; a group is kept where the user is in it.
    const uid_t owner = ::geteuid() == 0 ? replaced.entry.st_uid : uid_t(-1);
    (void)!::fchown(fd, owner, replaced.entry.st_gid);
    if (replaced.showsFile) ::fchmod(fd, replaced.mode | S_IWUSR);
}

}  // namespace tandrel
