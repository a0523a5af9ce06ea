// The rules of a synchronization without a peer: which files are
// counterparts, the preview's verdict, the rows each pass copies, and the
// result box's text.

#include "app/transfer/folder_sync.h"

#include <gtest/gtest.h>

#include "support/drive_fixture.h"

namespace tandrel {
namespace {

// File times count in 100 ns steps.
constexpr uint64_t Second = 10'000'000;
constexpr uint64_t Base = 133'000'000'000'000'000;  // a day in 2022

// The size is the same for all, so that names and times are what tells these files apart.
ListedFile fileAt(const char* name, uint64_t lastWrite) {
    return {name, 100, lastWrite};
}

// The direction is told from this PC, whichever list the file is in: 1 when the local side alone
// has the file or has the newer one, -1 when the remote side does, 0 when the two are in step. So
// "local older" and "remote newer" both give -1, while their text keys differ.
TEST(FolderSyncRulesTest, TheVerdictOfEachSideAndEachTimeOrder) {
    struct Case {
        const char* what;
        bool overLocal;
        bool hasCounterpart;
        int64_t laterBy;  // this file's time minus its counterpart's, in 100 ns
        const char* textKey;
        int direction;
    };
    // Signed, because the cases multiply it by negative numbers: -60 times the unsigned Second
    // would wrap to a huge value. The tenths multiply before they divide, so 19 * s / 10 is
    // exactly 19,000,000 steps, or 1.9 s.
    const int64_t s = int64_t(Second);
    const Case cases[] = {
        {"local, none", true, false, 0, "Preview4", 1},
        {"local newer", true, true, 60 * s, "Preview1", 1},
        {"local same", true, true, 0, "Preview2", 0},
        {"local older", true, true, -60 * s, "Preview3", -1},
        {"remote, none", false, false, 0, "Preview7", -1},
        {"remote newer", false, true, 60 * s, "Preview5", -1},
        {"remote same", false, true, 0, "Preview2", 0},
        {"remote older", false, true, -60 * s, "Preview6", 1},
        // Two-second steps of DOS times: up to two seconds apart is in step.
        {"local 1.9 s later", true, true, 19 * s / 10, "Preview2", 0},
        {"local 2.0 s later", true, true, 2 * s, "Preview2", 0},
        {"local 2.1 s later", true, true, 21 * s / 10, "Preview1", 1},
        {"local 1.9 s earlier", true, true, -19 * s / 10, "Preview2", 0},
        {"local 2.1 s earlier", true, true, -21 * s / 10, "Preview3", -1},
        {"remote 1.9 s later", false, true, 19 * s / 10, "Preview2", 0},
        {"remote 2.1 s later", false, true, 21 * s / 10, "Preview5", -1},
        {"remote 2.1 s earlier", false, true, -21 * s / 10, "Preview6", 1},
        {"one step past two seconds", true, true, 2 * s + 1, "Preview1", 1},
    };
    for (const Case& c : cases) {
        // The sum is taken signed so that a negative laterBy moves the time back; Base is far
        // below the signed limit, so the cast loses nothing.
        const ListedFile file = fileAt("a.txt", uint64_t(int64_t(Base) + c.laterBy));
        const ListedFile counterpart = fileAt("A.TXT", Base);
        // A null counterpart is how a caller says that the other side lacks the file; the
        // counterpart's time then plays no part.
        const SyncVerdict verdict =
            syncVerdict(c.overLocal, file, c.hasCounterpart ? &counterpart : nullptr);
        ASSERT_NE(verdict.textKey, nullptr) << c.what;
        EXPECT_STREQ(verdict.textKey, c.textKey) << c.what;
        EXPECT_EQ(verdict.direction, c.direction) << c.what;
    }
}

TEST(FolderSyncRulesTest, TimesFarApartDoNotWrapAround) {
    // An unsigned difference taken the wrong way round would look newer.
    const ListedFile oldest = fileAt("a", 0);
    // Unsigned, 0 - UINT64_MAX wraps to 1, and UINT64_MAX read as a signed number is -1. Either
    // shortcut would put these two files within two seconds of each other and give "Preview2".
    const ListedFile newest = fileAt("a", UINT64_MAX);
    EXPECT_STREQ(syncVerdict(true, oldest, &newest).textKey, "Preview3");
    EXPECT_STREQ(syncVerdict(true, newest, &oldest).textKey, "Preview1");
    EXPECT_STREQ(syncVerdict(false, oldest, &newest).textKey, "Preview6");
}

// The entry of counterparts at a row is the index in the other list of that row's match, or -1 for
// none, so it must be as long as the list copied from. The result holds row numbers of the list
// copied from, not of the target.
TEST(FolderSyncRulesTest, APassTakesTheFilesWithoutCounterpartOrStrictlyNewer) {
    const std::vector<ListedFile> to = {fileAt("x", Base), fileAt("y", Base + 100 * Second)};
    struct Case {
        const char* what;
        std::vector<ListedFile> from;
        std::vector<int> counterparts;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}},
        {"no counterparts", {fileAt("a", 0), fileAt("b", Base)}, {-1, -1}, {0, 1}},
        {"newer, same, older",
         {fileAt("x", Base + 60 * Second), fileAt("x", Base), fileAt("x", Base - 60 * Second)},
         {0, 0, 0},
         {0}},
        {"within two seconds either way",
         {fileAt("x", Base + 19 * Second / 10), fileAt("x", Base - 19 * Second / 10),
          fileAt("x", Base + 2 * Second)},
         {0, 0, 0},
         {}},
        {"just past two seconds", {fileAt("x", Base + 21 * Second / 10)}, {0}, {0}},
        {"each against its own counterpart, in list order",
         {fileAt("y", Base + 50 * Second), fileAt("new", 0), fileAt("x", Base + 50 * Second),
          fileAt("y", Base + 200 * Second)},
         {1, -1, 0, 1},
         {1, 2, 3}},
    };
    // In the last case row 0 is y at 50 s against the target's y at 100 s, so it is older and
    // stays. Row 1 has no counterpart, row 2 is 50 s newer than x, and row 3 is 100 s newer than
    // y, which leaves rows 1, 2 and 3.
    for (const Case& c : cases)
        EXPECT_EQ(syncPassRows(c.from, to, c.counterparts), c.rows) << c.what;
}

