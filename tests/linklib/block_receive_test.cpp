// The receive worker against a scripted sender.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "block_exchange.h"
#include "fake_line.h"

namespace tandrel::test {
namespace {

// Fills the receive area beforehand, so an untouched byte right behind the text shows that nothing
// was written past it. The texts sent here don't contain it.
constexpr char Canary = '\x5A';

struct Received {
    ReceiveResult result;
    std::string text;  // the whole area
    std::vector<uint8_t> acks;
    uint64_t ticks = 0;  // ticks that passed during the call
};

// Each call gets its own timeline, so `ticks` counts from zero. `receiveBlock` is given a bare
// pointer and no size, which is why the area always has the full `MaxBlockLength`.
Received receive(std::vector<uint8_t> nibbles, int32_t timeout = 18, uint64_t delayPolls = 0) {
    Timeline time;
    ScriptedSender sender(time, std::move(nibbles), delayPolls);
    TimelineClock clock{time};
    Received r;
    r.text.assign(MaxBlockLength, Canary);
    r.result = receiveBlock(sender, clock, r.text.data(), timeout);
    r.acks = sender.acks;
    r.ticks = time.ticks();
    return r;
}

TEST(ReceiveBlock, WorkedExample) {
    // Low nibbles go first. Code 36 is 0x24, sent as 4, 2; length 2 is 2, 0, 0, 0; "A" (0x41) is
    // 1, 4 and "B" (0x42) is 2, 4. The checksum 0x41 + 0x42 = 0x83 is 3, 8, 0, 0. The assertion
    // also proves `blockNibbles`, on which the other tests lean.
    const std::vector<uint8_t> line = {0x4, 0x2, 0x2, 0x0, 0x0, 0x0, 0x1,
                                       0x4, 0x2, 0x4, 0x3, 0x8, 0x0, 0x0};
    ASSERT_EQ(line, blockNibbles(36, "AB"));
    const Received r = receive(line);
    EXPECT_EQ(r.result.status, StatusOk);
    EXPECT_EQ(r.result.code, 36);
    EXPECT_EQ(r.result.length, 2);
    EXPECT_EQ(r.text.substr(0, 3), std::string("AB") + Canary);
    // The acknowledgements carry bit 4 alone, alternating from high.
    ASSERT_EQ(r.acks.size(), 14u);
    for (size_t i = 0; i < r.acks.size(); ++i) EXPECT_EQ(r.acks[i], i % 2 == 0 ? 0x10 : 0x00);
}

TEST(ReceiveBlock, LongestBlockOfFFWithItsWrappedChecksum) {
    const std::string text(52021, '\xFF');
    // The sum is 13265355, which leaves 27083 in 16 bits. Sender and receiver agree only if both
    // drop the higher bits.
    ASSERT_EQ(byteSum(text), (52021u * 0xFF) & 0xFFFF);
    const Received r = receive(blockNibbles(9, text));
    EXPECT_EQ(r.result.status, StatusOk);
    EXPECT_EQ(r.result.length, 52021);
    EXPECT_EQ(r.text, text);
}

// The length is checked before any text, so a bad one never overruns the area.
TEST(ReceiveBlock, BadLengthIsDamagedWithoutText) {
    for (const uint16_t length : {uint16_t{0}, uint16_t{52022}, uint16_t{0xFFFF}}) {
        SCOPED_TRACE(length);
        const Received r = receive(blockNibbles(5, length, "abc", byteSum("abc")));
        EXPECT_EQ(r.result.status, StatusDamaged);
        EXPECT_EQ(r.result.code, 5);
        EXPECT_EQ(r.result.length, length);
        // Two nibbles of code and four of length are acknowledged, then the call ends. Code and
        // length are still reported.
        EXPECT_EQ(r.acks.size(), 6u);
        EXPECT_EQ(r.text, std::string(MaxBlockLength, Canary));
    }
}

TEST(ReceiveBlock, ChecksumOffByOneIsDamagedWithEverythingWritten) {
    const std::string text = "hello";
    for (const int delta : {1, -1}) {
        SCOPED_TRACE(delta);
        // "hello" sums to 532, so 533 and 531 are sent. The checksum comes last, when the text is
        // already in the area; a caller must go by the status, not by the text.
        const auto checksum = static_cast<uint16_t>(byteSum(text) + delta);
        const Received r = receive(blockNibbles(200, 5, text, checksum));
        EXPECT_EQ(r.result.status, StatusDamaged);
        EXPECT_EQ(r.result.code, 200);
        EXPECT_EQ(r.result.length, 5);
        EXPECT_EQ(r.text.substr(0, 6), text + Canary);
    }
}

TEST(ReceiveBlock, NoSenderWithTimeoutFourGivesUpAfterFiveTicks) {
    const Received r = receive({}, 4);
    EXPECT_EQ(r.result.status, StatusTimeout);
    EXPECT_EQ(r.result.code, 0);
    EXPECT_EQ(r.result.length, 0);
    EXPECT_EQ(r.ticks, 5u);
    EXPECT_TRUE(r.acks.empty());
}

// A single wait ends after timeout + 1 tick changes (only the low 8 bits of
// the timeout count), or at 157 when the block budget comes first.
TEST(ReceiveBlock, WaitLimits) {
    struct Case {
        int32_t timeout;
        int32_t status;
        uint64_t ticks;
    };
    // 0x104 counts as 4 and so ends after 5 ticks. 155 still ends by its own limit at 156; from
    // 156 on, the limit would be 157 or later, and the budget ends the wait at 157.
    for (const Case c : {Case{0, StatusTimeout, 1}, Case{1, StatusTimeout, 2},
                         Case{0x104, StatusTimeout, 5}, Case{155, StatusTimeout, 156},
                         Case{156, StatusBudget, 157}, Case{255, StatusBudget, 157}}) {
        SCOPED_TRACE(c.timeout);
        const Received r = receive({}, c.timeout);
        EXPECT_EQ(r.result.status, c.status);
        EXPECT_EQ(r.ticks, c.ticks);
    }
}

TEST(ReceiveBlock, SenderStoppingMidBlockLeavesTheBytesSoFar) {
    std::vector<uint8_t> line = blockNibbles(3, "abcdef");
    line.resize(6 + 2 * 4 + 1);  // code, length, four bytes and half a fifth
    const Received r = receive(line, 2);
    EXPECT_EQ(r.result.status, StatusTimeout);
    EXPECT_EQ(r.result.code, 3);
    // The length is the announced 6, not the 4 bytes that arrived. The half byte is not stored, so
    // the fifth place keeps its filling.
    EXPECT_EQ(r.result.length, 6);
    EXPECT_EQ(r.text.substr(0, 5), std::string("abcd") + Canary);
}

TEST(ReceiveBlock, CodeThatNeverCompletedIsZero) {
    // The one nibble that came, 7, is not passed off as a code.
    const Received r = receive({0x7}, 2);
    EXPECT_EQ(r.result.status, StatusTimeout);
    EXPECT_EQ(r.result.code, 0);
}

TEST(ReceiveBlock, SlowSenderRunsOutOfTheBlockBudget) {
    // No single wait comes near the timeout of 18. 20 characters make 50 nibbles and about 51
    // ticks, within the budget; 100 make 210 nibbles and about 212 ticks, beyond it.
    const uint64_t slightlyOverATick = 101;
    EXPECT_EQ(receive(blockNibbles(1, std::string(20, 'q')), 18, slightlyOverATick).result.status,
              StatusOk);
    const Received slow = receive(blockNibbles(1, std::string(100, 'q')), 18, slightlyOverATick);
    EXPECT_EQ(slow.result.status, StatusBudget);
    EXPECT_LT(slow.acks.size(), 210u);
}

TEST(ReceiveBlock, BlocksInARowReuseTheSameHandshakeStart) {
    std::vector<uint8_t> line = blockNibbles(1, "one");
    const std::vector<uint8_t> second = blockNibbles(2, "second");
    line.insert(line.end(), second.begin(), second.end());
    Timeline time;
    // One sender serves both calls without a reset. A block has an even number of nibbles, 16 for
    // "one", so its last acknowledgement is low and the next block can start high again.
    ScriptedSender sender(time, line);
    TimelineClock clock{time};
    std::string area(MaxBlockLength, Canary);
    const ReceiveResult first = receiveBlock(sender, clock, area.data(), 18);
    EXPECT_EQ(first.status, StatusOk);
    EXPECT_EQ(area.substr(0, 3), "one");
    const ReceiveResult next = receiveBlock(sender, clock, area.data(), 18);
    EXPECT_EQ(next.status, StatusOk);
    EXPECT_EQ(next.code, 2);
    EXPECT_EQ(area.substr(0, 6), "second");
}

TEST(ReceiveList, WritesCodeLengthAndStatusAsThirtyTwoBits) {
    Timeline time;
    ScriptedSender sender(time, blockNibbles(36, "AB"));
    TimelineClock clock{time};
    // -7 has all its upper bits set, so a write of only 16 bits would show: 36 in the low half
    // alone would read as -65500.
    int32_t code = -7, length = -7, status = -7;
    std::string area(MaxBlockLength, Canary);
    const TdLinkArgs args{reinterpret_cast<intptr_t>(&code),
                          reinterpret_cast<intptr_t>(&length),
                          reinterpret_cast<intptr_t>(area.data()),
                          18,
                          0x378,
                          reinterpret_cast<intptr_t>(&status)};
    runReceiveList(sender, clock, args);
    EXPECT_EQ(code, 36);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace tandrel::test
