#pragma once
// One file between the two PCs, block by block through the program's
// transfer file: fetched from the peer (orders 64 and 66) or sent to it
// (orders 58 and 60). The file is never held whole in memory, and the link
// is this side's for the whole transfer.

#include <cstdint>
#include <functional>
#include <string>

#include "app/link/reply_outcome.h"

namespace tandrel {

struct AppState;

struct CopyResult {
    // 0 on success; else a Windows error number of this side, or -1 when the
    // peer reported an error or the exchange was stopped (`peer` tells).
    // 23 (Crc): the file arrived damaged every time it was tried, and the
    // receiving side kept no part of it (a peer without digests, read back,
    // is told to delete the damaged copy it put in place).
    int error = 0;
    ReplyOutcome peer;  // how the order that failed ended
    int64_t bytes = 0;  // bytes moved
    bool stopped = false;
    // The receiving side compared the file's digest with the sender's (or,
    // with a peer that cannot, the file was read back and compared).
    bool verified = false;
    int tries = 0;  // transfers made; more than 1 when a copy arrived damaged
    // Reading back found the copy that a peer without digests had put in
    // place damaged (after the last try it is deleted there).
    bool damagedOnPeer = false;
    // A transfer that went on from what an earlier one that the link broke
    // off left: the bytes that were already there (of the last try).
    int64_t resumedAt = 0;
};

// How often a file that arrives damaged is transferred before it counts as
// failed.
constexpr int DamagedFileTries = 3;

// Called after every block with the bytes moved so far and the file's size.
using CopyProgress = std::function<void(int64_t done, int64_t size)>;

// Called once when a fetch goes on from a partial file that an earlier one
// kept, with the bytes already here.
using CopyResumed = std::function<void(int64_t kept)>;

// A fetch that the link breaks off keeps its partial file, and the next
// fetch of the same source goes on from there (see fetch_resume.h).
CopyResult fetchFile(AppState& state, const std::string& remotePath, const std::string& localPath,
                     const CopyProgress& progress = {}, const CopyResumed& resumed = {});
// A send that the link breaks off leaves the peer's file open; between two
// Tandrels the next send of the same file asks how much the peer holds
// (order 94) and goes on from there.
CopyResult sendFile(AppState& state, const std::string& localPath, const std::string& remotePath,
                    const CopyProgress& progress = {}, const CopyResumed& resumed = {});

// A read failure on the serving side comes back as a block shorter than the
// one asked for: the smaller of the block size and the bytes left.
int64_t expectedBlockLength(int linkMode, int64_t size, int64_t position);

}  // namespace tandrel
