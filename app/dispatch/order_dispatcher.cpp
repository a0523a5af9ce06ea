#include "app/dispatch/order_dispatcher.h"

#include "app/core/app_state.h"
#include "app/core/user_interface.h"
#include "app/dispatch/order_handlers.h"

namespace tandrel {
namespace {

enum class Work { None, Connection, File, Transfer };

Work workOf(int code) {
    switch (code) {
        case 10:
        case 32:
        case 34:
            return Work::Connection;
        case 6:
        case 58:
        case 60:
        case 64:
        case 66:
            return Work::Transfer;
        case 36:
        case 38:
        case 40:
        case 44:
        case 46:
        case 48:
        case 50:
        case 54:
        case 56:
        case 72:
        case 74:
        case 76:
        case 82:
        case 84:
            return Work::File;
        default:
            return Work::None;
    }
}

// While the peer acts on this PC, its panes are emptied so that they never
// show folders the peer may be changing, and the Busy window says why.
void showPeerAtWork(AppState& state, int code) {
    if (!state.PanesResetByPeer && !state.SearchingForPeer && code != 10 && code != 34) {
        state.PanesResetByPeer = true;
        state.ui->resetPanes();
    }
    if (!state.SearchingForPeer) state.ui->showBusyWindow();
}

}  // namespace

void OrderDispatcher(AppState& state, int code, const std::string& payload) {
    state.ui->closeNewUsersWindow();
    showPeerAtWork(state, code);
    switch (workOf(code)) {
        case Work::Connection:
            serveConnectionOrder(state, code, payload);
            break;
        case Work::File:
            serveFileOrder(state, code, payload);
            break;
        case Work::Transfer:
            serveTransferOrder(state, code, payload);
            break;
        case Work::None:
            break;  // replies that came too late, and codes without an action
    }
}

}  // namespace tandrel
