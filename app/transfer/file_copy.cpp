#include "app/transfer/file_copy.h"

#include <algorithm>

#include "app/catalogue/command_payloads.h"
#include "app/catalogue/message_catalogue.h"
#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/core/running_digest.h"
#include "app/files/transfer_file.h"
#include "app/link/framing.h"
#include "app/link/link_session.h"
#include "app/link/request_reply.h"
#include "app/transfer/fetch_checks.h"
#include "app/transfer/fetch_resume.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// The peer still holds the transfer file open: it is told to close it,
// which drops the partly written file on its side. A peer that has gone
// silent (nobody heard it, or it let every try of the last order pass) gets
// one try, not another long wait; one that searches again listens to
// nothing but the search.
void tellPeerToClose(AppState& state, StopCause cause) {
    if (cause == StopCause::PeerSearching) return;
    if (cause == StopCause::NoAnswer || cause == StopCause::TimedOut) {
        SendFrame(state, codeOf(MessageCode::CloseFile), CloseFileText, SendWait, state.PortBase);
    } else {
        PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
    }
}

// Ends a copy that was cut short: closes the transfer file here, marks the result and then has the
// peer close its own.
CopyResult stopped(AppState& state, CopyResult result, const ReplyOutcome& outcome) {
    CloseTransferFile(state);
    result.error = -1;
    result.stopped = true;
    result.peer = outcome;
    // The block loops pass an empty outcome when the Stop came from this side. It is replaced by a
    // user stop, so callers find a stop in `peer` and the peer is told by the ordinary route.
    if (!result.peer.stopped()) result.peer = {ReplyStatus::Stopped, 0, StopCause::User};
    tellPeerToClose(state, result.peer.stop);
    return result;
}

// The peer reported an error (or refused the path): nothing more to close
// on its side than the failed order left.
CopyResult peerFailed(CopyResult result, const ReplyOutcome& outcome) {
    result.error = -1;
    result.peer = outcome;
    return result;
}

bool peerChecks(const AppState& state) {
    return state.peerChecksFiles && state.LinkMode == 32;
}

// A send the link broke off may have left its file open on a peer of ours:
// it says how much it holds (order 94), and the send goes on from there.
// Files of a block or less are sent again whole, without asking.
struct Held {
    int64_t bytes = 0;
    ReplyOutcome outcome;
};
Held askHeldOfBrokenSend(AppState& state, const std::string& remotePath, int64_t size,
                         const std::string& attributeText) {
    if (!peerChecks(state) || size <= dataBlockSize(state.LinkMode)) return {};
    const RemoteReply reply =
        RemoteRequest(state, MessageCode::ResumePoint,
                      resumePointPayload(remotePath, size, lastWriteStamp(attributeText)));
    const int64_t bytes = reply.ok() ? numericValue(reply.text) : 0;
    const bool usable = bytes > 0 && bytes < size && bytes % dataBlockSize(state.LinkMode) == 0;
    return {usable ? bytes : 0, reply.outcome};
}

// What a receiver expects when no digest could be had: no file gives it, so
// the copy counts as damaged and is tried again.
constexpr const char* NoDigest = "none";

CopyResult damaged(CopyResult result) {
    result.error = WinError::Crc;
    return result;
}

// The digest of the file this side has just read to its end.
std::string localDigest(AppState& state, const std::string& localPath, uint64_t size) {
    const std::string& kept = state.TransferFileHandle.finishedDigest();
    return kept.empty() ? digestOfPath(state, localPath, size) : kept;
}

struct ReadBack {
    std::string digest;  // empty when the file could not be read whole
    ReplyOutcome outcome;
};

// A file of the peer read once more, block by block, into a digest only:
// the check for a peer that cannot compare digests itself.
ReadBack readBackFromPeer(AppState& state, const std::string& remotePath, int64_t wantedSize) {
    ReadBack back;
    const RemoteReply opened = RemoteRequest(state, MessageCode::OpenForRead, remotePath);
    OpenForReadReply source;
    back.outcome = opened.outcome;
    if (!opened.ok() || !readOpenForReadReply(opened.text, source) || source.size != wantedSize)
        return back;
    RunningDigest digest;
    int64_t position = 0;
    do {
        const RemoteReply block = RemoteRequest(state, MessageCode::ReadBlock,
                                                readBlockPayload(position, state.LinkMode));
        back.outcome = block.outcome;
        if (!block.ok() || static_cast<int64_t>(block.text.size()) <
                               expectedBlockLength(state.LinkMode, source.size, position))
            return back;
        digest.read(static_cast<uint64_t>(position), block.text);
        position += static_cast<int64_t>(block.text.size());
        state.prompts().processEvents();
        if (state.work.StopRequested() && position < source.size) {
            back.outcome = {ReplyStatus::Stopped, 0, StopCause::User};
            return back;
        }
    } while (position < source.size);
    back.digest = digest.finish(-1, static_cast<uint64_t>(source.size));
    return back;
}

