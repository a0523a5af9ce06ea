// The cable test against a scripted peer on the port lines: which port it
// takes, when it takes none, how long it stays on a port where the peer
// shows, and which side runs the handshake. The test's phases run on a
// clock of the test's own, which moves a few milliseconds for every real
// millisecond of the event loop.

#include "app/connect/cable_test.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

#include "app/core/app_state.h"
#include "app/link/port_link.h"
#include "support/virtual_clock.h"

namespace tandrel {
namespace {

// The peer sits on one port and writes its values in turn, one per status
// read; every other port has nothing attached. `peerBitFour`, when set,
// says at each read whether the peer's data bit 4 is high.
class ScriptedLine : public PortLink {
  public:
    int32_t peerPort = 0x278;
    std::vector<int> peerValues{1, 2, 3, 4};
    std::function<bool()> peerBitFour = [] { return false; };
    std::map<int32_t, std::vector<int>> written;  // our writes per register

    int32_t inp32(int32_t port, int32_t) override {
        if (port != peerPort + 1) return 0xFF;
        ++reads[port];
        const bool high = peerBitFour();
        // Bit 4 high alone is an acknowledge or an announcement: no nibble.
        const int v = high ? 0 : peerValues[m_next++ % peerValues.size()];
        return 0x07 | ((v & 0x0F) << 3) | (high ? 0x00 : 0x80);
    }
    void out32(int32_t port, int32_t value, int32_t) override { written[port].push_back(value); }
    int16_t sendBlock32(int32_t, int32_t, const char*, int32_t, int32_t, int32_t) override {
        return 1;
    }
    void receiveBlock32(int32_t&, int32_t&, char*, int32_t, int32_t, int32_t,
                        int32_t& status) override {
        status = 1;
    }
    std::map<int32_t, int> reads;

  private:
    size_t m_next = 0;
};

struct CableTestTest : ::testing::Test {
    CableTestTest() {
        state.link = &line;
        state.PortList = {0x378, 0x278, 0x3BC};
        state.setClock(&clock);
    }
    // Runs the event loop until `done`, the clock moving `stepMs` for each
    // real millisecond; gives up after `virtualMs` of the test's clock.
    template <class Done>
    bool runUntil(Done done, int virtualMs, int stepMs = 5) {
        for (int ms = 0; !done() && ms < virtualMs; ms += stepMs) {
            QTest::qWait(1);
            clock.advance(std::chrono::milliseconds(stepMs));
        }
        return done();
    }
    int64_t now() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   const_cast<test::VirtualClock&>(clock).now().time_since_epoch())
            .count();
    }
    AppState state;
    ScriptedLine line;
    test::VirtualClock clock;
    CableTest test{state};
};

TEST_F(CableTestTest, ThePortWhereThePeersValuesArriveIsTaken) {
    QSignalSpy found(&test, &CableTest::found);
    QSignalSpy finished(&test, &CableTest::finished);
    test.start();
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 5000));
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
    // The peer's bit 4 stayed low: this side runs the handshake, and said
    // so with its own bit 4 for the whole second of the announcement.
    EXPECT_TRUE(state.HandshakeFirst);
    EXPECT_EQ(line.written[0x278].back(), 16);
}

TEST_F(CableTestTest, ThePeerThatFinishedFirstLeavesTheHandshakeToIt) {
    QSignalSpy found(&test, &CableTest::found);
    QSignalSpy finished(&test, &CableTest::finished);
    state.HandshakeFirst = true;
    test.start();
    ASSERT_TRUE(runUntil([&] { return found.count() == 1; }, 5000));
    line.peerBitFour = [] { return true; };  // the peer announces
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 2000));
    EXPECT_FALSE(state.HandshakeFirst);
    EXPECT_NE(line.written[0x278].back(), 16);
}

TEST_F(CableTestTest, APortWhereValueFourNeverArrivesIsNotTaken) {
    line.peerValues = {1, 2, 3, 9, 0};
    QSignalSpy found(&test, &CableTest::found);
    test.start();
    EXPECT_FALSE(runUntil([&] { return found.count() > 0; }, 300));
    EXPECT_TRUE(test.running());
    EXPECT_EQ(test.records()[1].distinct(), 3);
    test.stop();
}

