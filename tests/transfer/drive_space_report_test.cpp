/*
 * Checks the text driveSpaceReport builds from the local drive list and from a callback that plays
 * the peer, asked for one drive letter at a time. The fixture supplies the state and its drive
 * map, and each test sets the drive lists it needs. The callback both scripts the answers and
 * records or counts the questions, so the tests can tell a drive that was asked in vain from one
 * that was not asked.
 */
#include <gtest/gtest.h>

#include "app/files/display_texts.h"
#include "app/files/pc_reports.h"
#include "app/transfer/drive_space_report.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class DriveSpaceReportTest : public test::DriveFixture {};

TEST_F(DriveSpaceReportTest, TheDriveSpaceReportListsBothPCsInDriveListOrder) {
    state.driveMap.set('A', 4, native("floppy"));  // no medium: 0 bytes
    // A drive is a letter followed by a digit; the report keeps the list's order, so C comes
    // before A.
    state.LocalDriveList = "C5A4";
    state.RemoteDriveList = "C5D6E4";
    std::vector<char> asked;
    auto peer = [&](char letter) {
        asked.push_back(letter);
        if (letter == 'E') return PeerReply{"", true};  // the link fails here
        return PeerReply{letter == 'C' ? " 1500" : "999", false};
    };
    const QString report = driveSpaceReport(state, peer);
    // C's free space differs from machine to machine, so the expected figure is worked out here.
    const QString local = SizeText(driveFreeBytes(state, 'C'));
    EXPECT_EQ(report, "Local PC...\r      C - " + local +
                          "\r      A - 0 bytes\r\rRemote PC...\r      C - 1.5 KB\r      D - 999 "
                          "bytes\r");
    // E was asked, but its failed reply leaves no line in the report.
    EXPECT_EQ(asked, (std::vector<char>{'C', 'D', 'E'}));
}

TEST_F(DriveSpaceReportTest, StopEndsTheRemotePart) {
    state.RemoteDriveList = "C5D6";
    int asked = 0;
    auto peer = [&](char) {
        ++asked;
        // The stop arrives during the first question: C still gets its line, and D is not asked.
        state.work.requestStop();
        return PeerReply{"1000", false};
    };
    EXPECT_TRUE(
        driveSpaceReport(state, peer).endsWith(QStringLiteral("Remote PC...\r      C - 1 KB\r")));
    EXPECT_EQ(asked, 1);
}

// The two headings speak the language in use; the drive lines keep their
// letters and sizes.
TEST_F(DriveSpaceReportTest, TheHeadingsComeFromTheLanguageFile) {
    struct Case {
        const char* language;
        const char* local;
        const char* remote;
    };
    for (const Case c : {Case{"DEU", "Lokaler PC...", "Remote-PC..."},
                         Case{"HRV", "Lokalno računalo...", "Udaljeno računalo..."},
                         Case{"ENU", "Local PC...", "Remote PC..."}}) {
        state.LanguageCode = c.language;
        state.LocalDriveList = "";
        state.RemoteDriveList = "";
        const QString report = driveSpaceReport(state, [](char) { return PeerReply{"0", false}; });
        EXPECT_EQ(report, QString::fromUtf8(c.local) + "\r\r" + QString::fromUtf8(c.remote) + "\r")
            << c.language;
    }
}

}  // namespace
}  // namespace tandrel
