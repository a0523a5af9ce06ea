// The send worker against a receiver that acknowledges every nibble.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_exchange.h"
#include "fake_line.h"

namespace tandrel::test {
namespace {

struct Sent {
    int32_t status;
    std::vector<uint8_t> writes;
};

Sent send(int32_t code, int32_t length, const std::string& text, uint64_t delayPolls = 0,
          int32_t timeout = 18) {
    Timeline time;
    EchoReceiver receiver(time, delayPolls);
    TimelineClock clock{time};
    const int32_t status = sendBlock(receiver, clock, code, length, text.data(), timeout);
    return {status, receiver.writes};
}

// The nibbles of the writes, bit 4 dropped.
uint32_t field(const std::vector<uint8_t>& writes, size_t first, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= (writes[first + i] & 0x0Fu) << (4 * i);
    return value;
}

TEST(SendBlock, WorkedExampleWritesFourteenValuesInOrder) {
    const Sent sent = send(36, 2, "AB");
    EXPECT_EQ(sent.status, StatusOk);
    const std::vector<uint8_t> expected = {0x14, 0x02, 0x12, 0x00, 0x10, 0x00, 0x11,
                                           0x04, 0x12, 0x04, 0x13, 0x08, 0x10, 0x00};
    EXPECT_EQ(sent.writes, expected);
}

TEST(SendBlock, LengthLimits) {
    struct Case {
        int32_t length;
        int32_t status;
        size_t writes;
    };
    const std::string text(52021, 'x');
    for (const Case c :
         {Case{0, StatusDamaged, 0}, Case{1, StatusOk, 12}, Case{52021, StatusOk, 2 * 52021 + 10},
          Case{52022, StatusDamaged, 0}, Case{65535, StatusDamaged, 0}, Case{-1, StatusDamaged, 0},
          // Only the low 16 bits of the length go on the wire.
          Case{0x10000, StatusDamaged, 0}, Case{0x10003, StatusOk, 16}}) {
        SCOPED_TRACE(c.length);
        const Sent sent = send(1, c.length, text);
        EXPECT_EQ(sent.status, c.status);
        EXPECT_EQ(sent.writes.size(), c.writes);
    }
}

TEST(SendBlock, ChecksumOfTheLongestBlockOfFFWraps) {
    const Sent sent = send(7, 52021, std::string(52021, '\xFF'));
    ASSERT_EQ(sent.status, StatusOk);
    ASSERT_EQ(sent.writes.size(), 2u * 52021 + 10);
    EXPECT_EQ(field(sent.writes, 2, 4), 52021u);
    EXPECT_EQ(field(sent.writes, sent.writes.size() - 4, 4), (52021u * 0xFF) & 0xFFFF);
}

TEST(SendBlock, OnlyTheLowEightBitsOfTheCodeAreSent) {
    const Sent sent = send(0x1FE, 1, "z");
    EXPECT_EQ(field(sent.writes, 0, 2), 0xFEu);
}

TEST(SendBlock, EveryBlockStartsWithBitFourHighAndEndsLow) {
    Timeline time;
    EchoReceiver receiver(time);
    TimelineClock clock{time};
    ASSERT_EQ(sendBlock(receiver, clock, 1, 3, "abc", 18), StatusOk);
    const size_t first = receiver.writes.size();
    ASSERT_EQ(sendBlock(receiver, clock, 2, 5, "defgh", 18), StatusOk);
    ASSERT_EQ(first, 16u);
    EXPECT_EQ(receiver.writes[0] & 0x10, 0x10);
    EXPECT_EQ(receiver.writes[first - 1] & 0x10, 0x00);
    EXPECT_EQ(receiver.writes[first] & 0x10, 0x10);
    EXPECT_EQ(receiver.writes.back() & 0x10, 0x00);
    // Bits 5 to 7 are never driven.
    for (const uint8_t w : receiver.writes) EXPECT_EQ(w & 0xE0, 0);
}

TEST(SendBlock, NoReceiverTimesOutAtTheFirstNibble) {
    Timeline time;
    QuietLine line(time);
    TimelineClock clock{time};
    EXPECT_EQ(sendBlock(line, clock, 1, 2, "AB", 3), StatusTimeout);
    EXPECT_EQ(line.writes, std::vector<uint8_t>{0x11});
    EXPECT_EQ(time.ticks(), 4u);
}

// Each acknowledgement takes a little over one tick, so no wait exceeds the
// timeout; the budget of 156 ticks over the whole block still holds.
TEST(SendBlock, SlowPeerRunsOutOfTheBlockBudget) {
    const uint64_t slightlyOverATick = 101;
    EXPECT_EQ(send(1, 20, std::string(20, 'a'), slightlyOverATick).status, StatusOk);  // 50 nibbles
    const Sent slow = send(1, 100, std::string(100, 'a'), slightlyOverATick);  // 210 nibbles
    EXPECT_EQ(slow.status, StatusBudget);
    EXPECT_LT(slow.writes.size(), 210u);
}

// A receiver that answers the last nibble by starting its own block at once:
// the acknowledge's level change is never seen, only the new nibble.
struct HastyReplier {
    explicit HastyReplier(Timeline& t, size_t lastWrite, uint8_t replyLine)
        : echo(t), last(lastWrite), reply(replyLine) {}
    uint8_t status() {
        const uint8_t s = echo.status();
        return echo.writes.size() >= last ? cable::statusFromPeerData(reply) : s;
    }
    void data(uint8_t value) { echo.data(value); }
    EchoReceiver echo;
    size_t last;
    uint8_t reply;
};

TEST(SendBlock, PeerThatRepliesAtOnceStillCountsAsAnAcknowledge) {
    Timeline time;
    TimelineClock clock{time};
    HastyReplier replier(time, 14, 0x10 | 0x06);  // its code's first nibble, strobe high
    EXPECT_EQ(sendBlock(replier, clock, 36, 2, "AB", 2), StatusOk);
    // Nibble lines that stay zero are no answer: the wait runs out.
    HastyReplier silent(time, 14, 0x10);
    EXPECT_EQ(sendBlock(silent, clock, 36, 2, "AB", 2), StatusTimeout);
}

TEST(SendList, WritesTheStatusAsSixteenBits) {
    Timeline time;
    EchoReceiver receiver(time);
    TimelineClock clock{time};
    const std::string text = "AB";
    int16_t results[2] = {0x5555, 0x5555};
    const TdLinkArgs args{36, 0,     reinterpret_cast<intptr_t>(text.data()),
                          18, 0x378, reinterpret_cast<intptr_t>(&results[0])};
    runSendList(receiver, clock, args);
    EXPECT_EQ(results[0], StatusDamaged);  // length 0
    EXPECT_EQ(results[1], 0x5555);
}

}  // namespace
}  // namespace tandrel::test
