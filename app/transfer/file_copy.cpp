#include "app/transfer/file_copy.h"

#include <algorithm>

#include "app/core/app_state.h"
#include "app/core/user_interface.h"
#include "app/link/request_reply.h"
#include "app/catalogue/message_catalogue.h"
#include "app/files/transfer_file.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// After Stop the peer still holds the transfer file open: it is told to
// close it, which drops the partly written file on its side.
CopyResult stopped(AppState& state, CopyResult result) {
    CloseTransferFile(state);
    PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
    result.error = -1;
    result.stopped = true;
    return result;
}

// Asks the peer for the next block; false when the exchange ended.
bool requestBlock(AppState& state, int64_t position, std::string& data) {
    RemoteReply reply = RemoteRequest(state, codeOf(MessageCode::ReadBlock),
                                      readBlockPayload(position, state.LinkMode));
    if (state.StopRequested) return false;
    data = std::move(reply.text);
    return true;
}

}  // namespace

int64_t expectedBlockLength(int linkMode, int64_t size, int64_t position) {
    return std::max<int64_t>(0, std::min<int64_t>(dataBlockSize(linkMode), size - position));
}

CopyResult fetchFile(AppState& state, const std::string& remotePath, const std::string& localPath,
                     const CopyProgress& progress) {
    CopyResult result;
    const RemoteReply opened = RemoteRequest(state, codeOf(MessageCode::OpenForRead), remotePath);
    if (state.StopRequested) return stopped(state, result);
    OpenForReadReply source;
    if (!opened.status.empty() || !readOpenForReadReply(opened.text, source)) {
        result.error = -1;
        result.status = opened.status.empty() ? "31" : opened.status;
        return result;
    }
    result.error = CreateForWrite(state, localPath, true);
    if (result.error != 0) {
        PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
        return result;
    }
    int64_t position = 0;
    do {
        std::string data;
        if (!requestBlock(state, position, data)) return stopped(state, result);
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
        state.ui->processEvents();
        if (state.StopRequested && position < source.size) return stopped(state, result);
    } while (position < source.size);
    return result;
}

CopyResult sendFile(AppState& state, const std::string& localPath, const std::string& remotePath,
                    const CopyProgress& progress) {
    CopyResult result;
    const ReadOpening source = OpenForRead(state, localPath);
    result.error = source.error;
    if (result.error != 0) return result;
    const int64_t size = static_cast<int64_t>(source.size);
    const std::string& attributes = source.attributeText;
    const RemoteReply created = RemoteRequest(state, codeOf(MessageCode::OpenForWrite),
                                              openForWritePayload(remotePath, size, attributes));
    auto fail = [&](const RemoteReply& reply) {
        if (state.StopRequested) return stopped(state, result);
        CloseTransferFile(state);
        result.error = -1;
        result.status = reply.status;
        return result;
    };
    if (state.StopRequested || !created.status.empty()) return fail(created);
    int64_t position = 0;
    do {
        const ReadOutcome read = ReadBlockAt(state, source.size, static_cast<uint64_t>(position));
        const std::string& data = read.data;
        result.error = read.error;
        if (result.error == 0 && data.empty() && position < size) result.error = WinError::ReadFault;
        if (result.error != 0) {
            CloseTransferFile(state);
            PostMessageToPeer(state, codeOf(MessageCode::CloseFile), CloseFileText);
            return result;
        }
        const RemoteReply written =
            RemoteRequest(state, codeOf(MessageCode::WriteBlock),
                          writeBlockPayload(position, data, state.LinkMode));
        if (state.StopRequested || !written.status.empty()) return fail(written);
        position += static_cast<int64_t>(data.size());
        result.bytes = position;
        if (progress) progress(position, size);
        state.ui->processEvents();
        if (state.StopRequested && position < size) return stopped(state, result);
    } while (position < size);
    return result;
}

}  // namespace tandrel
