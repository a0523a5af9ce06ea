#include "app/connect/handshake.h"

#include <random>

#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/dispatch/peer_connection.h"
#include "app/link/order_listener.h"
#include "app/link/request_reply.h"
#include "app/link/silence_limit.h"

namespace tandrel {
namespace {

// Both ends are included: for 3000 and 9000 the remainder modulo 6001 is 0 to 6000, so the result
// is 3000 to 9000. Needs high >= low.
int randomBetween(int low, int high) {
    static thread_local std::minstd_rand random{std::random_device{}()};
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

}  // namespace

Handshake::Handshake(AppState& state, QObject* parent) : QObject(parent), m_state(state) {
    m_askTimer.setSingleShot(true);
    connect(&m_askTimer, &QTimer::timeout, this, &Handshake::ask);
    connect(&m_state.views, &ViewState::peerAskedForConnection, this, &Handshake::peerAsked);
    connect(&m_state.views, &ViewState::peerConnected, this, &Handshake::peerConnected);
}

void Handshake::begin() {
    m_active = true;
    m_connected = false;
    if (m_state.HandshakeFirst) {
        ask();
    } else {
        listenFor(6000, 12000);
    }
}

void Handshake::cancel() {
    m_active = false;
    m_askTimer.stop();
}

void Handshake::setListening(bool on) {
    if (m_state.listener) m_state.listener->setTimerEnabled(on);
}

void Handshake::listenFor(int minMs, int maxMs) {
    setListening(true);
    m_askTimer.start(randomBetween(minMs, maxMs));
}

// The peer ran the handshake and asked for our info: its 34 follows.
void Handshake::peerAsked() {
    if (!m_active) return;
    // Restarts the running timer, so this side asks by itself only if the 34 fails to come in that
    // time.
    m_askTimer.start(randomBetween(6000, 12000));
}

void Handshake::peerConnected() {
    // Our own ask takes the peer's info itself; this is the peer's 34.
    if (!m_active || m_asking) return;
    finish();
}

void Handshake::ask() {
    if (!m_active) return;
    setListening(false);
    // While this is set, peerConnected() returns at once, so an announcement made during askOnce()
    // can't run finish() a second time.
    m_asking = true;
    const Outcome outcome = askOnce();
    m_asking = false;
    switch (outcome) {
        case Outcome::Connected:
            finish();
            break;
        case Outcome::Unanswered:
            listenFor(3000, 9000);
            break;
        case Outcome::PeerSearching:
            m_active = false;
            emit searchAgain();
            break;
        case Outcome::Ended:
            m_active = false;
            break;
    }
}

// RunHandshake: 32 and its reply, the peer's info taken, the saved remote
// folder looked for, and 34 with ours.
Handshake::Outcome Handshake::askOnce() {
    {
        // One try at the peer's info is bounded; the limit an unattended
        // copy has for its other exchanges comes back afterwards.
        const SilenceLimit limit(m_state, AskSeconds);
        if (PostMessageToPeer(m_state, codeOf(MessageCode::Hello),
                              helloPayload(AppState::LocalMode)) != StopCause::None)
            return Outcome::Unanswered;
        const ReceivedReply reply = ReceiveMessage(m_state, replyCodeOf(MessageCode::Hello));
        if (reply.stop != StopCause::None || reply.damaged) return Outcome::Unanswered;
        if (reply.code == codeOf(MessageCode::Test)) return Outcome::PeerSearching;
        if (!takePeerConnectionInfo(m_state, reply.text)) return Outcome::Ended;
    }
    // Opened before the 34: once the peer has it, the peer looks for its own
    // saved folder and asks this side, which then only answers.
    lookForSavedRemoteFolder(m_state);
    if (!m_state.remoteFolderToOpen.empty()) m_state.views.requestOpenRemoteFolder();
    PostMessageToPeer(m_state, codeOf(MessageCode::Connected), BuildConnectionInfo(m_state));
    m_state.views.announcePeerConnected();
    return Outcome::Connected;
}

void Handshake::finish() {
    m_askTimer.stop();
    m_active = false;
    m_connected = true;
    emit connected();
}

}  // namespace tandrel
