#include <sys/stat.h>

#include "app/catalogue/message_catalogue.h"
#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/dispatch/order_handlers.h"
#include "app/files/path_names.h"
#include "app/files/transfer_file.h"
#include "app/link/request_reply.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

void reply(AppState& state, MessageCode order, const std::string& payload) {
    PostMessageToPeer(state, replyCodeOf(order), payload);
}

std::string peerFilePrefix(const AppState& state, int error) {
    return statusPrefix(driveLetterOf(state.PeerFileState.path), error);
}

void openForWrite(AppState& state, const std::string& payload) {
    OpenForWriteOrder order;
    int error = WinError::InvalidParameter;
    if (readOpenForWrite(payload, order)) {
        state.PeerFileState = {order.path, static_cast<uint64_t>(order.size), order.attributeText,
                               false, 0};
        error = CreateForWrite(state, order.path, false);
    }
    reply(state, MessageCode::OpenForWrite, statusPrefix(driveLetterOf(payload), error));
}

// A repeat of the block that finished the file, which closed the transfer
// file: the requester sends it again when our reply reached it damaged.
bool repeatsFinishingBlock(const AppState& state, uint64_t position) {
    const PeerFile& file = state.PeerFileState;
    return file.finished && position == file.finishingPosition &&
           !state.TransferFileHandle.isOpen();
}

void noteBlock(AppState& state, uint64_t position, uint64_t reached) {
    PeerFile& file = state.PeerFileState;
    file.finished = reached >= file.size;
    file.finishingPosition = position;
}

void writeBlock(AppState& state, const std::string& payload) {
    WriteBlockOrder order;
    int error = WinError::InvalidParameter;
    if (readWriteBlock(payload, state.LinkMode, order)) {
        const PeerFile& file = state.PeerFileState;
        const auto position = static_cast<uint64_t>(order.position);
        // The file is complete and in place already, or was discarded as
        // damaged: the answer is the one the first reply gave.
        if (repeatsFinishingBlock(state, position)) {
            error = file.finishingError;
        } else {
            const WriteOutcome written =
                WriteBlockAt(state, order.data, file.size, position, file.attributeText);
            error = written.error;
            if (error == 0 || error == WinError::Crc) noteBlock(state, position, written.position);
            state.PeerFileState.finishingError = error;
        }
    }
    // A failed write has closed the transfer file, which discards the partly
    // written file; an older file of the destination's name stays as it was.
    reply(state, MessageCode::WriteBlock, peerFilePrefix(state, error));
}

void serveOpenForRead(AppState& state, const std::string& payload) {
    state.PeerFileState = {payload, 0, {}, false, 0};
    // With LinkMode 16 the opening already gives the 16-mode text, made from
    // the same directory entry a second search would find.
    const ReadOpening opened = OpenForRead(state, payload);
    state.PeerFileState.size = opened.size;
    state.PeerFileState.attributeText = opened.attributeText;
    reply(state, MessageCode::OpenForRead,
          openForReadReply(statusPrefix(driveLetterOf(payload), opened.error),
                           static_cast<int64_t>(opened.size), opened.attributeText));
}

// Reply 67 has no room for an error: a block that could not be read goes
// back empty, which the requester, asking for more, takes as a failed read.
void readBlock(AppState& state, const std::string& payload) {
    int64_t position = 0;
    std::string data;
    if (readReadBlock(payload, state.LinkMode, position)) {
        const auto at = static_cast<uint64_t>(position);
        // The last block closed the source; asked for again, it is read again.
        if (repeatsFinishingBlock(state, at)) OpenForRead(state, state.PeerFileState.path);
        ReadOutcome read = ReadBlockAt(state, state.PeerFileState.size, at);
        if (read.error == 0) {
            noteBlock(state, at, at + read.bytesRead);
            data = std::move(read.data);
        }
    }
    reply(state, MessageCode::ReadBlock, data);
}

// The sender's digest of the file being written here, given before its last
// block: the block that completes the file puts it in place only when the
// written bytes give the same digest, and answers 23 otherwise.
void expectDigest(AppState& state, const std::string& payload) {
    const size_t star = payload.find('*');
    const std::string path = payload.substr(0, star);
    TransferFile& file = state.TransferFileHandle;
    int error = WinError::InvalidHandle;
    if (star != std::string::npos && path == state.PeerFileState.path &&
        file.mode() == TransferFile::Mode::Writing) {
        file.expectDigest(payload.substr(star + 1));
        error = 0;
    }
    reply(state, MessageCode::ExpectDigest, statusPrefix(driveLetterOf(path), error));
}

// The digest of the file that the peer's blocks read to its end. A file read
// out of order is hashed again from the disk.
void sourceDigest(AppState& state, const std::string& payload) {
    const PeerFile& source = state.PeerFileState;
    std::string digest;
    int error = WinError::InvalidHandle;
    if (payload == source.path && source.finished && !state.TransferFileHandle.isOpen()) {
        digest = state.TransferFileHandle.finishedDigest();
        if (digest.empty()) digest = digestOfPath(state, source.path, source.size);
        error = digest.empty() ? WinError::ReadFault : 0;
    }
    std::string text = statusPrefix(driveLetterOf(payload), error);
    if (error == 0) text += '*' + digest;
    reply(state, MessageCode::SourceDigest, text);
}

// How much of a file a send the link broke off left here: the file is
// still the open transfer file (nothing since closed it), of the same
// destination, size and source stamp. Whole blocks only, and never all of
// it: the block that completes the file has not come.
int64_t heldOfBrokenSend(const AppState& state, const ResumePointOrder& order) {
    const TransferFile& file = state.TransferFileHandle;
    const PeerFile& peer = state.PeerFileState;
    struct stat st {};
    if (file.mode() != TransferFile::Mode::Writing || peer.path != order.path ||
        peer.size != static_cast<uint64_t>(order.size) ||
        lastWriteStamp(peer.attributeText) != order.stamp || ::fstat(file.fd(), &st) != 0)
        return 0;
    const int64_t block = dataBlockSize(state.LinkMode);
    const int64_t held = static_cast<int64_t>(st.st_size) / block * block;
    return held < order.size ? held : 0;
}

void resumePoint(AppState& state, const std::string& payload) {
    ResumePointOrder order;
    const bool read = readResumePoint(payload, order);
    const int64_t held = read ? heldOfBrokenSend(state, order) : 0;
    reply(state, MessageCode::ResumePoint,
          statusPrefix(driveLetterOf(order.path), read ? 0 : WinError::InvalidParameter) + '*' +
              trimmedNumber(held));
}

}  // namespace

void serveTransferOrder(AppState& state, int code, const std::string& payload) {
    switch (static_cast<MessageCode>(code)) {
        case MessageCode::CloseFile:
            CloseTransferFile(state);
            break;
        case MessageCode::OpenForWrite:
            openForWrite(state, payload);
            break;
        case MessageCode::WriteBlock:
            writeBlock(state, payload);
            break;
        case MessageCode::OpenForRead:
            serveOpenForRead(state, payload);
            break;
        case MessageCode::ReadBlock:
            readBlock(state, payload);
            break;
        case MessageCode::ExpectDigest:
            expectDigest(state, payload);
            break;
        case MessageCode::SourceDigest:
            sourceDigest(state, payload);
            break;
        case MessageCode::ResumePoint:
            resumePoint(state, payload);
            break;
        default:
            break;
    }
}

}  // namespace tandrel