// Before the block that completes a fetched file: the digest the file must
// give before it takes its name, from the peer (or, with a peer that cannot
// give one, from reading the file back). Returns how asking ended.
ReplyOutcome expectFetchedDigest(AppState& state, const std::string& remotePath, int64_t size,
                                 CopyResult& result) {
    TransferFile& file = state.TransferFileHandle;
    if (peerChecks(state)) {
        const RemoteReply reply = RemoteRequest(state, MessageCode::SourceDigest, remotePath);
        if (reply.outcome.stopped()) return reply.outcome;
        file.expectDigest(reply.ok() ? reply.text : NoDigest);
        result.verified = true;
        return {};
    }
    if (!state.verifyByReadingBack) return {};
    const ReadBack back = readBackFromPeer(state, remotePath, size);
    if (back.outcome.stopped()) return back.outcome;
    file.expectDigest(back.digest.empty() ? NoDigest : back.digest);
    result.verified = true;
    return {};
}

}  // namespace

// With a block size of 1000 and a file of 2500 bytes, position 0 gives 1000 and position 2000
// gives 500. A position at or past the end gives 0, not a negative length.
int64_t expectedBlockLength(int linkMode, int64_t size, int64_t position) {
    return std::max<int64_t>(0, std::min<int64_t>(dataBlockSize(linkMode), size - position));
}

