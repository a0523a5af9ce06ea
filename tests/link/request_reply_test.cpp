#include "app/link/request_reply.h"

#include <optional>

#include <gtest/gtest.h>
#include <QCoreApplication>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "support/scripted_link.h"
#include "support/scripted_prompts.h"
#include "support/view_recorder.h"

namespace tandrel {
namespace {

using test::Block;
using test::ScriptedLink;
using test::ScriptedPrompts;

struct RequestReplyTest : ::testing::Test {
    RequestReplyTest() {
        state.link = &link;
        state.setClock(&link.ownClock);
        state.setPrompts(&ui);
        state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
    }
    // The peer answers every order block with `reply` (a whole message).
    void answerWith(int code, const std::string& payload) {
        link.onSent = [this, code, payload](const Block& b) {
            if (b.status == 0) link.queueMessage(code, payload);
        };
    }
    int ordersSent(int code) const {
        int n = 0;
        for (const Block& b : link.sent) n += b.code == code;
        return n;
    }
    bool sawBox(const QString& text) const {
        for (const auto& b : ui.boxes)
            if (b.text.contains(text)) return true;
        return false;
    }
    AppState state;
    ScriptedLink link;
    ScriptedPrompts ui;
    test::ViewRecorder views{state.views};
};

TEST_F(RequestReplyTest, SuccessHandsBackTheBodyWithoutItsPrefix) {
    answerWith(39, "C 0*1|a.txt*3*10*20|");
    // The reply's code is the order's plus one, 39 for 38. Of "C 0*1|a.txt*3*10*20|" the drive,
    // the error number 0 and the first "*" are cut off, and the rest is returned untouched.
    const RemoteReply reply = RemoteRequest(state, 38, "C:\\Data");
    EXPECT_EQ(reply.outcome.status, ReplyStatus::Ok);
    EXPECT_EQ(reply.text, "1|a.txt*3*10*20|");
    EXPECT_EQ(link.sent.at(0).text, "1*38*C:\\Data");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RequestReplyTest, ASilentPeerGetsTheSlowPanelThenTheSendTimeOut) {
    link.sendStatuses.assign(200, 1);
    int sendsBeforePanel = -1;
    ui.onProcessEvents = [&] {
        if (sendsBeforePanel < 0) sendsBeforePanel = static_cast<int>(link.sent.size());
    };
    PostMessageToPeer(state, 36, "C:\\");
    EXPECT_EQ(sendsBeforePanel, 4);
    EXPECT_EQ(link.sent.size(), 120u);
    EXPECT_EQ(ui.slowPanelShown, 1);
    EXPECT_FALSE(ui.slowPanel);
    EXPECT_TRUE(state.work.StopRequested());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Timed Out");
    EXPECT_TRUE(ui.boxes[0].text.startsWith("This process has timed out.     Code: Send 36\n\n"));
}

// How many failed receives of the reply come before the slow panel, by the
// code awaited and the drive the order was about.
TEST_F(RequestReplyTest, TriesBeforeTheSlowPanelDependOnCodeAndFloppyDrive) {
    struct Case {
        int code;
        std::string payload;
        int tries;
    } cases[] = {
        {54, "C:\\a.txt", 4}, {54, "A:\\a.txt", 20}, {56, "B:\\Games", 20}, {36, "A:\\", 30},
        {38, "C:\\", 30},     {40, "A:\\x", 30},     {32, " 32", 30},       {84, "C:\\a*C:\\b", 4},
    };
    for (const Case& c : cases) {
        ScriptedLink silent;
        ScriptedPrompts panel;
        state.link = &silent;
        state.setPrompts(&panel);
        int failures = -1;
        panel.onProcessEvents = [&] {
            if (failures < 0) failures = silent.receives - 1;  // less the panel's own drain
            state.work.requestStop();
        };
        RemoteRequest(state, c.code, c.payload);
        EXPECT_EQ(failures, c.tries + 1) << c.code << " " << c.payload;
        EXPECT_EQ(panel.slowPanelShown, 1);
    }
}

TEST_F(RequestReplyTest, ASilentReplyTimesOutAfter121FailuresWithTheRestartNote) {
    RemoteRequest(state, 36, "C:\\Data");
    EXPECT_TRUE(state.work.StopRequested());
    // 121 failed receives and the slow panel's one draining receive.
    EXPECT_EQ(link.receives, 122);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(ui.boxes[0].text.contains("Code: response 37"));
    EXPECT_EQ(ui.boxes[1].text, "Note - You may need to restart Tandrel 5 on the Remote PC");
    EXPECT_FALSE(ui.slowPanel);
}

TEST_F(RequestReplyTest, StopEndsTheWaitWithTheRestartNoteExceptForTheHandshake) {
    for (int code : {36, 32}) {
        ScriptedPrompts stopper;
        state.setPrompts(&stopper);
        stopper.onProcessEvents = [&] { state.work.requestStop(); };
        RemoteRequest(state, code, code == 32 ? " 32" : "C:\\");
        EXPECT_TRUE(state.work.StopRequested());
        const bool note = !stopper.boxes.empty() &&
                          stopper.boxes.back().text.startsWith("Note - You may need to restart");
        EXPECT_EQ(note, code != 32) << code;
    }
}

// A Stop pressed in the slow panel of one request: that request ends
// Stopped, the work around it (if any) is stopped too, and the next request
// runs to its reply.
TEST_F(RequestReplyTest, AStopEndsTheRequestItWasPressedForAndTheWorkAroundIt) {
    for (const bool inWork : {false, true}) {
        SCOPED_TRACE(inWork ? "inside other work" : "on its own");
        ScriptedLink silent;
        ScriptedPrompts panel;
        state.link = &silent;
        state.setPrompts(&panel);
        std::optional<StopScope> work;
        if (inWork) work.emplace(state.work);
        panel.onProcessEvents = [&] { state.work.requestStop(); };
        EXPECT_EQ(RemoteRequest(state, 54, "C:\\a.txt").outcome.status, ReplyStatus::Stopped);
        EXPECT_TRUE(!work || work->StopRequested());

        panel.onProcessEvents = nullptr;
        state.link = &link;
        answerWith(55, "C 0*No* * *0*0");
        EXPECT_EQ(RemoteRequest(state, 54, "C:\\a.txt").outcome.status, ReplyStatus::Ok);
        EXPECT_EQ(state.work.StopRequested(), inWork) << "the work stays stopped, and only it";
        state.setPrompts(&ui);
    }
}

// A Stop that came before an exchange, pressed while nothing ran or for
// the work around it (a stopped session telling the peer to close its
// file): the exchange still tries past the slow panel and goes out.
TEST_F(RequestReplyTest, AnEarlierStopDoesNotCutTheNextExchangeShort) {
    for (const bool inWork : {false, true}) {
        SCOPED_TRACE(inWork ? "the work around it was stopped" : "pressed while nothing ran");
        link.sent.clear();
        link.onSent = nullptr;
        std::optional<StopScope> work;
        if (inWork) work.emplace(state.work);
        state.work.requestStop();
        link.sendStatuses.assign(6, 1);
        EXPECT_EQ(PostMessageToPeer(state, 6, "Close File"), StopCause::None);
        EXPECT_EQ(link.sent.size(), 7u);
        EXPECT_TRUE(!work || work->StopRequested());

        link.sendStatuses.assign(6, 1);
        answerWith(55, "C 0*No* * *0*0");
        if (!work) state.work.requestStop();
        EXPECT_EQ(RemoteRequest(state, 54, "C:\\a.txt").outcome.status, ReplyStatus::Ok);
    }
    EXPECT_EQ(ui.slowPanelShown, 4);
}

TEST_F(RequestReplyTest, ContinueStartsTheCountAgain) {
    int panels = 0;
    ui.onProcessEvents = [&] {
        ++panels;
        if (panels == 1) {
            state.ContinueRequested = true;
        } else {
            state.work.requestStop();
        }
    };
    RemoteRequest(state, 54, "C:\\a.txt");
    // 5 failures, Continue, 5 more failures (plus two draining receives).
    EXPECT_EQ(link.receives, 12);
    EXPECT_EQ(ui.slowPanelShown, 2);
    EXPECT_FALSE(state.ContinueRequested);
}

// The peer's error prefix, the user's answer, and the status handed back.
TEST_F(RequestReplyTest, PeerErrorsAreShownAndAnswered) {
    // `answers` holds the scripted replies to the boxes, in order. The same error number can end
    // differently by order: 183 is shown for 58 but handed back without a box for 74. The same
    // answer can too: Cancel gives Failed after error 5 but Skip after 32. In "C 21*0" the number
    // ends at the "*", giving 21. One send per case shows that none of them is retried.
    struct Case {
        int code;
        const char* order;
        std::string reply;
        std::vector<MsgAnswer> answers;
        ReplyStatus status;
        int error;
        int boxes;
        int sends;
    } cases[] = {
        {54, "C:\\x.txt", "C 5", {MsgAnswer::Cancel}, ReplyStatus::Failed, 5, 1, 1},
        {54, "C:\\x.txt", "C 32", {MsgAnswer::Cancel}, ReplyStatus::Skip, 32, 1, 1},
        {84, "D:\\a*D:\\b", "D 123", {}, ReplyStatus::Cancel, 123, 1, 1},
        {74, "C:\\x*-1", "C 183", {}, ReplyStatus::Unreported, 183, 0, 1},
        {58, "C:\\x* 0*32*0*0*0*0*0*0", "C 183", {}, ReplyStatus::Cancel, 183, 1, 1},
        {44, "C", "C 21*0", {}, ReplyStatus::Unreported, 21, 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedLink peer;
        ScriptedPrompts person;
        state.link = &peer;
        state.setPrompts(&person);
        person.answers.assign(c.answers.begin(), c.answers.end());
        const int replyCode = c.code + 1;
        const std::string reply = c.reply;
        peer.onSent = [&peer, replyCode, reply](const Block&) {
            peer.queueMessage(replyCode, reply);
        };
        const RemoteReply r = RemoteRequest(state, c.code, c.order);
        EXPECT_EQ(r.outcome.status, c.status) << c.code << " " << c.reply;
        EXPECT_EQ(r.outcome.error, c.error) << c.code << " " << c.reply;
        EXPECT_EQ(static_cast<int>(person.boxes.size()), c.boxes) << c.reply;
        EXPECT_EQ(static_cast<int>(peer.sent.size()), c.sends) << c.reply;
    }
}

TEST_F(RequestReplyTest, RetryAfterAnErrorSendsTheOrderAgain) {
    int replies = 0;
    // The first send is answered with error 5, and every later one with success, so exactly one
    // Retry is needed.
    link.onSent = [&](const Block&) {
        link.queueMessage(55, replies++ == 0 ? "C 5" : "C 0*No* * *0*0");
    };
    ui.answers = {MsgAnswer::Retry};
    const RemoteReply r = RemoteRequest(state, 54, "C:\\a.txt");
    EXPECT_EQ(r.outcome.status, ReplyStatus::Ok);
    EXPECT_EQ(r.text, "No* * *0*0");
    EXPECT_EQ(link.sent.size(), 2u);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Error On Drive C (Remote PC)");
    EXPECT_EQ(ui.boxes[0].text, ErrorText(state, 5));
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::RetryCancel);
}

TEST_F(RequestReplyTest, DriveNotReadyMarksTheRemoteDriveNode) {
    // The bare number 21 after the drive letter, with no "*" behind it, is enough to be read as an
    // error. Besides any box, it changes the text of drive A's node.
    answerWith(37, "A 21");
    RemoteRequest(state, 36, "A:\\");
    ASSERT_FALSE(views.remoteDriveTexts.empty());
    EXPECT_EQ(views.remoteDriveTexts.back(), std::make_pair('A', QStringLiteral("(A) Not Ready")));
}

TEST_F(RequestReplyTest, ADamagedReplyIsAskedForAgain) {
    int orders = 0;
    // Two kinds of damage are covered: a reply that arrives broken, then the peer's own report,
    // code 21, that the order arrived broken. Both lead to the same resend, and the third order
    // succeeds.
    link.onSent = [&](const Block&) {
        ++orders;
        if (orders == 1) {
            link.incoming.push_back({39, "garbage", 2});
        } else if (orders == 2) {
            link.queueMessage(21, "Corrupt");
        } else {
            link.queueMessage(39, "C 0*0|");
        }
    };
    const RemoteReply r = RemoteRequest(state, 38, "C:\\");
    EXPECT_EQ(r.text, "0|");
    EXPECT_EQ(orders, 3);
    EXPECT_TRUE(views.sawStatus("Corrupt packet - Resending"));
    // One draining receive with wait 9 after each damaged reply.
    int drains = 0;
    for (int w : link.receiveWaits) drains += w == 9;
    EXPECT_EQ(drains, 2);
    // Two damaged rounds are too few to bring up the panel.
    EXPECT_EQ(ui.slowPanelShown, 0);
}

TEST_F(RequestReplyTest, AReplyWithADamagedMiddleBlockIsNotAssembled) {
    int orders = 0;
    link.onSent = [&](const Block&) {
        if (++orders == 1) {
            // Only the first block carries the count and code; the others are bare text. Block "c"
            // arrives intact after the damaged one and must be used up before the resend's reply
            // is read, or it would be mixed into that reply.
            link.incoming.push_back({39, "3*39*C 0*3|a*1*2*3|", 0});
            link.incoming.push_back({39, "b*1*2*3|", 2});
            link.incoming.push_back({39, "c*1*2*3|", 0});
        } else {
            link.incoming.push_back({39, "2*39*C 0*2|a*1*2*3|", 0});
            link.incoming.push_back({39, "b*1*2*3|", 0});
        }
    };
    const RemoteReply r = RemoteRequest(state, 38, "C:\\");
    EXPECT_EQ(orders, 2);
    EXPECT_EQ(r.text, "2|a*1*2*3|b*1*2*3|");
}

TEST_F(RequestReplyTest, APeerThatKeepsDamagingOffersStop) {
    link.onSent = [&](const Block&) { link.incoming.push_back({39, "x", 2}); };
    ui.onProcessEvents = [&] { state.work.requestStop(); };
    RemoteRequest(state, 38, "C:\\");
    EXPECT_EQ(ordersSent(38), DamagedResendsBeforeStop);
    EXPECT_EQ(ui.slowPanelShown, 1);
    EXPECT_TRUE(state.work.StopRequested());
}

// An order the peer's rule would drop unanswered would leave this side
// waiting minutes for nothing: it is refused before anything is sent.
TEST_F(RequestReplyTest, AnOrderThePeerWouldDropIsRefusedAtOnce) {
    // Besides stray "*" characters and a lower-case drive, this covers 74 without its second
    // field, compare "C:\x*-1" above, and 99, whose path alone would be fine for 36.
    struct Case {
        int code;
        const char* payload;
    } cases[] = {{38, "C:\\*"}, {36, "C:\\a*b"}, {44, "c"}, {74, "C:\\New"}, {99, "C:\\"}};
    for (const Case& c : cases) {
        const RemoteReply r = RemoteRequest(state, c.code, c.payload);
        EXPECT_EQ(r.outcome.status, ReplyStatus::Refused) << c.code << " " << c.payload;
        EXPECT_EQ(r.outcome.error, 123);
    }
    EXPECT_TRUE(link.sent.empty());
    // Not even a draining receive is made, so a refusal doesn't touch the line.
    EXPECT_EQ(link.receives, 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RequestReplyTest, TheLinkIsBusyForTheWholeRequestAndAsBeforeAfterIt) {
    link.sendStatuses = {1, 1, 1, 1};  // the slow panel lets events run
    answerWith(39, "C 0*0|");
    std::vector<bool> busy;
    ui.onProcessEvents = [&] { busy.push_back(state.LinkBusy); };
    RemoteRequest(state, 38, "C:\\");
    // An empty list would equal the empty list built on the next line, so at least one sample is
    // required first.
    ASSERT_FALSE(busy.empty());
    EXPECT_EQ(busy, std::vector<bool>(busy.size(), true));
    EXPECT_FALSE(state.LinkBusy);

    // The request must put back the value it found instead of clearing the flag, or the outer
    // handler would lose its hold on the link halfway.
    state.LinkBusy = true;  // an outer handler holds it
    RemoteRequest(state, 38, "C:\\");
    EXPECT_TRUE(state.LinkBusy);
}

// Nobody attends a copy without windows: after many damaged replies in a row
// it gives up, where a person would be offered Stop after a few.
TEST_F(RequestReplyTest, AnUnattendedCopyGivesUpOnACableThatDamagesEverything) {
    ui.present = false;
    link.onSent = [&](const Block&) { link.incoming.push_back({39, "x", 2}); };
    const RemoteReply r = RemoteRequest(state, 38, "C:\\");
    EXPECT_EQ(ordersSent(38), UnattendedDamagedLimit);
    EXPECT_EQ(r.outcome.status, ReplyStatus::Stopped);
    EXPECT_EQ(r.outcome.stop, StopCause::Damaged);
    EXPECT_TRUE(state.work.StopRequested());
}

// A block count beyond the ceiling is damage, not a reason to gather
// gigabytes: the order is sent again.
TEST_F(RequestReplyTest, AReplyAnnouncingMoreThanTheCeilingIsTakenAsDamaged) {
    int orders = 0;
    link.onSent = [&](const Block&) {
        if (++orders == 1) {
            // The header claims 2000000 blocks but one is queued. The count alone condemns the
            // reply, although the block itself arrived with status 0.
            link.incoming.push_back({39, "2000000*39*C 0*3|a*1*2*3|", 0});
        } else {
            link.queueMessage(39, "C 0*0|");
        }
    };
    const RemoteReply r = RemoteRequest(state, 38, "C:\\");
    EXPECT_EQ(orders, 2);
    EXPECT_EQ(r.text, "0|");
    EXPECT_TRUE(views.sawStatus("Corrupt packet - Resending"));
}

// The status register as a peer's data lines make it read: its nibble on
// bits 3 to 6, its bit 4 inverted on bit 7.
int statusFrom(int peerData) {
    return 0x07 | ((peerData & 0x0F) << 3) | ((peerData & 0x10) ? 0x00 : 0x80);
}

// What a peer's lines show while it is silent, and whether that is a peer
// back in its connection search.
struct LineCase {
    const char* what;
    std::vector<int> peerData;  // the lines, a read each, in turn
    bool searching;
};
const LineCase lineCases[] = {
    {"the cable test", {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4}, true},
    {"a test seen in part", {2, 3, 3, 4, 4, 4, 4, 4}, true},
    {"the quiet line", {0}, false},
    {"a held nibble", {3}, false},
    {"a dead peer's latch", {0x0C}, false},
    {"the settling second", {1, 2, 3, 4, 5, 6, 7, 8}, false},
    {"a test between notices", {0x1A, 1, 2, 0x19, 3, 4, 4, 0x1A}, true},
    {"a peer that starts to send", {0x13}, false},
};

std::vector<int> statusesFrom(const std::vector<int>& peerData) {
    std::vector<int> statuses;
    statuses.reserve(peerData.size());
    for (const int data : peerData) statuses.push_back(statusFrom(data));
    return statuses;
}

// A peer that went back to its search will not take the order: the send
// stops at the first failed try, without the time-out box, and this side
// is asked to search too once the exchange has ended. Anything else on the
// line keeps the tries going.
TEST_F(RequestReplyTest, ASendStopsWhenThePeerSearchesAgainAndOnlyThen) {
    for (const LineCase& c : lineCases) {
        ScriptedLink peer;
        ScriptedPrompts person;
        const int requests = views.searchRequests;
        state.link = &peer;
        state.setPrompts(&person);
        peer.sendStatuses.assign(200, 1);
        peer.statusSequence = statusesFrom(c.peerData);
        const StopCause cause = PostMessageToPeer(state, 36, "C:\\");
        EXPECT_TRUE(state.work.StopRequested()) << c.what;
        EXPECT_EQ(cause == StopCause::PeerSearching, c.searching) << c.what;
        EXPECT_EQ(peer.sent.size(), c.searching ? 1u : 120u) << c.what;
        EXPECT_EQ(person.boxes.empty(), c.searching) << c.what;
        EXPECT_EQ(views.searchRequests, requests) << c.what;
        QCoreApplication::processEvents();
        EXPECT_EQ(views.searchRequests - requests, c.searching ? 1 : 0) << c.what;
    }
}

// The same while a reply is awaited: the wait ends without the restart
// note, and a search that is already running is not started again.
TEST_F(RequestReplyTest, AReplyWaitEndsWhenThePeerSearchesAgain) {
    link.statusSequence = statusesFrom(lineCases[0].peerData);
    const RemoteReply r = RemoteRequest(state, 38, "C:\\");
    EXPECT_EQ(r.outcome.status, ReplyStatus::Stopped);
    EXPECT_EQ(r.outcome.stop, StopCause::PeerSearching);
    EXPECT_EQ(link.receives, 1);
    EXPECT_TRUE(ui.boxes.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(views.searchRequests, 1);

    state.SearchingForPeer = true;
    RemoteRequest(state, 38, "C:\\");
    QCoreApplication::processEvents();
    EXPECT_EQ(views.searchRequests, 1);
}

}  // namespace
}  // namespace tandrel
