/*
 * Builds this PC's half of the handshake and takes in the peer's. The outgoing info joins version,
 * mode and drive list with a flag per drive for subfolders. The incoming info is checked for its
 * version first; only a compatible peer has its mode and drives stored and shown. Looking for the
 * saved remote folder is a separate step, as it sends the peer a request of its own and needs the
 * connection recorded.
 */
#include "app/dispatch/peer_connection.h"

#include <charconv>
#include <optional>

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/text_templates.h"
#include "app/files/folder_listing.h"
#include "app/link/request_reply.h"

namespace tandrel {
namespace {

// std::from_chars ignores the locale and stops at the first character that does not fit, so "2.60"
// gives 2.6. Text that does not begin with a number leaves 0.
float versionValue(std::string_view text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The "#.00" form of a version: 2.6 reads 2.60, with a point in every
// locale, as the speed's "#.0" has.
QString twoDecimals(float version) {
    return QString::number(static_cast<double>(version), 'f', 2);
}

}  // namespace

std::string BuildConnectionInfo(AppState& state) {
    std::vector<bool> hasChildren;
    // The list is read in pairs whose first character is the drive letter: four characters give
    // the letters at 0 and 2. A single character left at the end is ignored.
    for (size_t i = 0; i + 1 < state.LocalDriveList.size(); i += 2) {
        const char letter = state.LocalDriveList[i];
        // The local tree knows once it has loaded the drive; else the disk.
        std::optional<bool> children = state.views.localDriveHasChildren(letter);
        if (!children) {
            bool has = false;
            HasSubfolders(state, std::string(1, letter) + ":\\", has);
            children = has;
        }
        // One flag is added per pair, so the flags keep the order of the drives in LocalDriveList.
        hasChildren.push_back(*children);
    }
    return connectionInfoText(AppState::ProgramVersion, AppState::LocalMode, state.LocalDriveList,
                              hasChildren, true);
}

// Exact comparison works because equal decimal texts round to the same float: "2.6" and "2.60"
// both match 2.6f.
bool compatibleVersion(std::string_view remoteVersion) {
    const float theirs = versionValue(remoteVersion);
    return theirs == versionValue(AppState::ProgramVersion) || theirs == 2.6f;
}

QString oldVersionText(const AppState& state, std::string_view remoteVersion) {
    const QString remote = state.codePage.toUnicode(remoteVersion);
    // Without a translated template the plain "Version %1" is used, filled in once for each PC.
    const QString version =
        findText(state, "Text", "About Version").value_or(QStringLiteral("Version %1"));
    QString text = GetText(state, "Text", "Local PC:") + QLatin1Char(' ') +
                   fillIn(version, {QLatin1String(AppState::ProgramVersion)}) +
                   QString(17, QLatin1Char(' ')) + GetText(state, "Text", "Remote PC:") +
                   QLatin1Char(' ') + fillIn(version, {remote}) + QLatin1Char('\r');
    text += QLatin1Char('\r');
    text += GetText(state, "Text", "Old Version") + QLatin1Char('\r');
    text += QStringLiteral("      1) Tandrel For Windows - ") +
            twoDecimals(versionValue(AppState::ProgramVersion)) + QLatin1Char('\r');
    text += QStringLiteral("      2) Tandrel For DOS - ") + twoDecimals(2.6f) + QLatin1Char('\r');
    text += QLatin1Char('\r') + GetText(state, "Text", "Updates");
    return text;
}

// The version and the verdict on it are stored in either case. On a refusal the function returns
// before LinkMode, the drive list and the views are touched, and the caller must not go on with
// the connection.
bool takePeerConnectionInfo(AppState& state, const std::string& info) {
    ConnectionInfo peer;
    readConnectionInfo(info, peer);
    state.RemoteVersion = peer.version;
    state.peerVersionCompatible = compatibleVersion(peer.version);
    if (!state.peerVersionCompatible) {
        state.prompts().messageBox(oldVersionText(state, peer.version), QStringLiteral("Tandrel"),
                                   MsgButtons::Ok, MsgIcon::Exclamation);
        state.views.requestProgramEnd();
        return false;
    }
    state.LinkMode = peer.mode;
    // Digests are used only when the peer offers them and also runs in mode 32.
    state.peerChecksFiles = peer.offersDigests && peer.mode == 32;
    state.RemoteDriveList = peer.driveList;
    state.peerConnectionInfo = info;
    // BuildRemoteDriveTree: the remote tree's drive level, which the tree shows.
    std::vector<RemoteDrive> drives;
    for (const DriveInfo& drive : peer.drives)
        drives.push_back({drive.letter, drive.kind, drive.hasChildren});
    state.views.setRemoteDrives(std::move(drives));
    // The link is reported to the views after the drives have been handed over.
    state.views.setPeerLinked(true);
    return true;
}

void lookForSavedRemoteFolder(AppState& state) {
    // "Drives" stands for the drive level rather than a folder, so there is nothing to ask the
    // peer about.
    if (state.SavedRemotePath.empty() || state.SavedRemotePath == "Drives") return;
    const RemoteReply exists =
        RemoteRequest(state, MessageCode::FolderExists, state.SavedRemotePath);
    // A failed request counts like a "no": remoteFolderToOpen keeps the value it had.
    if (exists.ok() && readFolderExistsReply(exists.text))
        state.remoteFolderToOpen = state.SavedRemotePath;
}

}  // namespace tandrel
