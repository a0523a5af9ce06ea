#pragma once
// The breadth-first walk of a folder's subtree (order 40 and the folder
// copy): every folder, the start folder first, into state.lstSubTree.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

struct AppState;

struct LeftOutName {
    std::string folder;      // the Windows path of the folder that holds it
    std::string nativeName;  // as on disk (UTF-8)
    bool isFolder = false;
};

struct SubtreeTotals {
    uint64_t files = 0;  // files in all folders of the list
    uint64_t bytes = 0;  // their sizes together
    // The error of the search that ended the walk (2 counts as 0), or 5
    // when a folder held entries whose status could not be read.
    int error = 0;
    // Symbolically linked folders met on the way, not walked: a link to a
    // parent would loop, and one may lead to the whole disk.
    std::vector<std::string> links;
    // Files and folders whose names the peer could not hold, not walked and
    // not counted: the copy leaves them out and says so.
    std::vector<LeftOutName> unnamable;
};

// Fills state.lstSubTree with the Windows paths of the folder and all its
// subfolders, breadth-first. A search that fails ends the walk with the
// folders found so far. Linked folders are not entered, and only plain
// files are counted, as only those are listed and transferred.
SubtreeTotals walkSubtree(AppState& state, std::string_view folder);

}  // namespace tandrel