TEST_F(CableTestTest, AnOpenMenuKeepsTheTestOffThePort) {
    state.MenuOpen = true;
    test.start();
    const size_t before = line.written[0x378].size();
    runUntil([] { return false; }, 100);
    EXPECT_EQ(line.written[0x378].size(), before);
    EXPECT_EQ(test.records()[1].distinct(), 0);
    test.stop();
}

// A peer whose test shows only now and then on our port (a single value of
// its, held while it tests its other ports) keeps this side on that port
// for more rounds, so that the two meet there; an empty port gets one.
TEST_F(CableTestTest, ThePortWhereThePeerShowsGetsMoreRounds) {
    line.peerValues = {4};
    test.start();
    runUntil([] { return false; }, CableTest::DwellMs / 2, 1);
    test.stop();
    // The empty port 378 got its values once; 278, where the peer's 4
    // shows, got round after round.
    EXPECT_EQ(line.written[0x378].size(), 5u);
    EXPECT_GT(line.written[0x278].size(), 10u);
    EXPECT_TRUE(line.written[0x3BC].empty());
}

// Both sides decided at once and both raised bit 4: each goes back to its
// settling values and decides again a little later; the peer that kept
// its announcement makes this side the waiting one.
TEST_F(CableTestTest, TwoAnnouncementsAtOnceAreDecidedAgain) {
    QSignalSpy found(&test, &CableTest::found);
    QSignalSpy finished(&test, &CableTest::finished);
    test.start();
    ASSERT_TRUE(runUntil([&] { return found.count() == 1; }, 5000));
    // The peer raises its bit 4 as soon as ours is up.
    line.peerBitFour = [this] {
        const std::vector<int>& ours = line.written[0x278];
        return !ours.empty() && ours.back() == 16;
    };
    ASSERT_TRUE(runUntil([&] { return line.written[0x278].back() == 16; }, 2000));
    // Seen within the collision window: our bit 4 goes down again.
    ASSERT_TRUE(runUntil([&] { return line.written[0x278].back() != 16; }, CableTest::CollisionMs));
    EXPECT_EQ(finished.count(), 0);
    line.peerBitFour = [] { return true; };
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 1000));
    EXPECT_FALSE(state.HandshakeFirst);
}

// The announcement ends as soon as the peer's listener acknowledges it
// (bit 4 alone, later than an announcement of its own could come), and
// after its second when nobody does.
TEST_F(CableTestTest, TheAnnouncementEndsAtThePeersAcknowledge) {
    QSignalSpy found(&test, &CableTest::found);
    QSignalSpy finished(&test, &CableTest::finished);
    test.start();
    ASSERT_TRUE(runUntil([&] { return found.count() == 1; }, 5000));
    ASSERT_TRUE(runUntil([&] { return line.written[0x278].back() == 16; }, 2000));
    const int64_t raised = now();
    line.peerBitFour = [this, raised] {
        return now() - raised >= int64_t{2} * CableTest::CollisionMs;
    };
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 2000));
    EXPECT_TRUE(state.HandshakeFirst);
    EXPECT_LT(now() - raised, CableTest::AnnounceMs / 2);
}

// A peer whose listener runs already answers our bit 4 at once, which the
// first time looks like an announcement of its own. After that one
// back-off its answer ends the announcement: this side asks, and the two
// do not go on backing off while the peer listens.
TEST_F(CableTestTest, APeerListeningAlreadyIsAskedAfterOneBackOff) {
    QSignalSpy found(&test, &CableTest::found);
    QSignalSpy finished(&test, &CableTest::finished);
    test.start();
    ASSERT_TRUE(runUntil([&] { return found.count() == 1; }, 5000));
    line.peerBitFour = [this] {
        const std::vector<int>& ours = line.written[0x278];
        return !ours.empty() && ours.back() == 16;
    };
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 2000));
    EXPECT_TRUE(state.HandshakeFirst);
    EXPECT_EQ(std::count(line.written[0x278].begin(), line.written[0x278].end(), 16), 2);
}

}  // namespace
}  // namespace tandrel
