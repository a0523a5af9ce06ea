#include "app/transfer/file_copy.h"

#include <algorithm>

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/files/transfer_file.h"
#include "app/link/framing.h"
#include "app/link/link_session.h"
#include "app/link/request_reply.h"
#include "app/transfer/fetch_checks.h"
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

CopyResult stopped(AppState& state, CopyResult result, const ReplyOutcome& outcome) {
    CloseTransferFile(state);
    result.error = -1;
    result.stopped = true;
    result.peer = outcome;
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

}  // namespace

int64_t expectedBlockLength(int linkMode, int64_t size, int64_t position) {
    return std::max<int64_t>(0, std::min<int64_t>(dataBlockSize(linkMode), size - position));
}

CopyResult fetchFile(AppState& state, const std::string& remotePath, const std::string& localPath,
                     const CopyProgress& progress) {
    LinkSession session(state);
    CopyResult result;
    const RemoteReply opened = RemoteRequest(state, MessageCode::OpenForRead, remotePath);
    if (opened.outcome.stopped()) return stopped(state, result, opened.outcome);
    OpenForReadReply source;
    if (!opened.ok()) return peerFailed(result, opened.outcome);
    if (!readOpenForReadReply(opened.text, source))
        return peerFailed(result, {ReplyStatus::Failed, WinError::GeneralFailure});
    if (refusesAnnouncedSize(state, localPath, source.size, result)) return result;
    result.error = CreateForWrite(state, localPath, true);
    if (result.error != 0) {
        PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
        return result;
    }
    int64_t position = 0;
    do {
        const RemoteReply block = RemoteRequest(state, MessageCode::ReadBlock,
                                                readBlockPayload(position, state.LinkMode));
        if (block.outcome.stopped()) return stopped(state, result, block.outcome);
        const std::string& data = block.text;
        if (refusesLongBlock(state, source.size, position, data.size(), result)) return result;
        if (static_cast<int64_t>(data.size()) <
            expectedBlockLength(state.LinkMode, source.size, position)) {
            CloseTransferFile(state);
            result.error = WinError::ReadFault;
            return result;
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
        if (state.StopRequested && position < source.size) return stopped(state, result, {});
    } while (position < source.size);
    return result;
}

CopyResult sendFile(AppState& state, const std::string& localPath, const std::string& remotePath,
                    const CopyProgress& progress) {
    LinkSession session(state);
    CopyResult result;
    const ReadOpening source = OpenForRead(state, localPath);
    result.error = source.error;
    if (result.error != 0) return result;
    const int64_t size = static_cast<int64_t>(source.size);
    const RemoteReply created =
        RemoteRequest(state, MessageCode::OpenForWrite,
                      openForWritePayload(remotePath, size, source.attributeText));
    auto fail = [&](const RemoteReply& reply) {
        if (reply.outcome.stopped()) return stopped(state, result, reply.outcome);
        CloseTransferFile(state);
        return peerFailed(result, reply.outcome);
    };
    if (!created.ok()) return fail(created);
    int64_t position = 0;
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
        const RemoteReply written = RemoteRequest(
            state, MessageCode::WriteBlock, writeBlockPayload(position, read.data, state.LinkMode));
        if (!written.ok()) return fail(written);
        position += static_cast<int64_t>(read.data.size());
        result.bytes = position;
        if (progress) progress(position, size);
        state.prompts().processEvents();
        if (state.StopRequested && position < size) return stopped(state, result, {});
    } while (position < size);
    return result;
}

}  // namespace tandrel
