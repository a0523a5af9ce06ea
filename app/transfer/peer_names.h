#pragma once
// Names and paths that come from the peer are joined to this side's paths
// (tree keys, list folders, transfer destinations), so a peer that is
// broken or hostile must not be able to climb out of the folder it was
// asked about. The readers here are the ones the acting side uses for
// replies 37, 39 and 41: they drop every entry that fails these rules.

#include <string_view>
#include <vector>

#include "app/catalogue/listing_payloads.h"

namespace tandrel {

// One component: not empty, not "." or "..", and no "\" or "/".
bool trustedPeerName(std::string_view name);

// A walk entry of reply 41 for `folder`: the folder itself, or the folder
// and a backslash followed by trusted names joined by single backslashes.
// The folder part is matched without regard to letter case, as the peer's
// file system matches it.
bool trustedWalkPath(std::string_view folder, std::string_view path);

// readFolderListing, readFileListing and readSubtreeListing (same results)
// without the entries that fail the rules above.
bool readPeerFolderListing(std::string_view body, std::vector<FolderItem>& items);
bool readPeerFileListing(std::string_view body, std::vector<FileItem>& items);
bool readPeerSubtreeListing(std::string_view folder, std::string_view body,
                            SubtreeListing& listing);

}  // namespace tandrel
