#include "app/transfer/peer_paste.h"

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/sentence_texts.h"
#include "app/files/clipboard_rules.h"
#include "app/files/number_form.h"
#include "app/files/path_names.h"
#include "app/link/request_reply.h"
#include "app/transfer/remote_file_info.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

struct PeerFileQuery {
    RemoteFileInformation info;
    bool stopped = false;  // stopped, or failed in a way other than a missing path
};

// Order 54 for a path on the peer. A path whose folder is gone has been
// shown to the person by the request and counts as no file.
PeerFileQuery peerFile(AppState& state, const std::string& path) {
    PeerFileQuery file;
    const RemoteReply reply = RemoteRequest(state, MessageCode::GetFileInfo, path);
    if (reply.ok()) {
        readFileInfoReply(state, reply.text, file.info);
        return file;
    }
    const int error = reply.outcome.error;
    // Only a failed reply with "file not found" or "path not found" means that there is no file.
    // Any other failure sets `stopped`, so that an unknown state is not taken for a free name.
    file.stopped = reply.outcome.status != ReplyStatus::Failed ||
                   (error != WinError::FileNotFound && error != WinError::PathNotFound);
    return file;
}

// Order 56 for a folder on the peer.
bool peerFolderExists(AppState& state, const std::string& path, bool& stopped) {
    const RemoteReply reply = RemoteRequest(state, MessageCode::FolderExists, path);
    // A failed request also returns false, so callers must look at `stopped` before they take
    // false for "no such folder".
    stopped = !reply.ok();
    return !stopped && readFolderExistsReply(reply.text);
}

bool folderItems(const AppState& state) {
    return state.lstClipBoard.view == ClipView::RemoteFolders;
}

RemoteReplaceQuestion question(const AppState& state, const std::string& item,
                               const RemoteFileInformation& source,
                               const RemoteFileInformation& existing) {
    RemoteReplaceQuestion q;
    q.cut = state.lstClipBoard.cut();
    q.name = state.codePage.toUnicode(SplitPath(item).name);
    // Both files are the peer's: their sizes come in its fixed form.
    const NumberForm numbers = NumberFormOf(state);
    q.sourceSize = shownSizeText(numbers, source.sizeText);
    q.sourceDate = source.dateText;
    q.destinationSize = shownSizeText(numbers, existing.sizeText);
    q.destinationDate = existing.dateText;
    return q;
}

// What the questions led to. `items` may already hold choices when one of the flags is set.
struct Walk {
    std::vector<std::string> items;  // to be pasted
    bool stopped = false;
    bool cancelled = false;
};

// Asks about every item whose name is taken by a file at the destination;
// the answers choose the items to paste.
Walk chooseFiles(AppState& state, const std::vector<std::string>& items,
                 std::string_view destination, const AskRemoteReplace& ask) {
    Walk walk;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        const PeerFileQuery existing = peerFile(state, JoinPath(destination, SplitPath(item).name));
        walk.stopped = existing.stopped || state.work.StopRequested();
        if (walk.stopped) return walk;
        RemoteReplaceAnswer answer = RemoteReplaceAnswer::Yes;
        if (existing.info.exists) {
            const PeerFileQuery source = peerFile(state, item);
            walk.stopped = source.stopped || state.work.StopRequested();
            if (walk.stopped) return walk;
            if (ask) answer = ask(question(state, item, source.info, existing.info));
        }
        switch (answer) {
            case RemoteReplaceAnswer::Yes:
                walk.items.push_back(item);
                break;
            case RemoteReplaceAnswer::No:
                break;
            case RemoteReplaceAnswer::Cancel:
                walk.cancelled = true;
                return walk;
            case RemoteReplaceAnswer::YesToAll:
                walk.items.insert(walk.items.end(), items.begin() + std::ptrdiff_t(i), items.end());
                return walk;
        }
    }
    return walk;
}

