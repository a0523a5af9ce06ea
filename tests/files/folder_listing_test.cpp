/*
 * Checks the text in which a folder's files or subfolders are listed. It starts with the number of
 * entries and a bar; then each entry follows, its fields split by stars and closed by a bar. The
 * link mode decides whether file times travel as Windows file times or as DOS dates and times. The
 * tests read the lists through two helpers that also check the error code, and sort the entries
 * where the order on the disk could vary.
 */
#include <gtest/gtest.h>

#include "app/catalogue/payload_text.h"
#include "app/files/folder_listing.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class FolderListingTest : public test::DriveFixture {
  protected:
    std::string files(const char* folder, int expectedError = 0) {
        std::string list;
        EXPECT_EQ(ListFiles(state, folder, list), expectedError);
        return list;
    }
    std::string folders(const char* folder, int expectedError = 0) {
        std::string list;
        EXPECT_EQ(ListSubfolders(state, folder, list), expectedError);
        return list;
    }
};

// The entries of a listing in sorted order, after its count.
std::string sortedEntries(const std::string& list, std::string* count = nullptr) {
    // An empty list has no bar: npos + 1 wraps to 0, the loop does not run, and both the count and
    // the result are empty.
    const auto bar = list.find('|');
    if (count) *count = list.substr(0, bar);
    std::vector<std::string> entries;
    for (size_t at = bar + 1; at < list.size();) {
        const size_t end = list.find('|', at);
        // The closing bar stays with its entry, so joining the sorted entries gives the list's own
        // form again. The loop relies on the last entry having its bar too.
        entries.push_back(list.substr(at, end - at + 1));
        at = end + 1;
    }
    // The order is by byte value, so capitals come before small letters: "Long Name Report.doc"
    // precedes "a.txt".
    std::sort(entries.begin(), entries.end());
    std::string joined;
    for (const std::string& e : entries) joined += e;
    return joined;
}

TEST_F(FolderListingTest, AnEmptyFolderAndAnEmptyDriveRoot) {
    EXPECT_EQ(files("C:\\"), "");  // the root finds no entry at all: no count
    EXPECT_EQ(folders("C:\\"), "");
    folder("Empty");
    // On Windows a subfolder holds at least its "." and ".." entries, so the search succeeds and a
    // count of 0 is written.
    EXPECT_EQ(files("C:\\Empty"), "0|");
    EXPECT_EQ(folders("C:\\Empty"), "0|");
}

TEST_F(FolderListingTest, FilesInThe32ModeForm) {
    folder("Data/Sub");
    file("Data/a.txt", "hello");
    file("Data/Long Name Report.doc");
    // The size is above 4294967296, so it shows that the listing does not cut sizes to 32 bits; a
    // sparse file hardly takes up space.
    sparse("Data/big.iso", 5368709120ULL);
    // The two times differ on purpose: the second is the one that has to appear in the list.
    times("Data/a.txt", 1700000000, 1734703386);
    times("Data/Long Name Report.doc", 1700000000, 1700000000);
    times("Data/big.iso", 1700000000, 1000000000);
    std::string count;
    const std::string entries = sortedEntries(files("C:\\data"), &count);
    EXPECT_EQ(count, "3");
    const uint64_t t1 = fileTimeFromTimespec({1734703386, 0});
    const uint64_t t2 = fileTimeFromTimespec({1700000000, 0});
    const uint64_t t3 = fileTimeFromTimespec({1000000000, 0});
    EXPECT_EQ(entries, "Long Name Report.doc*0*" + trimmedNumber(fileTimeLow(t2)) + "*" +
                           trimmedNumber(fileTimeHigh(t2)) + "|a.txt*5*" +
                           trimmedNumber(fileTimeLow(t1)) + "*" + trimmedNumber(fileTimeHigh(t1)) +
                           "|big.iso*5368709120*" + trimmedNumber(fileTimeLow(t3)) + "*" +
                           trimmedNumber(fileTimeHigh(t3)) + "|");
    // 2024-12-20 14:03:06 UTC is the file time 0x01DB52E7E4604900: its low
    // half travels as a negative number.
    EXPECT_EQ(trimmedNumber(fileTimeLow(t1)), "-463451904");
    // The high half is 0x01DB52E7. The low half, 0xE4604900, is 3831515392 unsigned, and less
    // 4294967296 it gives the negative number above.
    EXPECT_EQ(trimmedNumber(fileTimeHigh(t1)), "31150823");
}

