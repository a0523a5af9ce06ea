/*
 * Answers the three handshake orders. Hello stores the link mode the peer sent and replies with
 * this PC's connection info; Connected hands the peer's own info over to be recorded, and goes on
 * only when the versions fit. Other codes do nothing.
 */
#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/dispatch/order_handlers.h"
#include "app/dispatch/peer_connection.h"
#include "app/link/request_reply.h"

namespace tandrel {

void serveConnectionOrder(AppState& state, int code, const std::string& payload) {
    switch (static_cast<MessageCode>(code)) {
        case MessageCode::Test:
            state.views.requestCloseNoLink();
            // Test sends no reply: the flag is set before the view is asked to start the search.
            state.searchRestartWanted = true;
            state.views.requestConnectionSearch();
            break;
        case MessageCode::Hello:
            state.LinkMode = readHello(payload);
            PostMessageToPeer(state, replyCodeOf(MessageCode::Hello), BuildConnectionInfo(state));
            state.views.announcePeerAskedForConnection();
            break;
        case MessageCode::Connected:
            // The peer expects no reply to 34, so it is free to answer the
            // folder question.
            if (takePeerConnectionInfo(state, payload)) {
                lookForSavedRemoteFolder(state);
                state.views.announcePeerConnected();
                state.views.requestCloseAbout();
            }
            break;
        default:
            break;
    }
}

}  // namespace tandrel
