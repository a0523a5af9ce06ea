/*
 * Answers from the file system how much space a folder's volume has left, whether a drive can be
 * read and whether a folder can be entered.
 */
#include "platform/volume_info.h"

#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/drive_map.h"
#include "platform/mount_points.h"
#include "platform/windows_errors.h"

namespace tandrel {

int volumeFreeSpace(const std::string& nativeFolder, uint64_t& bytes) {
    bytes = 0;
    struct statvfs fs {};
    if (::statvfs(nativeFolder.c_str(), &fs) != 0) return windowsErrorForPath(errno, nativeFolder);
    // f_bavail leaves out blocks reserved for root and counts in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000.
    bytes = uint64_t(fs.f_bavail) * uint64_t(fs.f_frsize);
    return WinError::Success;
}

int driveReadiness(const DriveEntry& drive) {
    const bool needsMedium = drive.kind == DriveKinds::Removable || drive.kind == DriveKinds::CdRom;
    // Must come before opendir: without a medium the mount folder may still exist and would open
    // as an ordinary folder.
    if (needsMedium && !isMountPoint(drive.folder)) return WinError::NotReady;
    DIR* dir = ::opendir(drive.folder.c_str());
    if (!dir) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return needsMedium ? WinError::NotReady : WinError::PathNotFound;
        return windowsErrorFromErrno(error);
    }
    ::closedir(dir);
    return WinError::Success;
}

bool canEnterFolder(const std::string& nativeFolder) {
    struct stat st {};
    return ::stat(nativeFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(nativeFolder.c_str(), X_OK) == 0;
}

}  // namespace tandrel
