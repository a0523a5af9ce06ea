/*
 * Chooses between going on with a kept partial file and starting afresh, and records what a later
 * fetch needs for that choice. openFetchDestination matches the journal's record against the
 * source the peer has just opened; keepFetchForResume writes the path, size and stamp that it
 * compares. Where the peer cannot compare digests, the last kept block is fetched again and
 * compared with the disk first.
 */
#include "app/transfer/fetch_resume.h"

#include <cerrno>
#include <ctime>

#include <unistd.h>

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/files/path_names.h"
#include "app/files/transfer_file.h"
#include "app/link/request_reply.h"

namespace tandrel {
namespace {

// pread may return less than asked, so the loop gathers until all the bytes are here. An end of
// file before that counts as a mismatch; an interrupted call is repeated.
bool sameBytesAt(int fd, std::string_view data, int64_t position) {
    std::string here(data.size(), '\0');
    size_t done = 0;
    while (done < here.size()) {
        const ssize_t n = ::pread(fd, here.data() + done, here.size() - done,
                                  static_cast<off_t>(position) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return here == data;
}

// A peer that cannot compare digests: its last kept block read again must
// be the bytes the partial file ends with.
bool lastKeptBlockMatches(AppState& state, int64_t kept, ReplyOutcome& outcome) {
    // With 2500 bytes kept and blocks of 1000, the comparison would start at 1500; when less than
    // one block is kept it starts at 0.
    const int64_t start = kept - std::min<int64_t>(kept, dataBlockSize(state.LinkMode));
    const RemoteReply block =
        RemoteRequest(state, MessageCode::ReadBlock, readBlockPayload(start, state.LinkMode));
    outcome = block.outcome;
    return block.ok() && static_cast<int64_t>(block.text.size()) == kept - start &&
           sameBytesAt(state.TransferFileHandle.fd(), block.text, start);
}

}  // namespace

bool linkBroke(StopCause cause) {
    return cause == StopCause::TimedOut || cause == StopCause::NoAnswer ||
           cause == StopCause::Damaged || cause == StopCause::PeerSearching;
}

FetchStart openFetchDestination(AppState& state, const std::string& remotePath,
                                const std::string& localPath, const OpenForReadReply& source,
                                bool peerChecks) {
    FetchStart start;
    NativePath native;
    const auto record = nativePathOf(state, localPath, native) == 0
                            ? state.partFileJournal.resumableFor(native.path)
                            : std::nullopt;
    const bool same = record && record->resume->source == remotePath &&
                      record->resume->size == static_cast<uint64_t>(source.size) &&
                      record->resume->stamp == lastWriteStamp(source.attributeText);
    uint64_t kept = 0;
    // A partial file as long as the source is not continued, because no block would be left to ask
    // for.
    if (same && state.TransferFileHandle.resumeWriting(*record, kept) == 0 && kept > 0 &&
        kept < static_cast<uint64_t>(source.size)) {
        const auto position = static_cast<int64_t>(kept);
        if (peerChecks || lastKeptBlockMatches(state, position, start.outcome)) {
            start.position = position;
            return start;
        }
        // A stopped comparison proves nothing about the kept file, so this returns before the drop
        // below.
        if (start.outcome.stopped()) return start;
    }
    // Another source, or doubt: the kept file goes, and the copy is a full one.
    if (record) state.partFileJournal.dropResumable(native.path);
    start.error = CreateForWrite(state, localPath, true);
    return start;
}

// Must run before the transfer file is closed, as fetchOnce does, since it works on that file's
// handle. There, position counts only bytes already written.
void keepFetchForResume(AppState& state, const std::string& remotePath,
                        const OpenForReadReply& source, int64_t position) {
    if (position <= 0) return;
    ResumeInfo info;
    info.source = remotePath;
    info.size = static_cast<uint64_t>(source.size);
    info.stamp = lastWriteStamp(source.attributeText);
    info.keptAt = static_cast<int64_t>(std::time(nullptr));
    state.TransferFileHandle.keepForResume(std::move(info));
}

}  // namespace tandrel
