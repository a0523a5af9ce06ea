#include <cstdint>

#include "app/core/app_state.h"
#include "app/link/request_reply.h"
#include "app/files/file_changes.h"
#include "app/files/file_queries.h"
#include "app/files/folder_listing.h"
#include "app/files/pc_reports.h"
#include "app/catalogue/message_catalogue.h"
#include "app/dispatch/order_handlers.h"
#include "app/files/paste_by_shell.h"
#include "app/files/path_names.h"
#include "app/files/subtree_walk.h"

namespace tandrel {
namespace {

void reply(AppState& state, int order, const std::string& payload) {
    PostMessageToPeer(state, order + 1, payload);
}

std::string prefixFor(std::string_view path, int error) {
    return statusPrefix(driveLetterOf(path), error);
}

// 36 and 38: the list follows the prefix and "*" as the listing made it.
void listing(AppState& state, int code, const std::string& path) {
    std::string list;
    const int error = code == 36 ? ListSubfolders(state, path, list) : ListFiles(state, path, list);
    reply(state, code, replyWithBody(prefixFor(path, error), list));
}

void subtree(AppState& state, const std::string& path) {
    const SubtreeTotals totals = walkSubtree(state, path);
    SubtreeListing listing;
    listing.folders = static_cast<int64_t>(state.lstSubTree.size());
    listing.files = static_cast<int64_t>(totals.files);
    listing.bytes = static_cast<int64_t>(totals.bytes);
    for (const std::string& folder : state.lstSubTree)
        listing.paths.push_back(state.LinkMode == 16 ? ShortPath(state, folder) : folder);
    reply(state, 40, subtreeReply(prefixFor(path, totals.error), listing));
}

void freeSpace(AppState& state, const std::string& payload) {
    uint64_t bytes = 0;
    const char letter = payload.empty() ? 'A' : payload[0];
    const int error = FreeSpace(state, letter, bytes);
    reply(state, 44, freeSpaceReply(statusPrefix(letter, error), static_cast<int64_t>(bytes)));
}

void longName(AppState& state, const std::string& path) {
    std::string name;
    const int error = LongName(state, path, name);
    reply(state, 46, nameReply(prefixFor(path, error), JoinPath(SplitPath(path).folder, name)));
}

void shortName(AppState& state, const std::string& path) {
    std::string shortPath;
    const int error = ShortPathWithError(state, path, shortPath);
    reply(state, 48, nameReply(prefixFor(path, error), shortPath));
}

void paste(AppState& state, const std::string& payload) {
    PasteOrder order;
    bool aborted = false;
    if (readPasteOnPeer(payload, order)) {
        state.lstClipBoard = order.clipboard;
        aborted = PasteByShell(state, order.destination, order.mode | 16).aborted;
    }
    reply(state, 50, prefixFor(order.destination, static_cast<int>(linkBool(aborted))));
}

void fileInfo(AppState& state, const std::string& path) {
    FileInformation info;
    const int error = FileInfo(state, path, info);
    reply(state, 54, replyWithBody(prefixFor(path, error), fileInfoReplyBody(state, info)));
}

void makeFolder(AppState& state, const std::string& payload) {
    MakeFolderOrder order;
    int error = 87;
    if (readMakeFolder(payload, order))
        error = MakeFolder(state, order.path, order.renameToCase ? -1 : 0);
    reply(state, 74, prefixFor(order.path.empty() ? payload : order.path, error));
}

void hasSubfolders(AppState& state, const std::string& path) {
    bool has = false;
    const int error = HasSubfolders(state, path, has);
    reply(state, 76, hasSubfoldersReply(prefixFor(path, error), has));
}

// 82: the outright flag, then the items, each ended by one NUL character.
void deleteItems(AppState& state, const std::string& payload) {
    const size_t star = payload.find('*');
    const std::string items = payload.substr(star + 1) + '\0';
    const int flag = static_cast<int>(numericValue(payload.substr(0, star)));
    reply(state, 82, prefixFor(items, ShellDelete(state, items, flag, 16)));
}

void rename(AppState& state, const std::string& payload) {
    RenameOrder order;
    int result = 87;
    if (readRename(payload, order)) result = ShellRename(state, order.oldPath, order.newPath, 20);
    reply(state, 84, prefixFor(payload, result));
}

}  // namespace

void serveFileOrder(AppState& state, int code, const std::string& payload) {
    switch (code) {
        case 36:
        case 38:
            listing(state, code, payload);
            break;
        case 40:
            subtree(state, payload);
            break;
        case 44:
            freeSpace(state, payload);
            break;
        case 46:
            longName(state, payload);
            break;
        case 48:
            shortName(state, payload);
            break;
        case 50:
            paste(state, payload);
            break;
        case 54:
            fileInfo(state, payload);
            break;
        case 56:
            reply(state, 56, folderExistsReply(FolderExists(state, payload)));
            break;
        case 72:
            reply(state, 72, TimeInformation(state));
            break;
        case 74:
            makeFolder(state, payload);
            break;
        case 76:
            hasSubfolders(state, payload);
            break;
        case 82:
            deleteItems(state, payload);
            break;
        case 84:
            rename(state, payload);
            break;
        default:
            break;
    }
}

}  // namespace tandrel
