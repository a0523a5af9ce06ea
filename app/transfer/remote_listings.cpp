/*
 * Asks the peer for its folder and file listings, checks whether a file exists and renames items,
 * with one request per call. Replies to the listing orders pass through the filtering readers
 * before their entries reach the caller. The request's outcome is handed back with the listings
 * and the rename, so the caller can tell a stop or an error from an empty folder.
 */
#include "app/transfer/remote_listings.h"

#include "app/catalogue/command_payloads.h"
#include "app/catalogue/info_payloads.h"
#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/link/request_reply.h"
#include "app/transfer/peer_names.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// The last-write time of a listed file: a 16-mode peer sends its local DOS
// date and time, a 32-mode peer the halves of the universal file time.
uint64_t lastWriteOf(const AppState& state, const FileItem& item) {
    // The pair is passed in opposite orders: t2 before t1 for the halves, t1 before t2 for the DOS
    // date and time.
    if (state.LinkMode != 16) return fileTimeFromHalves(item.t2, item.t1);
    uint64_t local = 0;
    // A date that cannot be converted gives time 0; the file itself stays in the listing.
    if (!fileTimeFromDosDateTime(uint16_t(item.t1), uint16_t(item.t2), local)) return 0;
    return universalFileTime(local);
}

}  // namespace

RemoteFolderLevel RemoteSubfolders(AppState& state, std::string_view folder) {
    RemoteFolderLevel level;
    const RemoteReply reply = RemoteRequest(state, MessageCode::ListFolders, folder);
    level.outcome = reply.outcome;
    // The outcome is stored before this return, so `read` stays false while the caller can still
    // see what happened.
    if (reply.outcome.stopped() || state.work.StopRequested() || reply.text.empty()) return level;
    readPeerFolderListing(reply.text, level.folders);
    level.read = true;
    return level;
}

RemoteFileListing RemoteFiles(AppState& state, std::string_view folder) {
    RemoteFileListing list;
    const RemoteReply reply = RemoteRequest(state, MessageCode::ListFiles, folder);
    list.outcome = reply.outcome;
    if (reply.outcome.stopped()) return list;
    std::vector<FileItem> items;
    readPeerFileListing(reply.text, items);
    list.files.reserve(items.size());
    // A negative size is clamped before the cast, since -1 would otherwise become
    // 18446744073709551615.
    for (const FileItem& item : items)
        list.files.push_back(
            {item.name, uint64_t(item.size < 0 ? 0 : item.size), lastWriteOf(state, item)});
    return list;
}

// Error 3 gives false whatever the status. Error 5 gives true for Unreported but false for Failed,
// whose box has already been shown.
bool cannotReadRemoteFiles(const ReplyOutcome& outcome) {
    if (outcome.ok() || outcome.stopped()) return false;
    if (outcome.error == WinError::FileNotFound || outcome.error == WinError::PathNotFound)
        return false;
    // Failed, Cancel and Skip came with the request layer's own box.
    return outcome.status == ReplyStatus::Refused || outcome.status == ReplyStatus::Unreported;
}

// False alone does not prove the file absent: `stopped` must be looked at first, and a reply that
// cannot be read also gives false.
bool remoteFileExists(AppState& state, std::string_view path, bool& stopped) {
    const RemoteReply reply = RemoteRequest(state, MessageCode::GetFileInfo, path);
    stopped = reply.outcome.stopped();
    FileInfoReply info;
    return !stopped && readFileInfoReply(reply.text, info) && info.exists;
}

ReplyOutcome remoteRename(AppState& state, std::string_view oldPath, std::string_view newPath) {
    return RemoteRequest(state, MessageCode::Rename, renamePayload(oldPath, newPath)).outcome;
}

}  // namespace tandrel
