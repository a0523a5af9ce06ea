/*
 * Checks how RemoteFileInfo turns a peer's reply, its fields parted by stars, into existence,
 * size, date and file time. A callback plays the peer: it gives a fixed reply and records each
 * payload, so the tests also see which path was asked, or that none was. A 32-mode reply brings
 * finished texts, while a 16-mode one brings bytes and DOS times to convert.
 */
#include <gtest/gtest.h>

#include "app/files/display_texts.h"
#include "app/transfer/remote_file_info.h"
#include "platform/file_time.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class RemoteFileInfoTest : public test::DriveFixture {
  protected:
    // A peer that answers every order 54 with `body` and records the payloads.
    AskPeerFileInfo peer(const std::string& body, bool stopped = false) {
        // The reply is captured by value because the callback is used after peer() has returned.
        return [this, body, stopped](const std::string& payload) {
            asked.push_back(payload);
            return PeerReply{body, stopped};
        };
    }
    std::vector<std::string> asked;
};

TEST_F(RemoteFileInfoTest, ADriveRootExistsWithoutAsking) {
    // This peer would say No, so the answer must come from the path alone.
    EXPECT_TRUE(RemoteFileInfo(state, "D:\\", peer("No")).exists);
    EXPECT_TRUE(asked.empty());
}

TEST_F(RemoteFileInfoTest, TakesThe32ModeReplyAsItStands) {
    const RemoteFileInformation info = RemoteFileInfo(
        state, "D:\\Data\\a.txt", peer("Yes*1.5 KB*20.12.24 15:03:06* 31150823*-463451904"));
    EXPECT_EQ(asked, std::vector<std::string>{"D:\\Data\\a.txt"});
    EXPECT_TRUE(info.exists);
    EXPECT_EQ(info.sizeText, QStringLiteral("1.5 KB"));
    EXPECT_EQ(info.dateText, QStringLiteral("20.12.24 15:03:06"));
    // t1 is the high half and t2 the low half, sent signed: -463451904 stands for 3831515392, and
    // 31150823 * 2^32 + 3831515392 is 133791769860000000 steps of 100 ns.
    EXPECT_EQ(info.lastWrite, fileTimeFromTimespec({1734703386, 0}));
    EXPECT_EQ(info.t1, 31150823);
    EXPECT_EQ(info.t2, -463451904);
}

TEST_F(RemoteFileInfoTest, A16ModePeerSendsBytesAndItsLocalDosTime) {
    test::ZoneScope zone(test::BerlinZone);
    state.LinkMode = 16;
    folder("Long Folder");  // this PC's short form of the path is what is asked
    file("Long Folder/readme.txt");
    const int16_t date = int16_t((44 << 9) | (12 << 5) | 20);
    // DOS time counts seconds in pairs, so the last 3 means 6 seconds.
    const int16_t time = int16_t((15 << 11) | (3 << 5) | 3);
    const RemoteFileInformation info = RemoteFileInfo(
        state, "c:\\long folder\\README.TXT",
        peer("Yes*1500*20.12.24*" + std::to_string(date) + "*" + std::to_string(time)));
    EXPECT_EQ(asked, std::vector<std::string>{"C:\\Long Folder\\readme.txt"});
    EXPECT_EQ(info.dosName, "readme.txt");
    EXPECT_TRUE(info.exists);
    EXPECT_EQ(info.sizeText, QStringLiteral("1.5 KB"));
    EXPECT_EQ(info.lastWrite, fileTimeFromTimespec({1734703386, 0}));
    EXPECT_EQ(info.dateText, DateText(info.lastWrite));
}

// A Yes is not enough: the exchange must have run to its end and the fields must be there.
TEST_F(RemoteFileInfoTest, NoOrAStoppedExchangeMeansNotExisting) {
    EXPECT_FALSE(RemoteFileInfo(state, "D:\\a.txt", peer("No*** 0* 0")).exists);
    EXPECT_FALSE(RemoteFileInfo(state, "D:\\a.txt", peer("Yes*1 KB*x* 1* 2", true)).exists);
    EXPECT_FALSE(RemoteFileInfo(state, "D:\\a.txt", peer("Yes")).exists);
}

}  // namespace
}  // namespace tandrel
