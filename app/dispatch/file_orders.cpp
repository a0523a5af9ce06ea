/*
 * Carries out the peer's file orders on this PC. The switch at the end picks a helper by message
 * code; the helper reads the payload, calls the file function that does the work, and posts one
 * reply under the order's own reply code. Most replies open with a status prefix made of a drive
 * letter and an error number. Where a payload has to be parsed, the result starts out as a
 * failure, so an unreadable order is still answered. Work on the clipboard and on subtrees passes
 * through lists kept in the shared state.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/dispatch/order_handlers.h"
#include "app/files/file_changes.h"
#include "app/files/file_queries.h"
#include "app/files/folder_listing.h"
#include "app/files/paste_by_shell.h"
#include "app/files/path_names.h"
#include "app/files/pc_reports.h"
#include "app/files/subtree_walk.h"
#include "app/link/request_reply.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

void reply(AppState& state, MessageCode order, const std::string& payload) {
    PostMessageToPeer(state, replyCodeOf(order), payload);
}

// The drive letter comes from the path the peer named, so the prefix can be built even when the
// operation on that path failed.
std::string prefixFor(std::string_view path, int error) {
    return statusPrefix(driveLetterOf(path), error);
}

// 36 and 38: the list follows the prefix and "*" as the listing made it.
void listing(AppState& state, MessageCode code, const std::string& path) {
    // The call fills the list and returns the error separately; both go into the reply, whatever
    // the error is.
    std::string list;
    const int error = code == MessageCode::ListFolders ? ListSubfolders(state, path, list)
                                                       : ListFiles(state, path, list);
    reply(state, code, replyWithBody(prefixFor(path, error), list));
}

// The walk returns only totals and leaves the folder names in state.lstSubTree, so it has to run
// before the list is counted and copied. With LinkMode 16 each folder goes out in its short form.
void subtree(AppState& state, const std::string& path) {
    const SubtreeTotals totals = walkSubtree(state, path);
    SubtreeListing listing;
    listing.folders = static_cast<int64_t>(state.lstSubTree.size());
    listing.files = static_cast<int64_t>(totals.files);
    listing.bytes = static_cast<int64_t>(totals.bytes);
    for (const std::string& folder : state.lstSubTree)
        listing.paths.push_back(state.LinkMode == 16 ? ShortPath(state, folder) : folder);
    reply(state, MessageCode::ListSubtree, subtreeReply(prefixFor(path, totals.error), listing));
}

void serveFreeSpace(AppState& state, const std::string& payload) {
    uint64_t bytes = 0;
    // Only the first character of the payload counts: "C:\" asks about drive C, and an empty
    // payload about drive A.
    const char letter = payload.empty() ? 'A' : payload[0];
    const int error = FreeSpace(state, letter, bytes);
    reply(state, MessageCode::GetFreeSpace,
          freeSpaceReply(statusPrefix(letter, error), static_cast<int64_t>(bytes)));
}

// Only the last part of the path is looked up. The folder part goes back as the peer wrote it, so
// short names in it stay short.
void serveLongName(AppState& state, const std::string& path) {
    std::string name;
    const int error = LongName(state, path, name);
    reply(state, MessageCode::GetLongName,
          nameReply(prefixFor(path, error), JoinPath(SplitPath(path).folder, name)));
}

void shortName(AppState& state, const std::string& path) {
    std::string shortPath;
    const int error = ShortPathWithError(state, path, shortPath);
    reply(state, MessageCode::GetShortName, nameReply(prefixFor(path, error), shortPath));
}

// 51: the destination's drive letter and -1 when anything was not pasted.
void paste(AppState& state, const std::string& payload) {
    PasteOrder order;
    // Stays true when the payload cannot be read, so such an order is reported as not pasted.
    bool aborted = true;
    if (readPasteOnPeer(payload, order)) {
        // The person at this PC may hold a clipboard of their own: it comes
        // back once the peer's items are pasted.
        ProgramClipboard own = std::move(state.lstClipBoard);
        // PasteByShell is given no items as arguments, only the state, so the peer's entries must
        // be in state.lstClipBoard before the call.
        state.lstClipBoard = ProgramClipboard::fromEntries(order.clipboard);
        // Sets bit 16 on top of the mode the peer sent: mode 1 becomes 17, and a mode that already
        // has the bit is unchanged.
        aborted = PasteByShell(state, order.destination, order.mode | 16).aborted;
        state.lstClipBoard = std::move(own);
    }
    reply(state, MessageCode::PasteOnPeer,
          prefixFor(order.destination, static_cast<int>(linkBool(aborted))));
}

void serveFileInfo(AppState& state, const std::string& path) {
    FileInformation info;
    const int error = FileInfo(state, path, info);
    reply(state, MessageCode::GetFileInfo,
          replyWithBody(prefixFor(path, error), fileInfoReplyBody(state, info)));
}

void serveMakeFolder(AppState& state, const std::string& payload) {
    MakeFolderOrder order;
    // This error stands unless the payload is read; the result of MakeFolder then replaces it.
    int error = WinError::InvalidParameter;
    if (readMakeFolder(payload, order))
        error = MakeFolder(state, order.path, order.renameToCase ? -1 : 0);
    // When reading the order gave no path, the drive letter is taken from the raw payload instead.
    reply(state, MessageCode::MakeFolder,
          prefixFor(order.path.empty() ? payload : order.path, error));
}

void serveHasSubfolders(AppState& state, const std::string& path) {
    bool has = false;
    const int error = HasSubfolders(state, path, has);
    // The flag starts as false and is sent along even when the query returned an error, so the
    // prefix tells whether it counts.
    reply(state, MessageCode::HasSubfolders, hasSubfoldersReply(prefixFor(path, error), has));
}

// 82: the outright flag, then the items, each ended by one NUL character.
void deleteItems(AppState& state, const std::string& payload) {
    DeleteOrder order;
    int result = WinError::InvalidParameter;
    if (readDelete(payload, order))
        result = ShellDelete(state, order.items, order.outrightFlag, 16);
    // The view points into order.items, which lives until the reply is sent. With no items, the
    // prefix is made from an empty path.
    const std::string_view first = order.items.empty() ? std::string_view() : order.items.front();
    reply(state, MessageCode::Delete, prefixFor(first, result));
}

void rename(AppState& state, const std::string& payload) {
    RenameOrder order;
    int result = WinError::InvalidParameter;
    if (readRename(payload, order)) result = ShellRename(state, order.oldPath, order.newPath, 20);
    // The prefix is made from the payload as it arrived, so it does not depend on the two paths
    // having been read.
    reply(state, MessageCode::Rename, prefixFor(payload, result));
}

}  // namespace

// Each case ends in exactly one reply; a code not listed here gets none.
void serveFileOrder(AppState& state, int code, const std::string& payload) {
    switch (static_cast<MessageCode>(code)) {
        case MessageCode::ListFolders:
        case MessageCode::ListFiles:
            listing(state, static_cast<MessageCode>(code), payload);
            break;
        case MessageCode::ListSubtree:
            subtree(state, payload);
            break;
        case MessageCode::GetFreeSpace:
            serveFreeSpace(state, payload);
            break;
        case MessageCode::GetLongName:
            serveLongName(state, payload);
            break;
        case MessageCode::GetShortName:
            shortName(state, payload);
            break;
        case MessageCode::PasteOnPeer:
            paste(state, payload);
            break;
        case MessageCode::GetFileInfo:
            serveFileInfo(state, payload);
            break;
        case MessageCode::FolderExists:
            // This answer carries no status prefix, only the yes or no.
            reply(state, MessageCode::FolderExists,
                  folderExistsReply(FolderExists(state, payload)));
            break;
        case MessageCode::GetTimeInfo:
            reply(state, MessageCode::GetTimeInfo, timeInformation(state));
            break;
        case MessageCode::MakeFolder:
            serveMakeFolder(state, payload);
            break;
        case MessageCode::HasSubfolders:
            serveHasSubfolders(state, payload);
            break;
        case MessageCode::Delete:
            deleteItems(state, payload);
            break;
        case MessageCode::Rename:
            rename(state, payload);
            break;
        default:
            break;
    }
}

}  // namespace tandrel
