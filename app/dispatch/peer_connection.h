#pragma once
// The connection info both sides exchange in the handshake, and what this
// side does with the peer's: record its version, mode and drives, and end
// the program when the two versions cannot work together.

#include <string>
#include <string_view>

#include <QString>

namespace tandrel {

struct AppState;

// This side's connection info (reply 33 and order 34).
std::string BuildConnectionInfo(AppState& state);

// Versions compare as single-precision numbers, whatever the locale's
// decimal point; 2.6 (the DOS program) speaks the same protocol.
bool compatibleVersion(std::string_view remoteVersion);

// The box that names both versions and the ones that work together.
QString oldVersionText(const AppState& state, std::string_view remoteVersion);

// Records the peer's connection info (RemoteVersion, LinkMode,
// RemoteDriveList, the remote drive level). A peer whose version cannot
// work with ours gets the box, the program's end is asked for, and the
// result is false. The connection is announced (views.announcePeerConnected)
// once the saved remote folder has been looked for.
bool takePeerConnectionInfo(AppState& state, const std::string& info);

// After the connection: the saved remote folder is reopened when the peer
// says it exists (message 56).
void lookForSavedRemoteFolder(AppState& state);

}  // namespace tandrel
