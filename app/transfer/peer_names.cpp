/*
 * Filters the names and paths in the peer's listings before the rest of the program sees them.
 * Each reader lets the catalogue's parser fill the list, then removes the entries that fail the
 * rule for a single name or for a path below the folder asked about.
 */
#include "app/transfer/peer_names.h"

#include <algorithm>
#include <cctype>

namespace tandrel {
namespace {

// Compares byte by byte. The cast is needed because toupper is undefined for negative char values.
bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Trusted names joined by single backslashes.
bool trustedNameChain(std::string_view rest) {
    for (;;) {
        const size_t slash = rest.find('\\');
        // Without a further backslash, substr(0, npos) takes the whole rest. A doubled or trailing
        // backslash yields an empty name, which fails.
        if (!trustedPeerName(rest.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

template <typename Item, typename Keep>
void dropUnless(std::vector<Item>& items, Keep keep) {
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&keep](const Item& item) { return !keep(item); }),
                items.end());
}

}  // namespace

bool trustedPeerName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\\/") == std::string_view::npos;
}

bool trustedWalkPath(std::string_view folder, std::string_view path) {
    if (folder.empty()) return false;
    if (sameLetters(path, folder)) return true;
    // "C:\" ends with its backslash already; "C:\Data" needs one.
    const size_t prefix = folder.back() == '\\' ? folder.size() : folder.size() + 1;
    // For "C:\Data" the prefix is 8, so path[7] must be the backslash: "C:\Data\A" passes and
    // "C:\Database" does not. The length test comes first and keeps that index in range.
    if (path.size() <= prefix || !sameLetters(path.substr(0, folder.size()), folder) ||
        path[prefix - 1] != '\\')
        return false;
    return trustedNameChain(path.substr(prefix));
}

bool readPeerFolderListing(std::string_view body, std::vector<FolderItem>& items) {
    // Dropped entries do not change this result, and an incomplete listing is filtered too.
    const bool complete = readFolderListing(body, items);
    dropUnless(items, [](const FolderItem& item) { return trustedPeerName(item.name); });
    return complete;
}

bool readPeerFileListing(std::string_view body, std::vector<FileItem>& items) {
    const bool complete = readFileListing(body, items);
    dropUnless(items, [](const FileItem& item) { return trustedPeerName(item.name); });
    return complete;
}

bool readPeerSubtreeListing(std::string_view folder, std::string_view body,
                            SubtreeListing& listing) {
    // A failed read returns before the filter runs, unlike in the two readers above.
    if (!readSubtreeListing(body, listing)) return false;
    dropUnless(listing.paths,
               [folder](const std::string& path) { return trustedWalkPath(folder, path); });
    return true;
}

}  // namespace tandrel
