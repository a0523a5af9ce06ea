// The handshake side's exchange over a scripted link: the peer's info
// taken and ours sent, and a Test in place of the reply.

#include "app/connect/handshake.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "app/core/app_state.h"
#include "support/scripted_link.h"
#include "support/scripted_prompts.h"

namespace tandrel {
namespace {

struct HandshakeTest : ::testing::Test {
    HandshakeTest() {
        state.link = &link;
        state.setClock(&link.ownClock);
        state.setPrompts(&ui);
        state.LocalDriveList = "C5";
        state.HandshakeFirst = true;
        state.SearchingForPeer = true;
        state.driveMap.set('C', 5, "/");
    }
    // The peer answers our 32 with `reply` (code and payload).
    void peerAnswers(int code, const std::string& payload) {
        link.onSent = [this, code, payload](const test::Block& b) {
            if (b.code == 32) link.queueMessage(code, payload);
        };
    }
    AppState state;
    test::ScriptedLink link;
    test::ScriptedPrompts ui;
    Handshake handshake{state};
};

TEST_F(HandshakeTest, TheAskingSideTakesThePeersInfoAndSendsItsOwn) {
    peerAnswers(33, "5.04*32*C5D6*C5*-1*D6*0*");
    QSignalSpy connected(&handshake, &Handshake::connected);
    handshake.begin();
    ASSERT_EQ(connected.count(), 1);
    EXPECT_EQ(state.RemoteDriveList, "C5D6");
    EXPECT_EQ(state.RemoteVersion, "5.04");
    ASSERT_EQ(link.sent.size(), 2u);
    EXPECT_EQ(link.sent[0].text, "1*32* 32");
    EXPECT_EQ(link.sent[1].text.substr(0, 19), "1*34*5.04*32*C5*C5*");
    EXPECT_TRUE(ui.boxes.empty());
}

// A peer still searching sends Test, which the reply wait accepts in place
// of 33. Its "info" must not be taken for an old version.
TEST_F(HandshakeTest, ATestInPlaceOfTheReplyMeansSearchAgain) {
    peerAnswers(10, "Test");
    QSignalSpy again(&handshake, &Handshake::searchAgain);
    QSignalSpy connected(&handshake, &Handshake::connected);
    int ends = 0;
    QObject::connect(&state.views, &ViewState::programEndRequested, [&] { ++ends; });
    handshake.begin();
    EXPECT_EQ(again.count(), 1);
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(state.RemoteVersion.empty());
}

TEST_F(HandshakeTest, AnOldPeerGetsTheBoxAndEndsTheProgram) {
    peerAnswers(33, "5.03*32*C5*C5*0*");
    QSignalSpy connected(&handshake, &Handshake::connected);
    int ends = 0;
    QObject::connect(&state.views, &ViewState::programEndRequested, [&] { ++ends; });
    handshake.begin();
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(link.sent.size(), 1u);  // no 34
}

}  // namespace
}  // namespace tandrel
