#include "app/link/order_listener.h"

#include <chrono>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "app/core/app_state.h"
#include "app/link/request_reply.h"
#include "support/scripted_link.h"
#include "support/scripted_prompts.h"
#include "support/view_recorder.h"

namespace tandrel {
namespace {

using test::ScriptedLink;
using test::ScriptedPrompts;

struct OrderListenerTest : ::testing::Test {
    OrderListenerTest() {
        state.link = &link;
        state.setClock(&link.ownClock);
        state.setPrompts(&ui);
        link.statusRegister = 0x07;  // the peer's strobe is up: a block has begun
        listener.setTimerEnabled(true);
    }
    AppState state;
    ScriptedLink link;
    ScriptedPrompts ui;
    std::vector<std::pair<int, std::string>> dispatched;
    // What serving an order does besides being recorded.
    std::function<void(int, const std::string&)> dispatch;
    OrderListener listener{state, [this](int code, const std::string& text) {
                               dispatched.emplace_back(code, text);
                               if (dispatch) dispatch(code, text);
                           }};
};

TEST_F(OrderListenerTest, GuardsKeepTheTickOffThePort) {
    bool AppState::*guards[] = {&AppState::LinkBusy,
                                &AppState::LocalListMouseDown,
                                &AppState::RemoteListMouseDown,
                                &AppState::TVDragScrollRunning,
                                &AppState::MenuOpen,
                                &AppState::cableTestRunning};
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

// An order served while this side's own work waits between exchanges: a
// Stop of that work does not cut the answer short, and a Stop pressed while
// the answer is sent ends the answer only.
TEST_F(OrderListenerTest, AnOrderServedMeanwhileHasAStopOfItsOwn) {
    const StopScope work(state.work);
    state.work.requestStop();
    link.sendStatuses.assign(5, 1);
    link.incoming.push_back({36, "1*36*C:", 2});
    listener.tick();
    ASSERT_EQ(link.sent.size(), 6u) << "tried past the slow panel";
    EXPECT_EQ(link.sent.back().text, "1*21*Corrupt");
    EXPECT_TRUE(work.StopRequested());

    const StopScope next(state.work);
    link.sent.clear();
    link.sendStatuses.assign(200, 1);
    ui.onProcessEvents = [this] { state.work.requestStop(); };
    link.incoming.push_back({36, "1*36*C:", 2});
    listener.tick();
    EXPECT_EQ(link.sent.size(), 4u) << "stopped at the slow panel";
    EXPECT_FALSE(next.StopRequested());
    EXPECT_FALSE(state.work.StopRequested());
}

// What the listener sends (a Corrupt for a damaged order, the dispatcher's
// reply) that nobody takes: a copy nobody attends gives it up within
// seconds and serves the next order; a person's copy tries as long as its
// user lets it (the slow panel, then the time-out box after 120 tries).
TEST_F(OrderListenerTest, AnAnswerNobodyTakesHoldsAnUnattendedCopyOnlySeconds) {
    struct Case {
        const char* name;
        bool attended;
        bool damaged;  // a damaged order (Corrupt), else a valid one (its reply)
        int maxTries;
    } cases[] = {
        {"unattended, Corrupt", false, true, 5},
        {"unattended, reply", false, false, 5},
        {"attended, Corrupt", true, true, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.present = c.attended;
        link.sent.clear();
        link.sendStatuses.assign(200, 1);
        dispatch = [this](int, const std::string&) { PostMessageToPeer(state, 37, "C 0*0|"); };
        link.incoming.push_back({36, c.damaged ? "1*36*C:" : "1*36*C:\\", c.damaged ? 2 : 0});
        const auto before = link.ownClock.now();
        listener.tick();
        const int tries = static_cast<int>(link.sent.size());
        EXPECT_LE(tries, c.maxTries);
        EXPECT_GE(tries, c.attended ? c.maxTries : 2) << "it gave up at once";
        if (!c.attended) {
            EXPECT_LT(link.ownClock.now() - before, std::chrono::seconds(10));
        }
        EXPECT_FALSE(state.LinkBusy);
        EXPECT_EQ(state.NoAnswerSeconds, 0) << "the bound ends with the tick";

        // Back at the listener, the next order is served.
        link.sendStatuses.clear();
        dispatch = nullptr;
        const size_t served = dispatched.size();
        link.queueMessage(38, "C:\\Data");
        listener.tick();
        EXPECT_EQ(dispatched.size(), served + 1);
        link.incoming.clear();
    }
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

TEST_F(OrderListenerTest, AnOrderAnnouncingMoreThanTheCeilingIsAnsweredAsDamaged) {
    link.incoming.push_back({82, "9000000*82*-1*C:\\a", 0});
    listener.tick();
    EXPECT_TRUE(dispatched.empty());
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].text, "1*21*Corrupt");
    EXPECT_EQ(link.receives, 1);  // nothing more is gathered
}

TEST_F(OrderListenerTest, ATickWhileSwitchedOffDoesNothing) {
    listener.setTimerEnabled(false);
    link.queueMessage(36, "C:\\");
    listener.tick();
    EXPECT_EQ(link.registerReads + link.receives, 0);
    EXPECT_FALSE(listener.timerEnabled());
}

// Runs the event loop until `done` or five seconds have passed.
template <class Done>
bool runEventsUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// After an order the listener's next tick is due at once. A request of this
// side that starts right then (a click that was waiting while the order was
// served) lets events run while it waits for the peer; here its first sends
// fail, so the slow panel comes up. The due tick must not read the line in
// the middle of the request.
TEST_F(OrderListenerTest, ARequestRightAfterAnOrderIsNeverInterleavedWithAReceive) {
    ui.onProcessEvents = [] { QCoreApplication::processEvents(); };
    std::vector<std::string> line;  // what the line sees during the request, in order
    RemoteReply reply;
    bool requested = false;
    auto request = [&] {
        link.onReceive = [&](int wait) { line.push_back("receive " + std::to_string(wait)); };
        link.sendStatuses = {1, 1, 1, 1};
        link.onSent = [&](const test::Block& b) {
            line.push_back("send " + std::to_string(b.code));
            if (b.status == 0 && b.code == 38) link.queueMessage(39, "C 0*0|");
        };
        reply = RemoteRequest(state, 38, "C:\\Data");
        link.onReceive = nullptr;
        link.onSent = nullptr;
        requested = true;
    };
    dispatch = [&](int, const std::string&) { QTimer::singleShot(0, request); };
    link.queueMessage(36, "C:\\");
    ASSERT_TRUE(runEventsUntil([&] { return requested; }));

    EXPECT_EQ(reply.outcome.status, ReplyStatus::Ok);
    EXPECT_EQ(line.front(), "send 38");
    for (const std::string& step : line)
        EXPECT_NE(step, "receive 4") << "the listener read the line";
    EXPECT_FALSE(state.LinkBusy);
    EXPECT_TRUE(listener.timerEnabled());

    // Afterwards the listener goes on serving.
    dispatch = nullptr;
    link.queueMessage(36, "C:\\Data");
    EXPECT_TRUE(runEventsUntil([&] { return dispatched.size() == 2; }));
}

// A closing copy leaves 24 and then 0 on its data lines, which a receive
// takes for a code of 8 and then runs out on: the peer has ended, and this
// side looks for it again. A block that ran out after another code, or
// before any code, is no such sign.
TEST_F(OrderListenerTest, APeerThatClosesIsLookedForAgain) {
    struct Case {
        int code;
        int status;
        int searches;
    } cases[] = {{8, 1, 1}, {8, 0, 0}, {10, 1, 0}, {0, 1, 0}, {8, 2, 0}};
    test::ViewRecorder recorder{state.views};
    for (const Case& c : cases) {
        const int before = recorder.searchRequests;
        link.incoming.push_back({c.code, "", c.status, 0});
        listener.tick();
        EXPECT_EQ(recorder.searchRequests - before, c.searches) << c.code << " " << c.status;
    }
    EXPECT_TRUE(dispatched.empty());
}

}  // namespace
}  // namespace tandrel
