#pragma once
// The connection search: at start-up, and whenever the peer asks for it with
// a Test, this instance finds the port on which the other PC answers (the cable
// test), the two exchange their modes, versions and drive lists (the
// handshake), and normal work starts: the order listener takes the peer's
// orders. While it runs, a Test goes out on every port each second, so that
// a peer already in normal work starts its own search and is found.
//
// The same search serves the windows (which show its progress) and the
// copies without windows (--serve, tdclient).

#include <QObject>
#include <QTimer>

#include "app/connect/cable_test.h"
#include "app/connect/handshake.h"

namespace tandrel {

struct AppState;

class ConnectionSearch : public QObject {
    Q_OBJECT
  public:
    explicit ConnectionSearch(AppState& state, QObject* parent = nullptr);

    // A fresh search (again from the start when one runs): SearchingForPeer
    // is set, the listener is off, the remote side is emptied.
    void start();
    // Gives up on the peer at hand (a copy without windows whose peer's
    // version cannot work with it): the test or the handshake stops,
    // SearchingForPeer is cleared and the listener takes orders, so that
    // the next peer's Test starts the search again.
    void waitForNextSearch();
    bool searching() const { return m_searching; }
    bool isConnected() const { return m_connected; }

  signals:
    void started();
    // The progress label of port `index` of PortList.
    void progress(int index, const QString& text);
    // The marker that walks down the port rows while the test runs.
    void markerMoved(int index);
    // The cable is on port `index`; the settling second and the handshake follow.
    void portFound(int index);
    // Normal work has begun with a peer.
    void connected();

  private:
    void notifySearching();
    void moveMarker();
    void finishSearch();
    void connectedToPeer();

    AppState& m_state;
    CableTest m_test;
    Handshake m_handshake;
    QTimer m_scanPorts;        // tmrScanPorts
    QTimer m_notifySearching;  // tmrNotifySearching
    int m_marker = 0;
    bool m_searching = false;
    bool m_connected = false;
};

}  // namespace tandrel
