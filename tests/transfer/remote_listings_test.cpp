// The panes' requests to the peer: one order per listing, the replies read
// through the trusted readers, a 16-mode peer's DOS times converted, and
// which failures the panes report themselves.

#include <gtest/gtest.h>

#include "app/transfer/remote_listings.h"
#include "platform/file_time.h"
#include "support/drive_fixture.h"
#include "support/scripted_link.h"

namespace tandrel {
namespace {

using test::Block;

// Puts a scripted link under the request layer: each order sent is recorded and, if the test has
// set a reply for its code, answered at once. Tests fill in replies before they call the function
// under test.
class RemoteListingsTest : public test::DriveFixture {
  protected:
    RemoteListingsTest() {
        state.link = &link;
        // The waits of the request layer follow the link's clock, so the two must be set together.
        state.setClock(&link.ownClock);
        link.onSent = [this](const Block& b) {
            const std::string text = b.text;
            // The code stands behind the first star and the payload behind the second. Stars
            // further on belong to the payload, as between the two paths of a rename. stoi stops
            // at the star after the digits, so the code needs no cutting out.
            const size_t star = text.find('*', text.find('*') + 1);
            const int code = std::stoi(text.substr(text.find('*') + 1));
            orders.push_back(text.substr(star + 1));
            auto reply = replies.find(code);
            // A reply bears the order's code plus one: order 36 is answered with 37.
            if (reply != replies.end()) link.queueMessage(code + 1, reply->second);
        };
    }
    test::ScriptedLink link;
    std::map<int, std::string> replies;  // order code -> whole reply
    std::vector<std::string> orders;     // the payloads sent
};

// The peer announces three entries, but ".." is dropped and two remain. The number behind a name
// tells whether it has subfolders: -1 for yes, 0 for no.
TEST_F(RemoteListingsTest, ALevelOfFoldersWithoutUntrustedNames) {
    replies[36] = "C 0*3|Data*-1|..*-1|Mail*0|";
    const RemoteFolderLevel level = RemoteSubfolders(state, "C:\\");
    EXPECT_EQ(orders, std::vector<std::string>{"C:\\"});
    ASSERT_TRUE(level.read);
    ASSERT_EQ(level.folders.size(), 2u);
    EXPECT_EQ(level.folders[0].name, "Data");
    EXPECT_TRUE(level.folders[0].hasSubfolders);
    EXPECT_EQ(level.folders[1].name, "Mail");
    EXPECT_FALSE(level.folders[1].hasSubfolders);
}

TEST_F(RemoteListingsTest, AnEmptyReplyLeavesTheLevelUnread) {
    replies[36] = "C 0*";  // a drive root with nothing in it
    EXPECT_FALSE(RemoteSubfolders(state, "C:\\").read);
}

// This reply gives the low half of the time before the high half, the reverse of order 54's. The
// size is 5 GB, which 32 bits could not hold. The name with slashes is dropped, so b moves up to
// index 1.
TEST_F(RemoteListingsTest, FilesOfA32ModePeerKeepTheirTimeAndSize) {
    const uint64_t time = fileTimeFromTimespec({1734703386, 0});
    replies[38] = "C 0*3|a.txt*5368709120*-463451904*31150823|/etc/passwd*1*0*0|b*0*0*0|";
    const RemoteFileListing list = RemoteFiles(state, "C:\\Data");
    EXPECT_TRUE(list.outcome.ok());
    ASSERT_EQ(list.files.size(), 2u);
    EXPECT_EQ(list.files[0].name, "a.txt");
    EXPECT_EQ(list.files[0].size, 5368709120ULL);
    EXPECT_EQ(list.files[0].lastWrite, time);
    EXPECT_EQ(list.files[1].name, "b");
}

TEST_F(RemoteListingsTest, A16ModePeersDosTimeIsItsLocalTime) {
    test::ZoneScope zone(test::BerlinZone);
    state.LinkMode = 16;
    // 2024-12-20 14:03:06 in Berlin: DOS date 0x5994, time 0x7063.
    replies[38] = "C 0*1|REPORT.TXT*10*22932*28771|";
    const RemoteFileListing list = RemoteFiles(state, "C:\\");
    ASSERT_EQ(list.files.size(), 1u);
    // Berlin is one hour ahead of UTC in December, so 14:03:06 there is 13:03:06 UTC, which is
    // 1734699786 in seconds since 1970.
    EXPECT_EQ(list.files[0].lastWrite, fileTimeFromTimespec({1734699786, 0}));
}

// The status alone does not decide: a refusal with error 123 is left to the panes, while refusals
// with 2 or 3 are not.
TEST_F(RemoteListingsTest, WhichFailuresThePanesReportThemselves) {
    struct Case {
        ReplyOutcome outcome;
        bool reported;
    } cases[] = {
        {{ReplyStatus::Ok, 0, StopCause::None}, false},
        {{ReplyStatus::Stopped, 0, StopCause::User}, false},
        {{ReplyStatus::Failed, 5, StopCause::None}, false},    // the request layer's box
        {{ReplyStatus::Cancel, 123, StopCause::None}, false},  // the same
        {{ReplyStatus::Refused, 123, StopCause::None}, true},  // never sent, never shown
        {{ReplyStatus::Unreported, 31, StopCause::None}, false},
        {{ReplyStatus::Refused, 3, StopCause::None}, false},  // the panes mend a missing folder
        {{ReplyStatus::Refused, 2, StopCause::None}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cannotReadRemoteFiles(c.outcome), c.reported) << int(c.outcome.status);
}

TEST_F(RemoteListingsTest, ARenameAndTheQuestionBeforeIt) {
    replies[54] = "C 0*Yes*1 KB*20.12.24 15:03:06* 31150823*-463451904";
    replies[84] = "C 0";
    // Starts as true, so that the check below proves the call itself clears it.
    bool stopped = true;
    EXPECT_TRUE(remoteFileExists(state, "C:\\b.txt", stopped));
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(remoteRename(state, "C:\\a.txt", "C:\\b.txt").ok());
    // The question carries only the new path; the rename carries the old and the new one, in that
    // order, joined by a star.
    EXPECT_EQ(orders, (std::vector<std::string>{"C:\\b.txt", "C:\\a.txt*C:\\b.txt"}));
    // The link looks up the reply when an order is sent, so the new answer holds from the next
    // call on.
    replies[54] = "C 0*No****";
    EXPECT_FALSE(remoteFileExists(state, "C:\\c.txt", stopped));
}

}  // namespace
}  // namespace tandrel
