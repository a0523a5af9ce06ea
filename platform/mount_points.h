#pragma once
// What the kernel has mounted where (/proc/self/mountinfo): removable media
// are found and judged ready by their mount points.

#include <string>
#include <vector>

namespace tandrel {

struct MountPoint {
    std::string folder;          // absolute, unescaped
    std::string fileSystemType;  // "ext4", "vfat", "iso9660", ...
};

// Every mount point of this process's view, in the kernel's order.
std::vector<MountPoint> mountPoints();

// Whether `folder` (after resolving symbolic links) is a mount point.
bool isMountPoint(const std::string& folder);

}  // namespace tandrel
