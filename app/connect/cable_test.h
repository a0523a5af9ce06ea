#pragma once
// The cable test on the bare port lines: on each port of PortList in turn,
// this side writes the values 1 to 4 to its data lines and reads what the
// peer writes on its status lines, until one port shows all four of the
// peer's values. Then, for a settling second, it writes 1 to 8 in turn so
// that the peer, still testing, sees them too, and finally decides which
// side runs the handshake.
//
// Each written value is held for a few milliseconds while the window system
// runs, instead of spinning: both sides still see every value, and a copy
// searching with nobody on the cable stays almost idle.

#include <chrono>
#include <cstdint>
#include <vector>

#include <QObject>
#include <QTimer>

#include "app/connect/port_record.h"

namespace tandrel {

struct AppState;

class CableTest : public QObject {
    Q_OBJECT
  public:
    explicit CableTest(AppState& state, QObject* parent = nullptr);
    ~CableTest() override;

    // A fresh test over state.PortList; nothing seen yet on any port.
    void start();
    void stop();
    bool running() const { return m_phase != Phase::Idle; }
    // Still looking for the port (the settling second has not begun).
    bool testing() const { return m_phase == Phase::Testing; }
    const std::vector<PortRecord>& records() const { return m_records; }

    // How long a written value stays on the lines before the status is read.
    static constexpr int HoldMs = 3;
    static constexpr int SettlingMs = 1000;
    // On a port where the peer's values show, the test goes on writing its
    // own for up to this long before it tries the next port: two instances
    // that each pass a port while the other tests elsewhere would otherwise
    // keep missing each other.
    static constexpr int DwellMs = 150;
    // The longest announcement: the handshake side keeps its bit 4 up for
    // a second, or until the peer's listener acknowledges it.
    static constexpr int AnnounceMs = 1000;
    // A bit 4 of the peer's that rises sooner than this after ours is the
    // peer's own announcement (its listener starts 50 ms after its
    // decision at the earliest): both decided at once, and both settle a
    // little longer before they decide again. Only once: a peer that was
    // listening already answers every announcement at once, and the one
    // after a back-off ends at the first answer.
    static constexpr int CollisionMs = 40;

  signals:
    // The progress label of port `index` of PortList changed.
    void progress(int index, const QString& text);
    // The peer's values arrived on port `index`: PortBase is that port, and
    // the settling second begins.
    void found(int index);
    // The test is over: PortBase and HandshakeFirst are set.
    void finished();

  private:
    enum class Phase { Idle, Testing, Settling, Announcing };

    void step();
    void testStep();
    bool dwellHere() const;
    void settleStep();
    void decideHandshake();
    void announceStep();
    void finish();
    void write(int value);
    void readAndRecord();
    void hold();

    // Milliseconds since a moment, on the copy's clock (a test's own in tests).
    int64_t msSince(std::chrono::steady_clock::time_point since) const;

    AppState& m_state;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_settling;  // since the port was found
    std::chrono::steady_clock::time_point m_onPort;    // since the test came to its port
    std::chrono::steady_clock::time_point m_announce;  // since this side raised its bit 4
    int m_settleMs = SettlingMs;
    bool m_backedOff = false;  // this search decided again after two announcements
    std::vector<PortRecord> m_records;
    Phase m_phase = Phase::Idle;
    size_t m_port = 0;  // index into PortList
    int m_value = 0;    // the value on the lines now
};

}  // namespace tandrel
