#pragma once
// Drives as volumes: free space, whether a removable or CD-ROM drive has a
// medium (its folder exists and is a mount point), and whether a folder can
// be entered.

#include <cstdint>
#include <string>

namespace tandrel {

struct DriveEntry;

// The bytes available to this user on the file system of `nativeFolder`
// (GetDiskFreeSpaceEx's "free bytes available to caller").
int volumeFreeSpace(const std::string& nativeFolder, uint64_t& bytes);

// 0 when the drive can be read: a drive of kind 4 or 6 whose folder is not
// a mount point gives 21 (not ready); otherwise the error of a search of its
// root, where 2 (an empty root) counts as 0.
int driveReadiness(const DriveEntry& drive);

// Whether `nativeFolder` is a folder this user may make current.
bool canEnterFolder(const std::string& nativeFolder);

}  // namespace tandrel
