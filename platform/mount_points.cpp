/*
 * Reads the process's mount table afresh on each call and answers whether a folder appears in it.
 * A mountinfo that cannot be opened gives an empty list, so nothing then counts as a mount point.
 */
#include "platform/mount_points.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tandrel {
namespace {

// mountinfo writes blanks, tabs, newlines and backslashes as \ooo.
std::string unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // "\040" is octal 40, that is 32, a blank. A backslash without three octal digits after it
        // is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

}  // namespace

std::vector<MountPoint> mountPoints() {
    std::vector<MountPoint> result;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        // id parent major:minor root mountpoint options [optional...] - type source super
        std::istringstream fields(line);
        std::string id, parent, device, root, folder, field;
        if (!(fields >> id >> parent >> device >> root >> folder)) continue;
        // The number of optional fields varies, so the type can only be found by reading on to the
        // lone "-".
        while (fields >> field && field != "-") {
        }
        std::string type;
        fields >> type;
        result.push_back({unescape(folder), type});
    }
    return result;
}

bool isMountPoint(const std::string& folder) {
    char resolved[PATH_MAX];
    // The table holds resolved paths, so the folder must be resolved before the texts are
    // compared; one that does not resolve gives false.
    if (!::realpath(folder.c_str(), resolved)) return false;
    const std::string path(resolved);
    for (const MountPoint& mount : mountPoints())
        if (mount.folder == path) return true;
    return false;
}

}  // namespace tandrel
