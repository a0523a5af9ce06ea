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

#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "app/connect/port_record.h"

namespace tandrel {

struct AppState;

class CableTest : public QObject {
    Q_OBJECT
  public:
    explicit CableTest(AppState& state, QObject* parent = nullptr);

    // A fresh test over state.PortList; nothing seen yet on any port.
    void start();
    void stop();
    bool running() const { return m_phase != Phase::Idle; }
    const std::vector<PortRecord>& records() const { return m_records; }

    // How long a written value stays on the lines before the status is read.
    static constexpr int HoldMs = 3;
    static constexpr int SettlingMs = 1000;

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
    void settleStep();
    void decideHandshake();
    void write(int value);
    void readAndRecord();
    void hold();

    AppState& m_state;
    QTimer m_timer;
    QElapsedTimer m_settling;
    std::vector<PortRecord> m_records;
    Phase m_phase = Phase::Idle;
    size_t m_port = 0;  // index into PortList
    int m_value = 0;    // the value on the lines now
};

}  // namespace tandrel
