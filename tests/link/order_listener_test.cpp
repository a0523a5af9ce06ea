#include "app/link/order_listener.h"

#include <gtest/gtest.h>

#include "app/core/app_state.h"
#include "support/scripted_link.h"
#include "support/scripted_ui.h"

namespace tandrel {
namespace {

using test::ScriptedLink;
using test::ScriptedUi;

struct OrderListenerTest : ::testing::Test {
    OrderListenerTest() {
        state.link = &link;
        state.ui = &ui;
        link.statusRegister = 0x07;  // the peer's strobe is up: a block has begun
    }
    AppState state;
    ScriptedLink link;
    ScriptedUi ui;
    std::vector<std::pair<int, std::string>> dispatched;
    OrderListener listener{
        state, [this](int code, const std::string& text) { dispatched.emplace_back(code, text); }};
};

TEST_F(OrderListenerTest, GuardsKeepTheTickOffThePort) {
    bool AppState::*guards[] = {&AppState::LinkBusy, &AppState::LocalListMouseDown,
                                &AppState::RemoteListMouseDown, &AppState::TVDragScrollRunning,
                                &AppState::MenuOpen};
    for (auto guard : guards) {
        state.*guard = true;
        link.queueMessage(36, "C:\\");
        listener.tick();
        state.*guard = false;
    }
    EXPECT_EQ(link.registerReads, 0);
    EXPECT_EQ(link.receives, 0);
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(OrderListenerTest, AQuietLineEndsTheTickAfterOneRead) {
    link.statusRegister = 0x87;
    listener.tick();
    EXPECT_EQ(link.registerReads, 1);
    EXPECT_EQ(link.receives, 0);
    EXPECT_FALSE(state.LinkBusy);
    EXPECT_TRUE(listener.timerEnabled());
}

TEST_F(OrderListenerTest, AValidOrderReachesTheDispatcherWithTheHeadersCode) {
    link.incoming.push_back({36, "1*36*C:\\", 0});
    link.incoming.push_back({36, "1*38*C:\\Data", 0});
    listener.tick();
    listener.tick();
    ASSERT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(dispatched[0], std::make_pair(36, std::string("C:\\")));
    EXPECT_EQ(dispatched[1], std::make_pair(38, std::string("C:\\Data")));
    EXPECT_EQ(link.receiveWaits, (std::vector<int>{4, 4}));
    EXPECT_FALSE(state.LinkBusy);
}

TEST_F(OrderListenerTest, DamagedOrdersAreAnsweredWithCorruptFromCode32On) {
    link.incoming.push_back({36, "1*36*C:", 2});
    listener.tick();
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].code, 21);
    EXPECT_EQ(link.sent[0].text, "1*21*Corrupt");

    link.incoming.push_back({10, "1*10*Te", 2});
    listener.tick();
    EXPECT_EQ(link.sent.size(), 1u);
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(OrderListenerTest, OrdersThatAreIncompleteOrBreakTheirRuleAreDropped) {
    link.incoming.push_back({36, "1*36*C:\\a*b", 0});  // "*" in a folder path
    listener.tick();
    link.incoming.push_back({44, "1*44*c", 0});  // lower-case drive letter
    listener.tick();
    link.incoming.push_back({36, "no header", 0});
    listener.tick();
    link.incoming.push_back({82, "2*82*-1*C:\\a", 0});  // the second block never comes
    listener.tick();
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(link.sent.empty());

    link.incoming.push_back({82, "2*82*-1*C:\\a", 0});
    // Every block must pass the rule of the order's code on its own.
    link.incoming.push_back({82, "0*C:\\b", 0});
    listener.tick();
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].second, "-1*C:\\a0*C:\\b");
}

}  // namespace
}  // namespace tandrel
