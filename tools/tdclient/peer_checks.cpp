/*
 * Tells whether a command list moves file contents and, with one Hello request, whether the peer
 * offers file digests.
 */
#include "peer_checks.h"

#include "app/catalogue/connection_info.h"
#include "app/core/app_state.h"
#include "app/link/request_reply.h"

namespace tandrel {

bool movesFiles(const QList<QStringList>& commands) {
    for (const QStringList& command : commands) {
        const QString& name = command.front();
        if (name == QLatin1String("get") || name == QLatin1String("put") ||
            name == QLatin1String("sync"))
            return true;
    }
    return false;
}

void learnWhetherPeerChecksFiles(AppState& state) {
    const RemoteReply reply =
        RemoteRequest(state, MessageCode::Hello, helloPayload(AppState::LocalMode));
    ConnectionInfo peer;
    // Assigned on every call, so a failed or unreadable reply clears an earlier true. The fields
    // of peer are looked at only after readConnectionInfo has succeeded.
    state.peerChecksFiles =
        reply.ok() && readConnectionInfo(reply.text, peer) && peer.offersDigests && peer.mode == 32;
}

}  // namespace tandrel
