/*
 * Walks a folder tree level by level and adds up its files and their sizes. `state.lstSubTree` is
 * both the result and the queue: each folder searched appends its subfolders to the end, and the
 * loop runs until it catches up with them. What is left out, linked folders and unnamable entries,
 * is gathered in the totals for the caller to report.
 */
#include "app/files/subtree_walk.h"

#include <vector>

#include "app/core/app_state.h"
#include "app/files/path_names.h"
#include "platform/directory_search.h"
#include "platform/windows_errors.h"

namespace tandrel {

SubtreeTotals walkSubtree(AppState& state, std::string_view folder) {
    SubtreeTotals totals;
    state.lstSubTree.assign(1, std::string(folder));
    std::vector<FindEntry> entries;
    // The list grows inside the loop, so it is walked by index and its size is read anew each
    // round. `path` is a copy because an append may move the strings.
    for (size_t current = 0; current < state.lstSubTree.size(); ++current) {
        const std::string path = state.lstSubTree[current];
        NativePath native;
        SearchOmissions omitted;
        int error = nativePathOf(state, path, native);
        // The omissions are read even when this search fails, so they must be taken before the
        // error ends the walk.
        if (error == 0) error = searchFolder(native, state.codePage, entries, &omitted);
        // A drive's root that holds unnamable entries only finds "nothing".
        for (const FindEntry& entry : omitted.unnamable)
            if (entry.isFolder() || entry.status.isRegular)
                totals.unnamable.push_back({path, entry.nativeName, entry.isFolder()});
        if (error) {
            totals.error = error == WinError::FileNotFound ? 0 : error;
            break;
        }
        // Entries that could be named but not looked at: the walk goes on,
        // and says that it is not whole.
        if (omitted.unreadable > 0 && totals.error == 0) totals.error = WinError::AccessDenied;
        for (const FindEntry& entry : entries) {
            if (entry.name == "." || entry.name == "..") continue;
            // This test must precede the plain folder test, or a linked folder would join the
            // queue and be walked.
            if (entry.isFolder() && entry.isLink) {
                totals.links.push_back(JoinPath(path, entry.name));
            } else if (entry.isFolder()) {
                state.lstSubTree.push_back(JoinPath(path, entry.name));
            } else if (entry.status.isRegular) {
                ++totals.files;
                totals.bytes += entry.status.size;
            }
        }
    }
    return totals;
}

}  // namespace tandrel