// Matching names and building the result text both take the program's state, so these tests need
// the fixture; the ones above work on plain values.
class FolderSyncMatchTest : public test::DriveFixture {};

// Each result has one entry for each file of its own list: the index of the counterpart in the
// other list, or -1. The two need not mirror each other. With X.txt and x.txt here and x.TXT on
// the peer, both local files point at remote 0, while remote 0 points back at local 0 alone.
TEST_F(FolderSyncMatchTest, NamesMatchWithoutLetterCaseAndTheFirstInListOrderWins) {
    struct Case {
        const char* what;
        std::vector<std::string> local, remote;
        std::vector<int> remoteOfLocal, localOfRemote;
    };
    const Case cases[] = {
        {"exact and none", {"a.txt", "b.txt"}, {"a.txt", "c.txt"}, {0, -1}, {0, -1}},
        {"letter case", {"Report.DOC"}, {"report.doc"}, {0}, {0}},
        // A-umlaut and S-caron in the link's code page.
        {"letters beyond ASCII",
         {"\xC4rger.txt", "\x8A"},
         {"\xE4RGER.TXT", "\x9A"},
         {0, 1},
         {0, 1}},
        // A peer with case-sensitive names may list both spellings: the first
        // in list order counts, even when a later one matches exactly.
        {"first match, remote", {"a.txt"}, {"b", "A.TXT", "a.txt"}, {1}, {-1, 0, 0}},
        {"first match, local", {"X.txt", "x.txt"}, {"x.TXT"}, {0, 0}, {0}},
        {"a longer name is another file", {"a.txt"}, {"a.txt2", "a.tx"}, {-1}, {-1, -1}},
        {"empty lists", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<ListedFile> local, remote;
        // Size and time are equal throughout, so that the name is all a match can go by.
        for (const std::string& name : c.local) local.push_back({name, 1, Base});
        for (const std::string& name : c.remote) remote.push_back({name, 1, Base});
        const SyncMatch match = matchSyncLists(state, QStringLiteral("C:\\"), local, remote);
        EXPECT_EQ(match.remoteOfLocal, c.remoteOfLocal) << c.what;
        EXPECT_EQ(match.localOfRemote, c.localOfRemote) << c.what;
    }
}

// Both directions get a line even when nothing was copied. The third line appears when the list of
// names is not empty, and it gives their number, not the names.
TEST_F(FolderSyncMatchTest, TheResultBoxCountsBothDirections) {
    struct Case {
        SyncCounts counts;
        const char* text;
    };
    const Case cases[] = {
        {{true, 0, 0, {}}, "To Remote PC: 0\rTo Local PC: 0"},
        {{true, 3, 12, {}}, "To Remote PC: 3\rTo Local PC: 12"},
        {{true, 1000, 1, {}}, "To Remote PC: 1000\rTo Local PC: 1"},
        // Files the lists never showed are counted on a line of their own.
        {{true, 2, 0, {QStringLiteral("q?.txt"), QStringLiteral("a:b.txt")}},
         "To Remote PC: 2\rTo Local PC: 0\r"
         "Not synchronized, names the other PC cannot hold: 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(syncResultText(state, c.counts), QString::fromLatin1(c.text)) << c.text;
}

}  // namespace
}  // namespace tandrel
