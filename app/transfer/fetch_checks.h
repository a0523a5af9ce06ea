#pragma once
// What the peer says about a file it hands this side is checked, not
// believed: the size its reply 65 announces, and the length of every block
// against that size. A figure that cannot be true fails the fetch before
// anything of it is kept.

#include <cstdint>
#include <string>

namespace tandrel {

struct AppState;
struct CopyResult;

// Before the first block: a negative size fails the fetch as the peer's
// error 13 (invalid data); a size the destination's drive has no room for
// fails it as this side's error 112 (disk full). The peer, which holds the
// file open, is told to close it. True when the fetch ends here.
bool refusesAnnouncedSize(AppState& state, const std::string& localPath, int64_t size,
                          CopyResult& result);

// A block longer than the bytes the announced size leaves at `position`
// fails the fetch as the peer's error 13: the file being received is
// dropped and the peer told to close its own. True when the fetch ends here.
bool refusesLongBlock(AppState& state, int64_t size, int64_t position, size_t length,
                      CopyResult& result);

}  // namespace tandrel
