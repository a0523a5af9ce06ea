#include <charconv>
#include <string_view>

#include "app/core/app_state.h"
#include "app/core/user_interface.h"
#include "app/link/request_reply.h"
#include "app/files/folder_listing.h"
#include "app/catalogue/message_catalogue.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/dispatch/order_handlers.h"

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
    state.ui->peerConnected();
    if (state.SavedRemotePath.empty() || state.SavedRemotePath == "Drives") return;
    // The peer expects no reply to 34, so it is free to answer this request.
    const RemoteReply exists =
        RemoteRequest(state, codeOf(MessageCode::FolderExists), state.SavedRemotePath);
    if (!state.StopRequested && readFolderExistsReply(exists.text))
        state.remoteFolderToOpen = state.SavedRemotePath;
}

}  // namespace

std::string BuildConnectionInfo(AppState& state) {
    std::vector<bool> hasChildren;
    for (size_t i = 0; i + 1 < state.LocalDriveList.size(); i += 2) {
        const char letter = state.LocalDriveList[i];
        int children = state.ui->localDriveHasChildren(letter);
        if (children < 0) {
            bool has = false;
            HasSubfolders(state, std::string(1, letter) + ":\\", has);
            children = has ? 1 : 0;
        }
        hasChildren.push_back(children != 0);
    }
    return connectionInfoText(AppState::ProgramVersion, AppState::LocalMode, state.LocalDriveList,
                              hasChildren);
}

void serveConnectionOrder(AppState& state, int code, const std::string& payload) {
    switch (static_cast<MessageCode>(code)) {
        case MessageCode::Test:
            state.ui->closeNoLinkWindow();
            state.searchRestartWanted = true;
            state.ui->connectionSearchRequested();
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
