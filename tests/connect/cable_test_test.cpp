// The cable test against a scripted peer on the port lines: which port it
// takes, when it takes none, and which side runs the handshake.

#include "app/connect/cable_test.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include "app/core/app_state.h"
#include "app/link/port_link.h"

namespace tandrel {
namespace {

// The peer sits on one port and writes its values in turn, one per status
// read; every other port has nothing attached.
class ScriptedLine : public PortLink {
  public:
    int32_t peerPort = 0x278;
    std::vector<int> peerValues{1, 2, 3, 4};
    bool peerBitFour = false;                     // the peer's data bit 4 (its "finished" sign)
    std::map<int32_t, std::vector<int>> written;  // our writes per register

    int32_t inp32(int32_t port, int32_t) override {
        if (port != peerPort + 1) return 0xFF;
        const int v = peerValues[m_next++ % peerValues.size()];
        return 0x07 | ((v & 0x0F) << 3) | (peerBitFour ? 0x00 : 0x80);
    }
    void out32(int32_t port, int32_t value, int32_t) override { written[port].push_back(value); }
    int16_t sendBlock32(int32_t, int32_t, const char*, int32_t, int32_t, int32_t) override {
        return 1;
    }
    void receiveBlock32(int32_t&, int32_t&, char*, int32_t, int32_t, int32_t,
                        int32_t& status) override {
        status = 1;
    }

  private:
    size_t m_next = 0;
};

template <class Done>
bool runEventsUntil(Done done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

struct CableTestTest : ::testing::Test {
    CableTestTest() {
        state.link = &line;
        state.PortList = {0x378, 0x278, 0x3BC};
    }
    AppState state;
    ScriptedLine line;
    CableTest test{state};
};

TEST_F(CableTestTest, ThePortWhereThePeersValuesArriveIsTaken) {
    QSignalSpy found(&test, &CableTest::found);
    QSignalSpy finished(&test, &CableTest::finished);
    test.start();
    ASSERT_TRUE(runEventsUntil([&] { return finished.count() == 1; }, 5000));
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.at(0).at(0).toInt(), 1);
    EXPECT_EQ(state.PortBase, 0x278);
    EXPECT_TRUE(test.records()[1].found());
    EXPECT_EQ(test.records()[0].distinct(), 0);  // 0xFF reads: nothing attached
    // The other ports got the values 1 to 4 as well, each after a 0.
    const std::vector<int>& other = line.written[0x378];
    ASSERT_GE(other.size(), 5u);
    EXPECT_EQ(std::vector<int>(other.begin(), other.begin() + 5),
              (std::vector<int>{0, 1, 2, 3, 4}));
    // The peer's bit 4 was still low: this side runs the handshake, and says
    // so with its own bit 4.
    EXPECT_TRUE(state.HandshakeFirst);
    EXPECT_EQ(line.written[0x278].back(), 16);
}

TEST_F(CableTestTest, ThePeerThatFinishedFirstLeavesTheHandshakeToIt) {
    line.peerBitFour = true;
    QSignalSpy finished(&test, &CableTest::finished);
    state.HandshakeFirst = true;
    test.start();
    ASSERT_TRUE(runEventsUntil([&] { return finished.count() == 1; }, 5000));
    EXPECT_FALSE(state.HandshakeFirst);
    EXPECT_NE(line.written[0x278].back(), 16);
}

TEST_F(CableTestTest, APortWhereValueFourNeverArrivesIsNotTaken) {
    line.peerValues = {1, 2, 3, 9, 0};
    QSignalSpy found(&test, &CableTest::found);
    test.start();
    EXPECT_FALSE(runEventsUntil([&] { return found.count() > 0; }, 300));
    EXPECT_TRUE(test.running());
    EXPECT_EQ(test.records()[1].distinct(), 3);
    test.stop();
}

TEST_F(CableTestTest, AnOpenMenuKeepsTheTestOffThePort) {
    state.MenuOpen = true;
    test.start();
    const size_t before = line.written[0x378].size();
    runEventsUntil([] { return false; }, 100);
    EXPECT_EQ(line.written[0x378].size(), before);
    EXPECT_EQ(test.records()[1].distinct(), 0);
    test.stop();
}

}  // namespace
}  // namespace tandrel
