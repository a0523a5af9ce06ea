#include <charconv>
#include <optional>
#include <string_view>

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/dispatch/order_handlers.h"
#include "app/files/folder_listing.h"
#include "app/link/request_reply.h"

namespace tandrel {
namespace {

// The numeric value of a version text ("5.04"), whatever the user's locale
// says a decimal point looks like.
float versionValue(std::string_view text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Versions compare as single-precision numbers; 2.6 (the DOS program)
// speaks the same protocol.
bool compatibleVersion(const std::string& remote) {
    const float theirs = versionValue(remote);
    return theirs == versionValue(AppState::ProgramVersion) || theirs == 2.6f;
}

// The peer's connection info: its version, its mode and its drives.
void peerConnected(AppState& state, const std::string& payload) {
    ConnectionInfo info;
    readConnectionInfo(payload, info);
    state.RemoteVersion = info.version;
    state.peerVersionCompatible = compatibleVersion(info.version);
    state.LinkMode = info.mode;
    state.RemoteDriveList = info.driveList;
    state.peerConnectionInfo = payload;
    state.views.announcePeerConnected();
    if (state.SavedRemotePath.empty() || state.SavedRemotePath == "Drives") return;
    // The peer expects no reply to 34, so it is free to answer this request.
    const RemoteReply exists =
        RemoteRequest(state, MessageCode::FolderExists, state.SavedRemotePath);
    if (exists.ok() && readFolderExistsReply(exists.text))
        state.remoteFolderToOpen = state.SavedRemotePath;
}

}  // namespace

std::string BuildConnectionInfo(AppState& state) {
    std::vector<bool> hasChildren;
    for (size_t i = 0; i + 1 < state.LocalDriveList.size(); i += 2) {
        const char letter = state.LocalDriveList[i];
        // The local tree knows once it has loaded the drive; else the disk.
        std::optional<bool> children = state.views.localDriveHasChildren(letter);
        if (!children) {
            bool has = false;
            HasSubfolders(state, std::string(1, letter) + ":\\", has);
            children = has;
        }
        hasChildren.push_back(*children);
    }
    return connectionInfoText(AppState::ProgramVersion, AppState::LocalMode, state.LocalDriveList,
                              hasChildren);
}

void serveConnectionOrder(AppState& state, int code, const std::string& payload) {
    switch (static_cast<MessageCode>(code)) {
        case MessageCode::Test:
            state.views.requestCloseNoLink();
            state.searchRestartWanted = true;
            state.views.requestConnectionSearch();
            break;
        case MessageCode::Hello:
            state.LinkMode = readHello(payload);
            PostMessageToPeer(state, replyCodeOf(MessageCode::Hello), BuildConnectionInfo(state));
            break;
        case MessageCode::Connected:
            peerConnected(state, payload);
            break;
        default:
            break;
    }
}

}  // namespace tandrel
