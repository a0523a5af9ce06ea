/*
 * Packs paths greedily in their given order, opening a new group when the next path would pass the
 * limit; no items give no groups.
 */
#include "app/catalogue/order_pieces.h"

namespace tandrel {

std::vector<std::vector<std::string>> orderPieces(const std::vector<std::string>& items,
                                                  std::size_t fixedBytes, std::size_t perItemBytes,
                                                  std::size_t limit) {
    std::vector<std::vector<std::string>> pieces;
    std::size_t used = 0;
    for (const std::string& item : items) {
        const std::size_t bytes = item.size() + perItemBytes;
        // With 10 fixed bytes, 5 per item in all and a limit of 20, two items fill a group exactly
        // and a third opens the next.
        if (pieces.empty() || used + bytes > limit) {
            pieces.emplace_back();
            used = fixedBytes;
        }
        pieces.back().push_back(item);
        used += bytes;
    }
    return pieces;
}

}  // namespace tandrel
