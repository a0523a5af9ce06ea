#pragma once
// A fetch that the link broke off keeps what it had (the partial file, in
// the journal as resumable), and the next fetch of the same source (same
// path, size and last-write time) goes on from there: ReadBlock carries the
// position, so any peer serves the rest. Between two Tandrels the file's
// digest then covers the whole file; with other peers the last kept block is
// read again and compared first, and any doubt falls back to a full copy.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/catalogue/transfer_payloads.h"
#include "app/link/reply_outcome.h"

namespace tandrel {

struct AppState;

// A stop that the link caused, after which a fetch may go on later (not the
// person's Stop).
bool linkBroke(StopCause cause);

struct FetchStart {
    int error = 0;         // of creating the destination, as CreateForWrite gives it
    int64_t position = 0;  // where the fetch goes on: the bytes kept, or 0
    ReplyOutcome outcome;  // of the block read again to compare, when it was stopped
};
// Opens the destination of a fetch: a kept partial file of this very
// source, or a new one.
FetchStart openFetchDestination(AppState& state, const std::string& remotePath,
                                const std::string& localPath, const OpenForReadReply& source,
                                bool peerChecks);

// Keeps the fetch's partial file for later; nothing when it holds nothing.
void keepFetchForResume(AppState& state, const std::string& remotePath,
                        const OpenForReadReply& source, int64_t position);

}  // namespace tandrel
