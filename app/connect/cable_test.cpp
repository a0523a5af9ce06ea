#include "app/connect/cable_test.h"

#include <random>

#include "app/core/app_state.h"
#include "app/link/framing.h"

namespace tandrel {
namespace {

// Status bit 7 reads 1 while the peer's data bit 4 is low.
constexpr int PeerBitFourLow = 0x80;
// The peer's nibble lines (its data bits 0 to 3) on status bits 3 to 6.
constexpr int PeerNibble = 0x78;
// Our data bit 4, which the peer reads as status bit 7 = 0.
constexpr int OwnBitFour = 16;
// After both sides announced at once, each settles this much longer, at
// random, so that one of them decides first the next time.
constexpr int CollisionBackOffMinMs = 20;
constexpr int CollisionBackOffMaxMs = 120;

std::minstd_rand& randomSource() {
    static thread_local std::minstd_rand random{std::random_device{}()};
    return random;
}

// A little jitter keeps two instances from stepping in lockstep, so that each
// in time reads every value of the other.
int holdWithJitter() {
    return CableTest::HoldMs + static_cast<int>(randomSource()() % 3);
}

int backOffMs() {
    const auto span = static_cast<unsigned>(CollisionBackOffMaxMs - CollisionBackOffMinMs + 1);
    return CollisionBackOffMinMs + static_cast<int>(randomSource()() % span);
}

}  // namespace

CableTest::CableTest(AppState& state, QObject* parent) : QObject(parent), m_state(state) {
    m_timer.setObjectName(QStringLiteral("tmrTrying"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CableTest::step);
}

CableTest::~CableTest() {
    if (running()) m_state.cableTestRunning = false;
}

void CableTest::start() {
    stop();
    m_records.assign(m_state.PortList.size(), PortRecord());
    if (m_records.empty()) return;
    m_phase = Phase::Testing;
    m_state.cableTestRunning = true;
    m_port = 0;
    m_onPort = m_state.clock().now();
    write(0);
    m_value = 1;
    write(m_value);
    hold();
}

int64_t CableTest::msSince(std::chrono::steady_clock::time_point since) const {
    const auto elapsed = m_state.clock().now() - since;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void CableTest::stop() {
    m_timer.stop();
    m_phase = Phase::Idle;
    m_state.cableTestRunning = false;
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
            announceStep();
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
        m_settling = m_state.clock().now();
        m_settleMs = SettlingMs;
        m_backedOff = false;
        emit found(static_cast<int>(m_port));
        m_value = 1;
        write(m_value);
        hold();
        return;
    }
    if (++m_value > 4) {
        m_value = 1;
        if (!dwellHere()) {
            m_port = (m_port + 1) % m_state.PortList.size();
            m_onPort = m_state.clock().now();
            write(0);
        }
    }
    write(m_value);
    hold();
}

// Something of the peer's test arrived here: it is on this cable, and the
// next rounds here show it our values while it reads them.
bool CableTest::dwellHere() const {
    return m_records[m_port].distinct() > 0 && msSince(m_onPort) < DwellMs;
}

void CableTest::settleStep() {
    readAndRecord();
    if (msSince(m_settling) >= m_settleMs) {
        decideHandshake();
        return;
    }
    m_value = m_value % 8 + 1;
    write(m_value);
    hold();
}

void CableTest::finish() {
    m_phase = Phase::Idle;
    m_state.cableTestRunning = false;
    emit finished();
}

// The side that gets here while the peer is still testing runs the
// handshake; it says so by raising its bit 4 for a second.
void CableTest::decideHandshake() {
    m_state.HandshakeFirst = false;
    if (ReadPort(m_state, m_state.PortBase + 1) & PeerBitFourLow) {
        WritePort(m_state, m_state.PortBase, OwnBitFour);
        m_state.HandshakeFirst = true;
        m_phase = Phase::Announcing;
        m_announce = m_state.clock().now();
        hold();
        return;
    }
    finish();
}

// The announcement ends after its second, or as soon as the peer's
// listener answers it: its acknowledge is bit 4 alone, which the first
// nibble of our Hello (bit 4 with a nibble of 0) then finds in place.
void CableTest::announceStep() {
    const int status = ReadPort(m_state, m_state.PortBase + 1) & 0xFF;
    const bool peerBitFour = (status & PeerBitFourLow) == 0;
    const int64_t elapsed = msSince(m_announce);
    if (peerBitFour && elapsed < CollisionMs && !m_backedOff) {
        // The peer announced too: back to settling, and decide again.
        m_backedOff = true;
        m_state.HandshakeFirst = false;
        m_phase = Phase::Settling;
        m_settleMs = static_cast<int>(msSince(m_settling)) + backOffMs();
        m_value = m_value % 8 + 1;
        write(m_value);
        hold();
        return;
    }
    const bool acknowledged = peerBitFour && (status & PeerNibble) == 0;
    if (acknowledged || elapsed >= AnnounceMs) {
        finish();
        return;
    }
    hold();
}

}  // namespace tandrel
