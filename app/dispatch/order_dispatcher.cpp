#include "app/dispatch/order_dispatcher.h"

#include "app/catalogue/message_table.h"
#include "app/core/app_state.h"
#include "app/dispatch/order_handlers.h"

namespace tandrel {
namespace {

// While the peer acts on this PC, its panes are emptied so that they never
// show folders the peer may be changing, and the Busy window says why.
void showPeerAtWork(AppState& state, int code) {
    if (!state.PanesResetByPeer && !state.SearchingForPeer && code != codeOf(MessageCode::Test) &&
        code != codeOf(MessageCode::Connected)) {
        state.PanesResetByPeer = true;
        state.views.resetPanes();
    }
    if (!state.SearchingForPeer) state.views.announcePeerAtWork();
}

}  // namespace

void OrderDispatcher(AppState& state, int code, const std::string& payload) {
    state.views.requestCloseNewUsers();
    showPeerAtWork(state, code);
    switch (orderWorkOf(code)) {
        case OrderWork::Connection:
            serveConnectionOrder(state, code, payload);
            break;
        case OrderWork::File:
            serveFileOrder(state, code, payload);
            break;
        case OrderWork::Transfer:
            serveTransferOrder(state, code, payload);
            break;
        case OrderWork::None:
            break;  // replies that came too late, and codes without an action
    }
}

}  // namespace tandrel