TEST_F(FolderListingTest, FilesInThe16ModeFormCarryDosTimesOfLocalTime) {
    test::ZoneScope zone(test::BerlinZone);
    state.LinkMode = 16;
    folder("Old");
    file("Old/README.TXT", "abc");
    times("Old/README.TXT", 1734710406, 1734710406);  // 17:00:06 in Berlin
    file("Old/morning.txt");
    times("Old/morning.txt", 1734681600, 1734681600);  // 09:00:00 in Berlin
    // A DOS date holds the years since 1980, the month and the day: 44, 12 and 20 stand for 20
    // December 2024.
    const int16_t date = int16_t((44 << 9) | (12 << 5) | 20);
    // The hour starts at bit 11 and seconds count in steps of two, so 17:00:06 is 34816 + 3 =
    // 34819, which as a signed 16-bit number is -30717.
    const int16_t late = int16_t((17 << 11) | 3);  // from 16:00 on a DOS time is negative
    const int16_t early = int16_t(9 << 11);
    ASSERT_LT(late, 0);
    EXPECT_EQ(sortedEntries(files("C:\\Old")),
              "README.TXT*3*" + std::to_string(date) + "*" + std::to_string(late) +
                  "|morning.txt*0*" + std::to_string(date) + "*" + std::to_string(early) + "|");
}

TEST_F(FolderListingTest, SubfoldersWithTheirHasSubfoldersFlag) {
    folder("Top/Full/Inner");
    folder("Top/OnlyDotted/.git");
    folder("Top/Bare");
    file("Top/file.txt");
    std::string count;
    // The flag is -1 for yes and 0 for no. A folder whose only subfolder has a name starting with
    // a dot counts as having none.
    EXPECT_EQ(sortedEntries(folders("C:\\Top"), &count), "Bare*0|Full*-1|OnlyDotted*0|");
    EXPECT_EQ(count, "3");
    bool has = false;
    EXPECT_EQ(HasSubfolders(state, "C:\\Top\\Full", has), 0);
    EXPECT_TRUE(has);
    EXPECT_EQ(HasSubfolders(state, "C:\\Top\\Gone", has), WinError::PathNotFound);
    // The call before left true here, so the failed one has to clear it.
    EXPECT_FALSE(has);
}

TEST_F(FolderListingTest, SystemFoldersAreHiddenAtTheRootOnly) {
    // The names differ in letter case from one another, and each holds a RECYCLER two levels down,
    // where the name is an ordinary one and must be listed.
    for (const char* name : {"RECYCLED", "recycler", "System Volume Information", "Work"})
        folder(std::string(name) + "/Deeper/RECYCLER");
    std::string count;
    EXPECT_EQ(sortedEntries(folders("C:\\"), &count), "Work*-1|");
    EXPECT_EQ(count, "1");
    EXPECT_EQ(folders("C:\\Work\\Deeper"), "1|RECYCLER*0|");
}

// A star or a bar in a name would split its entry in the wrong place, and a backslash would read
// as a path separator. Such entries are missing from the count as well, so the count still matches
// what follows.
TEST_F(FolderListingTest, NamesThatCannotTravelAreLeftOut) {
    folder("Odd");
    for (const char* name :
         {"star*.txt", "bar|.txt", "back\\slash.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt", "ok.txt"})
        file(std::string("Odd/") + name);
    folder("Odd/sub|folder");
    times("Odd/ok.txt", 1734703386, 1734703386);
    EXPECT_EQ(files("C:\\Odd"), "1|ok.txt*0*-463451904*31150823|");
    EXPECT_EQ(folders("C:\\Odd"), "0|");
}

TEST_F(FolderListingTest, CountsGoToTheStatusBarEveryFiftyFiles) {
    folder("Many");
    for (int i = 0; i < 120; ++i) file("Many/f" + std::to_string(i));
    std::string count;
    sortedEntries(files("C:\\Many"), &count);
    EXPECT_EQ(count, "120");
    // The status is shown at full fifties only: 120 files give 50 and 100, with no closing text
    // for 120.
    EXPECT_EQ(views.statusTexts,
              (std::vector<QString>{QStringLiteral("Files: 50"), QStringLiteral("Files: 100")}));
}

TEST_F(FolderListingTest, FoldersThatCannotBeSearched) {
    EXPECT_EQ(files("C:\\Missing", WinError::PathNotFound), "");
    EXPECT_EQ(folders("Q:\\", WinError::PathNotFound), "");
    file("plain.txt");
    // A file given as the folder is an error, not a list with one entry.
    EXPECT_EQ(files("C:\\plain.txt", WinError::PathNotFound), "");
}

}  // namespace
}  // namespace tandrel