namespace {

CopyResult fetchOnce(AppState& state, const std::string& remotePath, const std::string& localPath,
                     const CopyProgress& progress, const CopyResumed& resumed) {
    LinkSession session(state);
    CopyResult result;
    const RemoteReply opened = RemoteRequest(state, MessageCode::OpenForRead, remotePath);
    if (opened.outcome.stopped()) return stopped(state, result, opened.outcome);
    OpenForReadReply source;
    if (!opened.ok()) return peerFailed(result, opened.outcome);
    if (!readOpenForReadReply(opened.text, source))
        return peerFailed(result, {ReplyStatus::Failed, WinError::GeneralFailure});
    if (refusesAnnouncedSize(state, localPath, source.size, result)) return result;
    const FetchStart start =
        openFetchDestination(state, remotePath, localPath, source, peerChecks(state));
    if (start.outcome.stopped()) return stopped(state, result, start.outcome);
    result.error = start.error;
    if (result.error != 0) {
        PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
        return result;
    }
    int64_t position = start.position;
    result.resumedAt = position;
    if (position > 0 && resumed) resumed(position);
    do {
        const RemoteReply block = RemoteRequest(state, MessageCode::ReadBlock,
                                                readBlockPayload(position, state.LinkMode));
        if (block.outcome.stopped()) {
            // What came over stays for the next fetch of this file to go on.
            if (linkBroke(block.outcome.stop))
                keepFetchForResume(state, remotePath, source, position);
            return stopped(state, result, block.outcome);
        }
        const std::string& data = block.text;
        if (refusesLongBlock(state, source.size, position, data.size(), result)) return result;
        if (static_cast<int64_t>(data.size()) <
            expectedBlockLength(state.LinkMode, source.size, position)) {
            CloseTransferFile(state);
            result.error = WinError::ReadFault;
            return result;
        }
        if (position + static_cast<int64_t>(data.size()) >= source.size) {
            const ReplyOutcome asked = expectFetchedDigest(state, remotePath, source.size, result);
            if (asked.stopped()) {
                if (linkBroke(asked.stop)) keepFetchForResume(state, remotePath, source, position);
                return stopped(state, result, asked);
            }
        }
        const WriteOutcome written =
            WriteBlockAt(state, data, static_cast<uint64_t>(source.size),
                         static_cast<uint64_t>(position), source.attributeText);
        result.error = written.error;
        if (result.error != 0) return result;
        position = static_cast<int64_t>(written.position);
        result.bytes = position;
        if (progress) progress(position, source.size);
        // Between blocks the window (or a signal) may ask to stop.
        state.prompts().processEvents();
        if (state.work.StopRequested() && position < source.size) return stopped(state, result, {});
    } while (position < source.size);
    return result;
}

CopyResult sendOnce(AppState& state, const std::string& localPath, const std::string& remotePath,
                    const CopyProgress& progress, const CopyResumed& resumed) {
    LinkSession session(state);
    CopyResult result;
    const ReadOpening source = OpenForRead(state, localPath);
    result.error = source.error;
    if (result.error != 0) return result;
    const int64_t size = static_cast<int64_t>(source.size);
    auto fail = [&](const RemoteReply& reply) {
        if (reply.outcome.stopped()) return stopped(state, result, reply.outcome);
        CloseTransferFile(state);
        return peerFailed(result, reply.outcome);
    };
    const Held held = askHeldOfBrokenSend(state, remotePath, size, source.attributeText);
    if (held.outcome.stopped()) return stopped(state, result, held.outcome);
    int64_t position = held.bytes;
    if (position > 0) {
        result.resumedAt = position;
        if (resumed) resumed(position);
    } else {
        const RemoteReply created =
            RemoteRequest(state, MessageCode::OpenForWrite,
                          openForWritePayload(remotePath, size, source.attributeText));
        if (!created.ok()) return fail(created);
    }
    std::string digest;
    do {
        const ReadOutcome read = ReadBlockAt(state, source.size, static_cast<uint64_t>(position));
        result.error = read.error;
        if (result.error == 0 && read.data.empty() && position < size)
            result.error = WinError::ReadFault;
        if (result.error != 0) {
            CloseTransferFile(state);
            PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
            return result;
        }
        const bool last = position + static_cast<int64_t>(read.data.size()) >= size;
        if (last) digest = localDigest(state, localPath, source.size);
        if (last && peerChecks(state)) {
            const RemoteReply expected = RemoteRequest(state, MessageCode::ExpectDigest,
                                                       expectDigestPayload(remotePath, digest));
            if (expected.outcome.stopped()) return fail(expected);
            if (!expected.ok()) {
                PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
                return damaged(result);
            }
            result.verified = true;
        }
        const RemoteReply written = RemoteRequest(
            state, MessageCode::WriteBlock, writeBlockPayload(position, read.data, state.LinkMode));
        if (!written.ok()) return fail(written);
        position += static_cast<int64_t>(read.data.size());
        result.bytes = position;
        if (progress) progress(position, size);
        state.prompts().processEvents();
        if (state.work.StopRequested() && position < size) return stopped(state, result, {});
    } while (position < size);
    if (peerChecks(state) || !state.verifyByReadingBack) return result;
    const ReadBack back = readBackFromPeer(state, remotePath, size);
    if (back.outcome.stopped()) return stopped(state, result, back.outcome);
    if (back.digest != digest) {
        result.damagedOnPeer = true;
        return damaged(result);
    }
    result.verified = true;
    return result;
}

// A copy that arrived damaged: the receiver kept nothing of it.
bool arrivedDamaged(const CopyResult& result) {
    return result.error == WinError::Crc ||
           (result.error == -1 && !result.stopped && result.peer.error == WinError::Crc);
}

template <typename Once>
CopyResult tryUntilUndamaged(const Once& once) {
    for (int tries = 1;; ++tries) {
        CopyResult result = once();
        result.tries = tries;
        if (!arrivedDamaged(result)) return result;
        if (tries == DamagedFileTries) {
            result.error = WinError::Crc;
            result.verified = false;
            return result;
        }
    }
}

}  // namespace

CopyResult fetchFile(AppState& state, const std::string& remotePath, const std::string& localPath,
                     const CopyProgress& progress, const CopyResumed& resumed) {
    return tryUntilUndamaged(
        [&] { return fetchOnce(state, remotePath, localPath, progress, resumed); });
}

CopyResult sendFile(AppState& state, const std::string& localPath, const std::string& remotePath,
                    const CopyProgress& progress, const CopyResumed& resumed) {
    CopyResult result = tryUntilUndamaged(
        [&] { return sendOnce(state, localPath, remotePath, progress, resumed); });
    // A peer that cannot check files has put the damaged copy in place: no
    // file is better than a wrong one under the right name.
    if (result.error == WinError::Crc && result.damagedOnPeer)
        RemoteRequest(state, MessageCode::Delete, deletePayload(DeleteOutright, {remotePath}));
    return result;
}

}  // namespace tandrel
