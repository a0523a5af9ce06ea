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
    state.LocalDriveList = "C5A4";
    state.RemoteDriveList = "C5D6E4";
    std::vector<char> asked;
    auto peer = [&](char letter) {
        asked.push_back(letter);
        if (letter == 'E') return PeerReply{"", true};  // the link fails here
        return PeerReply{letter == 'C' ? " 1500" : "999", false};
    };
    const QString report = driveSpaceReport(state, peer);
    const QString local = SizeText(driveFreeBytes(state, 'C'));
    EXPECT_EQ(report, "Local PC...\r      C - " + local +
                          "\r      A - 0 bytes\r\rRemote PC...\r      C - 1.5 KB\r      D - 999 "
                          "bytes\r");
    EXPECT_EQ(asked, (std::vector<char>{'C', 'D', 'E'}));
}

TEST_F(DriveSpaceReportTest, StopEndsTheRemotePart) {
    state.RemoteDriveList = "C5D6";
    int asked = 0;
    auto peer = [&](char) {
        ++asked;
        state.work.requestStop();
        return PeerReply{"1000", false};
    };
    EXPECT_TRUE(
        driveSpaceReport(state, peer).endsWith(QStringLiteral("Remote PC...\r      C - 1 KB\r")));
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace tandrel
