#include "app/core/in_place_copy.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_attrib.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

constexpr size_t kChunk = size_t(1) << 20;

int lastError() {
    return windowsErrorFromErrno(errno);
}

// The destination opened for writing; the user's own read-only file is
// made writable first, as Windows clears the attribute to replace one.
int openTarget(const std::string& nativeTarget, const struct stat& old, int& fd) {
    const int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC;
    fd = ::open(nativeTarget.c_str(), flags);
    if (fd >= 0) return WinError::Success;
    if (errno != EACCES || old.st_uid != ::geteuid() ||
        ::chmod(nativeTarget.c_str(), (old.st_mode & 07777) | S_IWUSR) != 0)
        return windowsErrorForPath(errno, nativeTarget);
    fd = ::open(nativeTarget.c_str(), flags);
    if (fd >= 0) return WinError::Success;
    const int error = windowsErrorForPath(errno, nativeTarget);
    ::chmod(nativeTarget.c_str(), old.st_mode & 07777);
    return error;
}

// Takes the blocks the new contents need before any old byte changes, so
// that a full disk refuses while the destination is whole. File systems
// without the call go on without the reservation.
int reserveSpace(int fd, off_t oldSize, off_t size) {
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
    if (errno == EOPNOTSUPP || errno == ENOSYS) return WinError::Success;
    const int error = lastError();
    (void)!::ftruncate(fd, oldSize);  // gives back what was taken past the end
    return error;
}

int copyContents(int fromFd, int toFd, off_t size) {
    std::vector<char> buffer(kChunk);
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(fromFd, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) return WinError::HandleEof;  // the received file shrank
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(toFd, buffer.data() + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return lastError();
            done += w;
        }
        at += n;
    }
    return ::ftruncate(toFd, size) == 0 ? WinError::Success : lastError();
}

// The DOS attributes go first, while the file is still writable. Only its
// owner and root may set a file's mode and times: another user's file that
// the process may write keeps its own.
int copyMetadata(int fromFd, int toFd, const struct stat& from, const struct stat& old) {
    copyDosAttrib(fromFd, toFd);
    const bool mayChange = ::geteuid() == 0 || old.st_uid == ::geteuid();
    if (mayChange && ::fchmod(toFd, from.st_mode & 07777) != 0) return lastError();
    const timespec times[2] = {from.st_atim, from.st_mtim};
    if (mayChange && ::futimens(toFd, times) != 0) return lastError();
    return WinError::Success;
}

}  // namespace

int copyInPlace(int fromFd, const std::string& nativeTarget) {
    struct stat from {};
    struct stat old {};
    if (::fstat(fromFd, &from) != 0) return lastError();
    if (::lstat(nativeTarget.c_str(), &old) != 0) return windowsErrorForPath(errno, nativeTarget);
    int fd = -1;
    int error = openTarget(nativeTarget, old, fd);
    if (error) return error;
    error = reserveSpace(fd, old.st_size, from.st_size);
    if (error == 0) error = copyContents(fromFd, fd, from.st_size);
    if (error == 0)
        error = copyMetadata(fromFd, fd, from, old);
    else
        ::fchmod(fd, old.st_mode & 07777);
    if (::close(fd) != 0 && error == 0) error = lastError();
    return error;
}

}  // namespace tandrel
