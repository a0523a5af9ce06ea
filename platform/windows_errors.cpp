/*
 * Maps errno values to Windows error numbers through one switch; the path variant looks at the
 * disk again to tell a missing entry from a missing folder.
 */
#include "platform/windows_errors.h"

#include <cerrno>

#include <sys/stat.h>

namespace tandrel {

int windowsErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
        case 0:
            return WinError::Success;
        case ENOENT:
            return WinError::FileNotFound;
        case ENOTDIR:
            return WinError::PathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
            return WinError::AccessDenied;
        case EBADF:
            return WinError::InvalidHandle;
        case ENOMEM:
            return WinError::NotEnoughMemory;
        case EXDEV:
            return WinError::NotSameDevice;
        case EROFS:
            return WinError::WriteProtect;
        case EBUSY:
        case ETXTBSY:
            return WinError::SharingViolation;
        case EINVAL:
            return WinError::InvalidParameter;
        case ENOSPC:
        case EDQUOT:
            return WinError::DiskFull;
        case ENOTEMPTY:
            return WinError::DirNotEmpty;
        case EEXIST:
            return WinError::AlreadyExists;
        case ENAMETOOLONG:
            return WinError::FilenameTooLong;
        case EIO:
            return WinError::IoDevice;
        default:
            // Values not listed above end here, so an unknown failure never turns into 0.
            return WinError::GeneralFailure;
    }
}

int windowsErrorForPath(int errnoValue, const std::string& nativePath) {
    if (errnoValue != ENOENT) return windowsErrorFromErrno(errnoValue);
    const auto slash = nativePath.find_last_of('/');
    // With no slash, or only the leading one, there is no parent worth testing: /x gives 2.
    if (slash == std::string::npos || slash == 0) return WinError::FileNotFound;
    struct stat parent {};
    const std::string folder = nativePath.substr(0, slash);
    // For a missing /a/b/c.txt, a folder at /a/b gives 2; if /a/b is absent, is no folder or
    // cannot be examined, the answer is 3.
    if (::stat(folder.c_str(), &parent) != 0 || !S_ISDIR(parent.st_mode))
        return WinError::PathNotFound;
    return WinError::FileNotFound;
}

}  // namespace tandrel
