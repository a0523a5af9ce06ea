/*
 * Checks the text of the drive space report and of the time information, with a lambda in place of
 * the other PC that answers one drive letter per call.
 */
#include <gtest/gtest.h>

#include "app/remote/display_texts.h"
#include "app/remote/machine_reports.h"
#include "drive_fixture.h"

namespace tandrel {
namespace {

class MachineReportsTest : public test::DriveFixture {};

TEST_F(MachineReportsTest, TheDriveSpaceReportListsBothPCsInDriveListOrder) {
    state.driveMap.set('A', 4, native("floppy"));  // no medium: 0 bytes
    state.LocalDriveList = "C5A4";
    state.RemoteDriveList = "C5D6E4";
    std::vector<char> asked;
    // The blank before 1500 must not spoil the number. E is asked but gets no line, because its
    // reply is marked as failed.
    auto peer = [&](char letter) {
        asked.push_back(letter);
        if (letter == 'E') return PeerReply{"", true};  // the link fails here
        return PeerReply{letter == 'C' ? " 1500" : "999", false};
    };
    const QString report = DriveSpaceReport(state, peer);
    // Free space differs between hosts, so the expected text is computed with the program's own
    // functions.
    const QString local = SizeText(driveFreeBytes(state, 'C'));
    EXPECT_EQ(report, "Local PC...\r      C - " + local +
                          "\r      A - 0 bytes\r\rRemote PC...\r      C - 1.5 KB\r      D - 999 "
                          "bytes\r");
    EXPECT_EQ(asked, (std::vector<char>{'C', 'D', 'E'}));
}

TEST_F(MachineReportsTest, StopEndsTheRemotePart) {
    state.RemoteDriveList = "C5D6";
    int asked = 0;
    auto peer = [&](char) {
        ++asked;
        // Stop is set while C is being answered: C still gets its line, but D is never asked.
        state.StopRequested = true;
        return PeerReply{"1000", false};
    };
    EXPECT_TRUE(
        DriveSpaceReport(state, peer).endsWith(QStringLiteral("Remote PC...\r      C - 1 KB\r")));
    EXPECT_EQ(asked, 1);
}

TEST_F(MachineReportsTest, TimeInformationNamesTheStandardTimeEvenInSummer) {
    test::ZoneScope zone(test::BerlinZone);
    const std::string info = TimeInformation(state);
    const auto star = info.find('*');
    ASSERT_NE(star, std::string::npos);
    EXPECT_EQ(info.substr(star + 1), "CET");
    EXPECT_FALSE(info.substr(0, star).empty());
    EXPECT_LE(info.size(), 60u);  // the peer's rule for reply 73
}

}  // namespace
}  // namespace tandrel