// A folder pasted where a folder of its name exists is merged into that
// one, its files replacing those of the same name: the person is asked once.
// A folder pasted into its own folder is not merged with itself.
bool mayMergeFolders(AppState& state, const std::vector<std::string>& folders,
                     std::string_view destination, bool& stopped) {
    for (const std::string& folder : folders) {
        const PathParts parts = SplitPath(folder);
        if (samePath(parts.folder, destination)) continue;
        if (!peerFolderExists(state, JoinPath(destination, parts.name), stopped)) {
            if (stopped) return false;
            continue;
        }
        auto text = [&state](const char* key) { return GetText(state, "Text", key); };
        const QString name = state.codePage.toUnicode(parts.name);
        const MsgAnswer answer = state.prompts().messageBox(
            folderExistsText(state, name) + QStringLiteral("\r\r") + text("Merge Folders"),
            text("Confirm Folder Replace"), MsgButtons::YesNo, MsgIcon::Question);
        return answer == MsgAnswer::Yes;
    }
    return true;
}

// Sends the items by order 50, in orders that each fit one block, until one
// reports that the peer did not paste everything.
void sendPieces(AppState& state, std::string_view destination, int mode,
                const std::vector<std::string>& items, PeerPasteResult& result) {
    ProgramClipboard head = state.lstClipBoard;
    head.items.clear();
    const std::vector<std::string> entries = head.entries();
    const size_t fixed = pasteOnPeerPayload(destination, mode, entries).size();
    const size_t limit = size_t(dataBlockSize(state.LinkMode));
    for (const std::vector<std::string>& piece : orderPieces(items, fixed, 1, limit)) {
        std::vector<std::string> clipboard = entries;
        clipboard.insert(clipboard.end(), piece.begin(), piece.end());
        const std::string payload = pasteOnPeerPayload(destination, mode, clipboard);
        if (payload.size() > limit) {  // a path longer than the link carries
            result.aborted = true;
            return;
        }
        const RemoteReply reply = RemoteRequest(state, MessageCode::PasteOnPeer, payload);
        if (!reply.ok()) {
            result.stopped = true;
            return;
        }
        LetterNumber flag;
        if (!readLetterNumber(reply.text, flag) || flag.number != 0) {
            result.aborted = true;
            return;
        }
    }
}

}  // namespace

PeerPasteResult PasteOnPeer(AppState& state, std::string_view destination, int mode,
                            const AskRemoteReplace& ask) {
    PeerPasteResult result;
    if (state.lstClipBoard.items.empty()) return result;
    result.missing = takeOutVanishedPeerItems(state, result.stopped);
    if (result.stopped) return result;
    std::vector<std::string> items = state.lstClipBoard.items;
    if (mode == 0 && folderItems(state)) {
        const bool merge = mayMergeFolders(state, items, destination, result.stopped);
        result.cancelled = !merge && !result.stopped;
        if (!merge) return result;
    } else if (mode == 0) {
        Walk walk = chooseFiles(state, items, destination, ask);
        result.stopped = walk.stopped;
        result.cancelled = walk.cancelled;
        if (walk.stopped) return result;
        items = std::move(walk.items);
    }
    if (!items.empty()) sendPieces(state, destination, mode, items, result);
    return result;
}

std::vector<std::string> takeOutVanishedPeerItems(AppState& state, bool& stopped) {
    stopped = false;
    std::vector<std::string> vanished;
    const bool folders = folderItems(state);
    std::vector<std::string>& items = state.lstClipBoard.items;
    for (size_t i = 0; i < items.size();) {
        const std::string item = items[i];
        bool exists = false;
        if (folders) {
            exists = peerFolderExists(state, item, stopped);
        } else {
            const PeerFileQuery file = peerFile(state, item);
            stopped = file.stopped;
            exists = file.info.exists;
        }
        if (stopped || state.work.StopRequested()) {
            stopped = true;
            break;
        }
        if (exists) {
            ++i;
        } else {
            vanished.push_back(item);
            items.erase(items.begin() + std::ptrdiff_t(i));
        }
    }
    return vanished;
}

}  // namespace tandrel
