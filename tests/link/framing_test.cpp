/*
 * Checks how payloads are cut into blocks for the parallel line and how received blocks are taken
 * in. The fixture points an AppState at a scripted link, which records what SendFrame sends and
 * hands ReceiveBlock prepared blocks. Each test scripts statuses or incoming blocks first, makes
 * the call, then inspects the link's records or data register.
 */
#include "app/link/framing.h"

#include <gtest/gtest.h>

#include "app/core/app_state.h"
#include "support/scripted_link.h"

namespace tandrel {
namespace {

using test::ScriptedLink;

struct FramingTest : ::testing::Test {
    FramingTest() {
        state.link = &link;
        state.setClock(&link.ownClock);
    }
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
    // The header "1*39*" takes 5 characters, so 52016 + 5 fills a 52021-character block exactly.
    const std::string fits(52016, 'x');
    SendFrame(state, 39, fits, SendWait, 0x378);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].text.size(), 52021u);
    EXPECT_EQ(link.sent[0].text.substr(0, 5), "1*39*");

    link.sent.clear();
    // One more character makes 52022 with the header, so the count becomes 2 and the last
    // character travels alone, without a header of its own.
    SendFrame(state, 39, fits + "y", SendWait, 0x378);
    ASSERT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.sent[0].text.substr(0, 5), "2*39*");
    EXPECT_EQ(link.sent[0].text.size(), 52021u);
    EXPECT_EQ(link.sent[1].text, "y");
    EXPECT_EQ(link.sent[1].code, 39);
}

TEST_F(FramingTest, SixteenModeSendsOnlyTheFirstBlockOfItsSmallerCapacity) {
    state.LinkMode = 16;
    // 70000 + 5 characters over blocks of 32021 round up to 3. The header announces all three
    // although a single block goes out.
    SendFrame(state, 39, std::string(70000, 'x'), SendWait, 0x378);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].text.size(), 32021u);
    EXPECT_EQ(link.sent[0].text.substr(0, 5), "3*39*");
}

TEST_F(FramingTest, AFailedBlockEndsTheSend) {
    // The payload needs two blocks; status 1 on the first must come back to the caller and keep
    // the second from being sent.
    link.sendStatuses = {1};
    EXPECT_EQ(SendFrame(state, 39, std::string(60000, 'x'), SendWait, 0x378), 1);
    EXPECT_EQ(link.sent.size(), 1u);
}

TEST_F(FramingTest, ReceivedValuesAreCappedAndTheBufferIsBlankedFirst) {
    state.blockBuffer.assign("stale text", 10);
    // Code, status and length all lie above their caps here: 300 becomes 255, 7 becomes 3 and
    // 60000 becomes 52021.
    link.incoming.push_back({300, "ab", 7, 60000});
    const ReceivedBlock block = ReceiveBlock(state, ReplyWait, 0x378);
    EXPECT_EQ(block.code, 255);
    EXPECT_EQ(block.length, 52021);
    EXPECT_EQ(block.status, 3);
    // Blanks after "ab" show that nothing of "stale text" survives behind a shorter block.
    EXPECT_EQ(block.text.substr(0, 4), "ab  ");
    EXPECT_EQ(link.receiveWaits.back(), ReplyWait);
}

// Every block starts from the quiet line: a block that ran out may have
// left our bit 4 high (an acknowledge whose next nibble never came, a
// strobe nobody took), and the line is quieted at once. A block that went
// through, or one refused before it touched the port, leaves it alone.
TEST_F(FramingTest, ABlockThatRanOutLeavesTheLineQuiet) {
    struct Case {
        const char* what;
        int status;
        bool send;
        bool quieted;
    } cases[] = {
        {"a send nobody took", 1, true, true},
        {"a send past its budget", 3, true, true},
        {"a send that went through", 0, true, false},
        {"a send refused for its length", 2, true, false},
        {"a receive that ran out", 1, false, true},
        {"a receive past its budget", 3, false, true},
        {"a damaged receive", 2, false, false},
        {"a receive that went through", 0, false, false},
    };
    for (const Case& c : cases) {
        // A fresh link per case keeps scripted statuses and the data register from carrying over.
        test::ScriptedLink line;
        state.link = &line;
        line.dataRegister = 0x13;  // as the block worker left it
        if (c.send) {
            line.sendStatuses = {c.status};
            SendFrame(state, 36, "C:\\", SendWait, 0x278);
        } else {
            line.incoming.push_back({36, "1*36*C:\\", c.status});
            ReceiveBlock(state, OrderWait, 0x278);
        }
        // Statuses 1 and 3 must clear the register in both directions; 0 and 2 must leave 0x13
        // standing.
        EXPECT_EQ(line.dataRegister, c.quieted ? 0 : 0x13) << c.what;
    }
}

}  // namespace
}  // namespace tandrel
