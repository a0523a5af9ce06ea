/*
 * Checks the walk that gathers a folder tree before work on it: the folders in the order visited,
 * the count and bytes of its files, and the links to folders. The totals come back as the result,
 * while the folder list is left in the shared state and starts afresh with each walk. Links and
 * failed searches are the cases where the walk must stop short.
 */
#include <algorithm>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/files/subtree_walk.h"
#include "platform/windows_errors.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class SubtreeWalkTest : public test::DriveFixture {};

TEST_F(SubtreeWalkTest, WalksBreadthFirstAndCountsEveryFile) {
    folder("Src/A/A1");
    folder("Src/B");
    file("Src/top.txt", "123");
    file("Src/A/a.txt", "4567");
    file("Src/A/A1/deep.txt", "8");
    sparse("Src/B/huge.bin", 5368709120ULL);
    const SubtreeTotals totals = walkSubtree(state, "C:\\Src");
    EXPECT_EQ(totals.error, 0);
    EXPECT_EQ(totals.files, 4u);
    // The three small files have 3, 4 and 1 bytes, 8 in all; the sparse one pushes the sum past 32
    // bits.
    EXPECT_EQ(totals.bytes, 5368709120ULL + 8);
    ASSERT_EQ(state.lstSubTree.size(), 4u);
    EXPECT_EQ(state.lstSubTree[0], "C:\\Src");
    // A and B (in search order) come before A's own subfolder.
    std::vector<std::string> second(state.lstSubTree.begin() + 1, state.lstSubTree.begin() + 3);
    // The order of A and B is up to the search, so only their place as a pair is fixed.
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, (std::vector<std::string>{"C:\\Src\\A", "C:\\Src\\B"}));
    EXPECT_EQ(state.lstSubTree[3], "C:\\Src\\A\\A1");
}

TEST_F(SubtreeWalkTest, LinkedFoldersAreNamedButNotEnteredAndOnlyPlainFilesCount) {
    folder("Loop/Sub");
    file("Loop/Sub/f.txt", "f");
    // This link leads back to its own ancestor; a walk that entered it would never end.
    ASSERT_EQ(::symlink(native("Loop").c_str(), native("Loop/Sub/up").c_str()), 0);
    folder("Other");
    file("Other/o.txt", "o");
    ASSERT_EQ(::symlink(native("Other").c_str(), native("Loop/Sub/side").c_str()), 0);
    ASSERT_EQ(::mkfifo(native("Loop/pipe").c_str(), 0600), 0);
    // A link to nothing misses nothing: the walk is still whole.
    ASSERT_EQ(::symlink(native("Gone").c_str(), native("Loop/dangling").c_str()), 0);
    const SubtreeTotals totals = walkSubtree(state, "C:\\Loop");
    EXPECT_EQ(totals.error, 0);
    // f.txt alone counts: the pipe is no plain file, and o.txt lies behind a link.
    EXPECT_EQ(totals.files, 1u);
    EXPECT_EQ(totals.bytes, 1u);
    EXPECT_EQ(state.lstSubTree, (std::vector<std::string>{"C:\\Loop", "C:\\Loop\\Sub"}));
    std::vector<std::string> links = totals.links;
    std::sort(links.begin(), links.end());
    // The dangling link appears neither here nor among the folders.
    EXPECT_EQ(links, (std::vector<std::string>{"C:\\Loop\\Sub\\side", "C:\\Loop\\Sub\\up"}));
}

TEST_F(SubtreeWalkTest, AFailedSearchEndsTheWalk) {
    SubtreeTotals totals = walkSubtree(state, "C:\\Missing");
    EXPECT_EQ(totals.error, WinError::PathNotFound);
    // The start folder is put in the list before it is searched, so it stays there even when the
    // search fails.
    EXPECT_EQ(state.lstSubTree, std::vector<std::string>{"C:\\Missing"});
    totals = walkSubtree(state, "C:\\");  // an empty root: nothing found is no error
    EXPECT_EQ(totals.error, 0);
    // One entry, not two: the folder of the failed walk before is gone.
    EXPECT_EQ(state.lstSubTree.size(), 1u);
}

}  // namespace
}  // namespace tandrel
