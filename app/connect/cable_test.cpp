#include "app/connect/cable_test.h"

#include <random>

#include "app/core/app_state.h"
#include "app/link/framing.h"

namespace tandrel {
namespace {

// Status bit 7 reads 1 while the peer's data bit 4 is low.
constexpr int PeerBitFourLow = 0x80;
// Our data bit 4, which the peer reads as status bit 7 = 0.
constexpr int OwnBitFour = 16;
// How long the handshake side keeps its bit 4 up before it asks.
constexpr int AnnounceMs = 1000;

// A little jitter keeps two copies from stepping in lockstep, so that each
// in time reads every value of the other.
int holdWithJitter() {
    static thread_local std::minstd_rand random{std::random_device{}()};
    return CableTest::HoldMs + static_cast<int>(random() % 3);
}

}  // namespace

CableTest::CableTest(AppState& state, QObject* parent) : QObject(parent), m_state(state) {
    m_timer.setObjectName(QStringLiteral("tmrTrying"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CableTest::step);
}

void CableTest::start() {
    stop();
    m_records.assign(m_state.PortList.size(), PortRecord());
    if (m_records.empty()) return;
    m_phase = Phase::Testing;
    m_port = 0;
    write(0);
    m_value = 1;
    write(m_value);
    hold();
}

void CableTest::stop() {
    m_timer.stop();
    m_phase = Phase::Idle;
}

void CableTest::hold() {
    m_timer.start(holdWithJitter());
}

void CableTest::write(int value) {
    const int32_t port = m_phase == Phase::Testing ? m_state.PortList[m_port] : m_state.PortBase;
    WritePort(m_state, port, static_cast<int16_t>(value));
}

void CableTest::readAndRecord() {
    const int32_t port = m_phase == Phase::Testing ? m_state.PortList[m_port] : m_state.PortBase;
    PortRecord& record = m_records[m_port];
    if (record.record(ReadPort(m_state, port + 1) & 0xFF))
        emit progress(static_cast<int>(m_port), record.progressText());
}

void CableTest::step() {
    // An open drop-down menu keeps the test off the port; it tries again.
    if (m_state.MenuOpen) {
        hold();
        return;
    }
    switch (m_phase) {
        case Phase::Testing:
            testStep();
            break;
        case Phase::Settling:
            settleStep();
            break;
        case Phase::Announcing:
            m_phase = Phase::Idle;
            emit finished();
            break;
        case Phase::Idle:
            break;
    }
}

void CableTest::testStep() {
    readAndRecord();
    if (m_records[m_port].found()) {
        m_state.PortBase = m_state.PortList[m_port];
        m_phase = Phase::Settling;
        m_settling.start();
        emit found(static_cast<int>(m_port));
        m_value = 1;
        write(m_value);
        hold();
        return;
    }
    if (++m_value > 4) {
        m_port = (m_port + 1) % m_state.PortList.size();
        write(0);
        m_value = 1;
    }
    write(m_value);
    hold();
}

void CableTest::settleStep() {
    readAndRecord();
    if (m_settling.elapsed() >= SettlingMs) {
        decideHandshake();
        return;
    }
    m_value = m_value % 8 + 1;
    write(m_value);
    hold();
}

// The side that gets here while the peer is still testing runs the
// handshake; it says so by raising its bit 4 for a second.
void CableTest::decideHandshake() {
    m_state.HandshakeFirst = false;
    if (ReadPort(m_state, m_state.PortBase + 1) & PeerBitFourLow) {
        WritePort(m_state, m_state.PortBase, OwnBitFour);
        m_state.HandshakeFirst = true;
        m_phase = Phase::Announcing;
        m_timer.start(AnnounceMs);
        return;
    }
    m_phase = Phase::Idle;
    emit finished();
}

}  // namespace tandrel
