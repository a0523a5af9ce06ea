#pragma once
// The breadth-first walk of a folder's subtree (order 40 and the folder
// copy): every folder, the start folder first, into state.lstSubTree.

#include <cstdint>
#include <string_view>

namespace tandrel {

struct AppState;

struct SubtreeTotals {
    uint64_t files = 0;  // files in all folders of the list
    uint64_t bytes = 0;  // their sizes together
    int error = 0;       // the error of the search that ended the walk (2 counts as 0)
};

// Fills state.lstSubTree with the Windows paths of the folder and all its
// subfolders, breadth-first. A search that fails ends the walk with the
// folders found so far. A folder reached again through a symbolic link to
// one of its own ancestors is not walked a second time.
SubtreeTotals walkSubtree(AppState& state, std::string_view folder);

}  // namespace tandrel
