/*
 * Checks when a drive counts as ready and what the user sees when it does not. SetUp maps one
 * drive without a medium and one with it. DriveReady then answers, asks the user to retry unless
 * told to be quiet, and updates the drive's text and the path label in state.views.
 */
#include <gtest/gtest.h>

#include "app/core/language_texts.h"
#include "app/files/drive_ready.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class DriveReadyTest : public test::DriveFixture {
  protected:
    void SetUp() override {
        state.driveMap.set('A', 4, native("floppy"));  // a folder but no mount point: no disk
        // The root is a mount point on every Unix system, so no real disc is needed.
        state.driveMap.set('D', 6, "/");               // a mount point: a disc is in
        state.LocalDriveList = "A4C5D6";
        state.LastLocalListPath = "C:\\Data";
    }
};

TEST_F(DriveReadyTest, FixedDrivesAreAlwaysReady) {
    // The folder behind C does not exist, yet the drive is ready: a fixed drive is not looked at.
    state.driveMap.set('C', 5, native("gone"));
    EXPECT_TRUE(DriveReady(state, "C:\\Data", false));
    EXPECT_TRUE(user.boxes.empty());
    for (char letter : {'A', 'C', 'D'})
        EXPECT_EQ(state.views.driveState(Side::Local, letter), DriveNodeState::Plain);
}

TEST_F(DriveReadyTest, AFloppyWithoutDiskQuietlyReadsNotReady) {
    // The last argument suppresses the box; the drive's text still changes.
    EXPECT_FALSE(DriveReady(state, "a:\\", true));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(state.views.driveText(Side::Local, 'A'), QStringLiteral("(A) Not Ready"));
}

TEST_F(DriveReadyTest, TheUserMayRetryUntilCancel) {
    // There is one answer for each box: Retry leads to a second look, which fails again, and
    // Cancel ends the loop with false.
    user.answers = {MsgAnswer::Retry, MsgAnswer::Cancel};
    EXPECT_FALSE(DriveReady(state, "A:\\Letters\\x.txt", false));
    ASSERT_EQ(user.boxes.size(), 2u);
    for (const test::ShownBox& box : user.boxes) {
        EXPECT_EQ(box.title, QStringLiteral("Local Drive A"));
        // 21 is the Windows error code for a device that is not ready.
        EXPECT_EQ(box.text, ErrorText(state, 21));
        EXPECT_EQ(box.buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(box.icon, MsgIcon::Critical);
    }
    EXPECT_TRUE(ErrorText(state, 21).startsWith(QStringLiteral("The drive is not ready")));
}

TEST_F(DriveReadyTest, ADriveThatBecameReadyGetsItsBareTextAndFolderBack) {
    for (DriveNodeState node : {DriveNodeState::NotYetTried, DriveNodeState::NotReady}) {
        state.views.setDriveState(Side::Local, 'D', node);
        SCOPED_TRACE(state.views.driveText(Side::Local, 'D').toStdString());
        // Emptied so that the folder seen below can only have been put back by DriveReady.
        state.views.setPathLabel(Side::Local, QString());
        EXPECT_TRUE(DriveReady(state, "D:\\", false));
        EXPECT_EQ(state.views.driveText(Side::Local, 'D'), QStringLiteral("(D)"));
        EXPECT_EQ(state.views.pathLabel(Side::Local), QStringLiteral("C:\\Data"));
    }
    // The drive is already in its plain state here, so the label must stay: it is restored only
    // when the state changes.
    state.views.setPathLabel(Side::Local, QStringLiteral("<kept>"));
    EXPECT_TRUE(DriveReady(state, "D:\\", false));
    EXPECT_EQ(state.views.pathLabel(Side::Local), QStringLiteral("<kept>"));
}

}  // namespace
}  // namespace tandrel
