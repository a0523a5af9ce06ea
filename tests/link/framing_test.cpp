/*
 * Checks how SendFrame cuts a payload into blocks, the first behind a header of block count and
 * code, and how ReceiveBlock limits what comes in. Both work through a scripted link that records
 * the blocks sent and supplies the statuses and blocks a test has queued.
 */
#include "app/link/framing.h"

#include <gtest/gtest.h>

#include "app/core/app_state.h"
#include "support/scripted_link.h"

namespace tandrel {
namespace {

using test::ScriptedLink;

struct FramingTest : ::testing::Test {
    FramingTest() { state.link = &link; }
    AppState state;
    ScriptedLink link;
};

TEST_F(FramingTest, ShortPayloadIsOneBlockBehindItsHeader) {
    EXPECT_EQ(SendFrame(state, 36, "C:\\Data\\ab", SendWait, 0x378), 0);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].code, 36);
    EXPECT_EQ(link.sent[0].text, "1*36*C:\\Data\\ab");
}

TEST_F(FramingTest, BlockCountGrowsWhenTheHeaderNoLongerFits) {
    // The header 1*39* takes 5 characters, so 52016 more fill a block of 52021 exactly. One
    // further character needs a second block, which carries no header.
    const std::string fits(52016, 'x');
    SendFrame(state, 39, fits, SendWait, 0x378);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].text.size(), 52021u);
    EXPECT_EQ(link.sent[0].text.substr(0, 5), "1*39*");

    link.sent.clear();
    SendFrame(state, 39, fits + "y", SendWait, 0x378);
    ASSERT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.sent[0].text.substr(0, 5), "2*39*");
    EXPECT_EQ(link.sent[0].text.size(), 52021u);
    EXPECT_EQ(link.sent[1].text, "y");
    EXPECT_EQ(link.sent[1].code, 39);
}

TEST_F(FramingTest, SixteenModeSendsOnlyTheFirstBlockOfItsSmallerCapacity) {
    state.LinkMode = 16;
    SendFrame(state, 39, std::string(70000, 'x'), SendWait, 0x378);
    ASSERT_EQ(link.sent.size(), 1u);
    // 70005 characters at 32021 a block make three, and the header announces all three although
    // one is sent.
    EXPECT_EQ(link.sent[0].text.size(), 32021u);
    EXPECT_EQ(link.sent[0].text.substr(0, 5), "3*39*");
}

TEST_F(FramingTest, AFailedBlockEndsTheSend) {
    link.sendStatuses = {1};
    EXPECT_EQ(SendFrame(state, 39, std::string(60000, 'x'), SendWait, 0x378), 1);
    EXPECT_EQ(link.sent.size(), 1u);
}

TEST_F(FramingTest, ReceivedValuesAreCappedAndTheBufferIsBlankedFirst) {
    state.blockBuffer.assign("stale text", 10);
    // Code 300 becomes 255, status 7 becomes 3 and length 60000 becomes 52021.
    link.incoming.push_back({300, "ab", 7, 60000});
    const ReceivedBlock block = ReceiveBlock(state, ReplyWait, 0x378);
    EXPECT_EQ(block.code, 255);
    EXPECT_EQ(block.length, 52021);
    EXPECT_EQ(block.status, 3);
    EXPECT_EQ(block.text.substr(0, 4), "ab  ");
    EXPECT_EQ(link.receiveWaits.back(), ReplyWait);
}

}  // namespace
}  // namespace tandrel
