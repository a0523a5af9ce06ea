#include "app/files/subtree_walk.h"

#include <cstdint>
#include <vector>

#include "app/core/app_state.h"
#include "app/files/path_names.h"
#include "platform/directory_search.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

struct Visit {
    dev_t device = 0;
    ino_t inode = 0;
    size_t parent = SIZE_MAX;  // index in the walk, SIZE_MAX for the start folder
};

bool isAncestor(const std::vector<Visit>& visits, size_t from, const FileStatus& status) {
    for (size_t at = from; at != SIZE_MAX; at = visits[at].parent)
        if (visits[at].device == status.device && visits[at].inode == status.inode) return true;
    return false;
}

}  // namespace

SubtreeTotals walkSubtree(AppState& state, std::string_view folder) {
    SubtreeTotals totals;
    state.lstSubTree.assign(1, std::string(folder));
    std::vector<Visit> visits(1);
    NativePath start;
    if (nativePathOf(state, folder, start) == 0) {
        FileStatus status;
        fileStatus(start.path, "", status);
        visits[0] = {status.device, status.inode, SIZE_MAX};
    }
    std::vector<FindEntry> entries;
    for (size_t current = 0; current < state.lstSubTree.size(); ++current) {
        const std::string path = state.lstSubTree[current];
        NativePath native;
        int error = nativePathOf(state, path, native);
        if (error == 0) error = searchFolder(native, state.codePage, entries);
        if (error) {
            totals.error = error == WinError::FileNotFound ? 0 : error;
            break;
        }
        for (const FindEntry& entry : entries) {
            if (entry.name == "." || entry.name == "..") continue;
            if (!entry.isFolder()) {
                ++totals.files;
                totals.bytes += entry.status.size;
            } else if (!isAncestor(visits, current, entry.status)) {
                state.lstSubTree.push_back(JoinPath(path, entry.name));
                visits.push_back({entry.status.device, entry.status.inode, current});
            }
        }
    }
    return totals;
}

}  // namespace tandrel
