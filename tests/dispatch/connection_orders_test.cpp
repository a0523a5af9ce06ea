// The connection orders as the dispatcher carries them out: what Connected
// (34) records of the peer, and whether its version can work with ours.

#include <clocale>

#include <gtest/gtest.h>

#include "app/core/app_state.h"
#include "app/dispatch/order_dispatcher.h"
#include "support/numeric_locale_scope.h"
#include "support/scripted_link.h"
#include "support/scripted_prompts.h"
#include "support/view_recorder.h"

namespace tandrel {
namespace {

struct ConnectionOrdersTest : ::testing::Test {
    ConnectionOrdersTest() {
        state.link = &link;
        state.setClock(&link.ownClock);
        state.setPrompts(&ui);
    }
    AppState state;
    test::ScriptedLink link;
    test::ScriptedPrompts ui;
    test::ViewRecorder views{state.views};
};

TEST_F(ConnectionOrdersTest, ConnectedRecordsThePeerAndChecksItsVersion) {
    struct Case {
        const char* info;
        bool compatible;
        int mode;
        const char* drives;
    } cases[] = {
        {"5.04*32*C5D6*C5*-1*D6*0*", true, 32, "C5D6"},
        {"2.6*16*A4C5*A4*0*C5*-1*", true, 16, "A4C5"},
        {"5.03*32*C5*C5*0*", false, 32, "C5"},
        {"5.1*32*C5*C5*0*", false, 32, "C5"},
    };
    int ends = 0;
    QObject::connect(&state.views, &ViewState::programEndRequested, [&] { ++ends; });
    for (const Case& c : cases) {
        state.LinkMode = 32;
        state.RemoteDriveList.clear();
        const size_t boxes = ui.boxes.size();
        OrderDispatcher(state, 34, c.info);
        EXPECT_EQ(state.peerVersionCompatible, c.compatible) << c.info;
        // A version that cannot work with ours gets the box and ends the program.
        EXPECT_EQ(ui.boxes.size(), boxes + (c.compatible ? 0 : 1)) << c.info;
        if (c.compatible) {
            EXPECT_EQ(state.LinkMode, c.mode) << c.info;
            EXPECT_EQ(state.RemoteDriveList, c.drives) << c.info;
        } else {
            EXPECT_TRUE(state.RemoteDriveList.empty()) << c.info;
        }
    }
    EXPECT_EQ(views.connections, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(views.panesReset, 0);  // Connected leaves the panes alone
    EXPECT_TRUE(link.sent.empty());  // and gets no reply
}

// The box names both versions and the two that work together, line by line.
TEST_F(ConnectionOrdersTest, TheOldVersionBoxNamesBothVersions) {
    state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
    OrderDispatcher(state, 34, "5.03*32*C5*C5*0*");
    ASSERT_EQ(ui.boxes.size(), 1u);
    const QStringList lines = ui.boxes[0].text.split(QLatin1Char('\r'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Local PC: Version 5.04") + QString(17, QLatin1Char(' ')) +
                            QStringLiteral("Remote PC: Version 5.03"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("      1) Tandrel For Windows - 5.04\r")));
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("      2) Tandrel For DOS - 2.60\r")));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Tandrel"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
}

// The versions of the box read as they do in every locale.
TEST_F(ConnectionOrdersTest, TheOldVersionBoxWritesItsVersionsTheSameInEveryLocale) {
    const test::NumericLocaleScope comma(test::CommaLocale);
    if (!comma.active()) GTEST_SKIP() << "no " << test::CommaLocale << " locale";
    state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
    OrderDispatcher(state, 34, "5.03*32*C5*C5*0*");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("Local PC: Version 5.04 ")))
        << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("Tandrel For Windows - 5.04\r")))
        << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("Tandrel For DOS - 2.60\r")))
        << ui.boxes[0].text.toStdString();
}

// Where the user's locale writes decimals with a comma, "5.03" must still
// read as 5.03, not as 5 (which would pass for 5.04).
TEST_F(ConnectionOrdersTest, TheVersionReadsTheSameInEveryLocale) {
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    OrderDispatcher(state, 34, "5.03*32*C5*C5*0*");
    const bool older = state.peerVersionCompatible;
    OrderDispatcher(state, 34, "5.04*32*C5*C5*0*");
    const bool same = state.peerVersionCompatible;
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_FALSE(older);
    EXPECT_TRUE(same);
}

TEST_F(ConnectionOrdersTest, HelloTakesThePeersModeAndAnswersWithOurDrives) {
    state.LocalDriveList = "C5";
    state.driveMap.set('C', 5, "/nonexistent-drive");
    OrderDispatcher(state, 32, " 16");
    EXPECT_EQ(state.LinkMode, 16);
    ASSERT_EQ(link.sent.size(), 1u);
    // The drives as every peer reads them, then our offer of file digests.
    EXPECT_EQ(link.sent[0].text, "1*33*5.04*32*C5*C5*0*SHA256*");
}

}  // namespace
}  // namespace tandrel
