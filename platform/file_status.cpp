/*
 * Merges what statx reports with the stored DOS attribute into one Windows-style status, and
 * carries attributes and times back to an open file. Both status lookups end in fill(), which
 * decides the source of each value. Setting attributes works against attributesFromMode(): the
 * mode is changed first in memory, and the wanted bits are stored when the new mode and the name
 * would not give them.
 */
#include "platform/file_status.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/dos_attrib.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// Bits outside this set, such as Directory, are dropped from a request before it is compared or
// stored.
constexpr uint32_t kStoredAttributes = FileAttribute::ReadOnly | FileAttribute::Hidden |
                                       FileAttribute::System | FileAttribute::Archive;

void fill(const struct statx& st, std::string_view name, const DosAttrib& stored, FileStatus& out) {
    out.isFolder = S_ISDIR(st.stx_mode);
    out.isRegular = S_ISREG(st.stx_mode);
    out.attributes = attributesFromMode(st.stx_mode, name);
    if (stored.attributes) {
        // The folder bit comes from the real file type, so a stored 0x13 on a plain file reads as
        // 0x03.
        out.attributes = (*stored.attributes & ~FileAttribute::Directory) |
                         (out.isFolder ? FileAttribute::Directory : 0);
    }
    out.size = out.isFolder ? 0 : st.stx_size;
    out.lastAccess = fileTimeFromTimespec({time_t(st.stx_atime.tv_sec), st.stx_atime.tv_nsec});
    out.lastWrite = fileTimeFromTimespec({time_t(st.stx_mtime.tv_sec), st.stx_mtime.tv_nsec});
    if (stored.creation)
        out.creation = *stored.creation;
    else if (st.stx_mask & STATX_BTIME)
        out.creation = fileTimeFromTimespec({time_t(st.stx_btime.tv_sec), st.stx_btime.tv_nsec});
    else
        out.creation = out.lastWrite;
    out.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    out.inode = st.stx_ino;
}

constexpr unsigned kStatxMask =
    STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME | STATX_INO;

}  // namespace

uint32_t attributesFromMode(mode_t mode, std::string_view name) {
    // A file "a.txt" with mode 0644 gives 0x20, and ".a" with mode 0444 gives 0x23. Only the
    // owner's write bit counts.
    uint32_t attributes = S_ISDIR(mode) ? FileAttribute::Directory : FileAttribute::Archive;
    if (!(mode & S_IWUSR)) attributes |= FileAttribute::ReadOnly;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= FileAttribute::Hidden;
    return attributes;
}

int fileStatus(const std::string& nativePath, std::string_view name, FileStatus& out) {
    out = {};
    struct statx st {};
    if (::statx(AT_FDCWD, nativePath.c_str(), 0, kStatxMask, &st) != 0)
        return windowsErrorForPath(errno, nativePath);
    // Both calls follow symbolic links, so the stored attribute and the status describe the same
    // target.
    fill(st, name, readDosAttrib(nativePath), out);
    return WinError::Success;
}

int fileStatus(int fd, std::string_view name, FileStatus& out) {
    out = {};
    struct statx st {};
    // The empty path with AT_EMPTY_PATH asks about the descriptor itself, whatever the file is
    // called by now.
    if (::statx(fd, "", AT_EMPTY_PATH, kStatxMask, &st) != 0) return windowsErrorFromErrno(errno);
    fill(st, name, readDosAttrib(fd), out);
    return WinError::Success;
}

int applyAttributes(int fd, std::string_view name, uint32_t attributes, uint64_t creation) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return windowsErrorFromErrno(errno);
    // Drops the file type and keeps the permission, set-id and sticky bits for fchmod.
    mode_t mode = st.st_mode & 07777;
    // Read-only takes the write bit from everyone, but lifting it gives it back to the owner
    // alone: 0664 becomes 0444 and then 0644.
    if (attributes & FileAttribute::ReadOnly)
        mode &= mode_t(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    // What the mode and the name cannot carry goes into the extended
    // attribute, which must be written while the file is still writable.
    DosAttrib stored;
    const uint32_t wanted = attributes & kStoredAttributes;
    // For "a.txt", a wanted 0x21 is what the mode without write bits gives, so no attributes are
    // stored; 0x22 differs from the derived 0x20 and is stored.
    if (wanted != (attributesFromMode(mode, name) & kStoredAttributes)) stored.attributes = wanted;
    if (creation != 0) stored.creation = creation;
    if (stored.attributes || stored.creation) writeDosAttrib(fd, stored);
    if (::fchmod(fd, mode) != 0) return windowsErrorFromErrno(errno);
    return WinError::Success;
}

int applyTimes(int fd, uint64_t lastAccess, uint64_t lastWrite) {
    timespec times[2];
    // UTIME_OMIT makes futimens ignore the entry; a plain zero would set the time to 1970.
    times[0] = lastAccess ? timespecFromFileTime(lastAccess) : timespec{0, UTIME_OMIT};
    times[1] = lastWrite ? timespecFromFileTime(lastWrite) : timespec{0, UTIME_OMIT};
    if (::futimens(fd, times) != 0) return windowsErrorFromErrno(errno);
    return WinError::Success;
}

std::string_view baseName(std::string_view nativePath) {
    const auto slash = nativePath.find_last_of('/');
    // A path that ends in "/" has an empty base name.
    return slash == std::string_view::npos ? nativePath : nativePath.substr(slash + 1);
}

}  // namespace tandrel
