#include "app/connect/connection_search.h"

#include "app/catalogue/message_catalogue.h"
#include "app/connect/port_list.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/link/framing.h"
#include "app/link/order_listener.h"

namespace tandrel {
namespace {

// Control register bit 5 switches the data lines to input; cleared, they drive.
constexpr int ControlInputBit = 32;
// The two waits of a Test: a short try, and a longer one once a peer took it.
constexpr int TestWait = 1;
constexpr int TestTakenWait = 6;

}  // namespace

ConnectionSearch::ConnectionSearch(AppState& state, QObject* parent)
    : QObject(parent), m_state(state), m_test(state), m_handshake(state) {
    m_scanPorts.setObjectName(QStringLiteral("tmrScanPorts"));
    m_scanPorts.setInterval(200);
    m_notifySearching.setObjectName(QStringLiteral("tmrNotifySearching"));
    m_notifySearching.setInterval(1000);
    connect(&m_scanPorts, &QTimer::timeout, this, &ConnectionSearch::moveMarker);
    connect(&m_notifySearching, &QTimer::timeout, this, &ConnectionSearch::notifySearching);
    connect(&m_test, &CableTest::progress, this, &ConnectionSearch::progress);
    connect(&m_test, &CableTest::found, this, [this](int index) {
        m_scanPorts.stop();
        m_notifySearching.stop();
        emit portFound(index);
    });
    connect(&m_test, &CableTest::finished, this, &ConnectionSearch::finishSearch);
    connect(&m_handshake, &Handshake::connected, this, &ConnectionSearch::connectedToPeer);
    connect(&m_handshake, &Handshake::searchAgain, this, &ConnectionSearch::start);
    // A peer that starts searching while we work sends Test: search again.
    connect(&m_state.views, &ViewState::connectionSearchRequested, this, &ConnectionSearch::start);
}

void ConnectionSearch::start() {
    m_handshake.cancel();
    m_test.stop();
    if (m_state.listener) m_state.listener->setTimerEnabled(false);
    if (m_state.PortList.empty()) ReadPortList(m_state);
    m_searching = true;
    m_connected = false;
    m_state.SearchingForPeer = true;
    // The remote side first: emptying it may bring the local pane's summary
    // to the status bar, which "Not Connected" then replaces.
    m_state.views.clearRemoteSide();
    m_state.views.setStatusText(ViewState::MessagePanel,
                                GetText(m_state, "FindConnection", "Not Connected"));
    emit started();
    // The About window comes up as a splash over the search window.
    m_state.views.requestAboutSplash();
    m_marker = 0;
    m_test.start();
    m_scanPorts.start();
    notifySearching();
}

void ConnectionSearch::waitForNextSearch() {
    m_handshake.cancel();
    m_test.stop();
    m_scanPorts.stop();
    m_notifySearching.stop();
    m_searching = false;
    m_connected = false;
    m_state.SearchingForPeer = false;
    if (m_state.listener) m_state.listener->setTimerEnabled(true);
}

// Tells a peer already in normal work that we are searching, every second
// until the cable test has found the port: a peer that starts its own work
// (or ends a handshake) after our first notice still gets one.
void ConnectionSearch::notifySearching() {
    m_notifySearching.stop();
    for (const int32_t port : m_state.PortList) {
        if (SendFrame(m_state, codeOf(MessageCode::Test), TestText, TestWait, port) == BlockOk)
            SendFrame(m_state, codeOf(MessageCode::Test), TestText, TestTakenWait, port);
    }
    if (m_test.testing()) m_notifySearching.start();
}

void ConnectionSearch::moveMarker() {
    if (m_state.PortList.empty()) return;
    m_marker = (m_marker + 1) % static_cast<int>(m_state.PortList.size());
    emit markerMoved(m_marker);
}

// FinishSearch: the data lines drive again, and the handshake side asks.
void ConnectionSearch::finishSearch() {
    const int32_t control = m_state.PortBase + 2;
    WritePort(m_state, control,
              static_cast<int16_t>(ReadPort(m_state, control) & ~ControlInputBit & 0xFF));
    m_handshake.begin();
}

void ConnectionSearch::connectedToPeer() {
    m_searching = false;
    m_connected = true;
    m_state.SearchingForPeer = false;
    // "Not Connected" no longer holds.
    if (m_state.views.statusText(ViewState::MessagePanel) ==
        GetText(m_state, "FindConnection", "Not Connected"))
        m_state.views.setStatusText(ViewState::MessagePanel, QString());
    if (m_state.listener) m_state.listener->setTimerEnabled(true);
    // The About window goes with the search window.
    m_state.views.requestCloseAbout();
    emit connected();
}

}  // namespace tandrel
