#pragma once
// The handshake after the cable test: the side that finished first asks for
// the peer's connection info (32, reply 33), builds the remote side from it
// and sends its own (34); the other side serves the 32 and takes the 34 in
// its order listener.
//
// Both sides can finish at the same moment and both ask, or both wait. So an
// ask that the peer does not take, or that brings no reply within a few
// seconds, makes this side listen for a random 3 to 9 seconds before it asks
// again; and a waiting side that is asked nothing for a random 6 to 12
// seconds asks itself. A Test arriving in place of the reply means the peer
// is still searching: the search starts again.

#include <QObject>
#include <QTimer>

namespace tandrel {

struct AppState;

class Handshake : public QObject {
    Q_OBJECT
  public:
    explicit Handshake(AppState& state, QObject* parent = nullptr);

    // After the cable test: asks at once when HandshakeFirst, else waits.
    void begin();
    void cancel();
    bool isConnected() const { return m_connected; }

    // A try at the peer's info is given up after this many seconds of silence.
    static constexpr int AskSeconds = 3;

  signals:
    // Both sides know each other; normal work may start.
    void connected();
    // The peer is still searching: search again.
    void searchAgain();

  private:
    enum class Outcome { Connected, Unanswered, PeerSearching, Ended };

    void ask();
    Outcome askOnce();
    void listenFor(int minMs, int maxMs);
    void peerAsked();
    void peerConnected();
    void finish();
    void setListening(bool on);

    AppState& m_state;
    QTimer m_askTimer;  // when it runs out, this side asks
    bool m_active = false;
    bool m_asking = false;
    bool m_connected = false;
};

}  // namespace tandrel
