#pragma once
// Orders that carry a list of paths (82 Delete, 50 PasteOnPeer) must each
// fit one link block: the peer's listener refuses a longer order, and a
// 16-mode peer would take only its first block and cut the last path. A
// long list therefore goes as several orders, each of whole paths.

#include <cstddef>
#include <string>
#include <vector>

namespace tandrel {

// Splits `items` in order into groups whose payload fits `limit` bytes:
// `fixedBytes` of header plus each item's length and `perItemBytes` (its
// separator). An item too long even alone is a group of its own, so the
// caller can say which path the link cannot carry.
std::vector<std::vector<std::string>> orderPieces(const std::vector<std::string>& items,
                                                  std::size_t fixedBytes, std::size_t perItemBytes,
                                                  std::size_t limit);

}  // namespace tandrel
