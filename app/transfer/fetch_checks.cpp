/*
 * Ends a fetch when the peer's figures cannot hold, through one shared exit: a check returns true
 * after endFetch has closed the file here, told the peer to close its own and filled the result,
 * and false with the result untouched.
 */
#include "app/transfer/fetch_checks.h"

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/files/file_queries.h"
#include "app/files/path_names.h"
#include "app/files/transfer_file.h"
#include "app/link/request_reply.h"
#include "app/transfer/file_copy.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

bool endFetch(AppState& state, CopyResult& result, int error, bool peersFault) {
    CloseTransferFile(state);
    PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
    if (peersFault) {
        // Nobody has been shown this: the log and the caller say it.
        result.error = -1;
        result.peer = {ReplyStatus::Failed, error, StopCause::None};
    } else {
        result.error = error;
    }
    return true;
}

// A drive whose free space cannot be read is no reason to refuse: the
// writes will tell.
bool roomFor(const AppState& state, const std::string& localPath, int64_t size) {
    uint64_t free = 0;
    if (FreeSpace(state, driveLetterOf(localPath), free) != 0) return true;
    // The cast needs a size that is not negative, which refusesAnnouncedSize has tested before
    // calling.
    return static_cast<uint64_t>(size) <= free;
}

}  // namespace

bool refusesAnnouncedSize(AppState& state, const std::string& localPath, int64_t size,
                          CopyResult& result) {
    if (size < 0) return endFetch(state, result, WinError::InvalidData, true);
    if (!roomFor(state, localPath, size)) return endFetch(state, result, WinError::DiskFull, false);
    return false;
}

bool refusesLongBlock(AppState& state, int64_t size, int64_t position, size_t length,
                      CopyResult& result) {
    // With 1000 bytes announced and position 900, a block may hold at most 100 bytes, or fewer
    // where the link's block size is smaller.
    if (static_cast<int64_t>(length) <= expectedBlockLength(state.LinkMode, size, position))
        return false;
    return endFetch(state, result, WinError::InvalidData, true);
}

}  // namespace tandrel
