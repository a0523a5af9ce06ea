// Names and walk paths from the peer that could climb out of the folder
// they were asked about never reach a path of this side.

#include <gtest/gtest.h>

#include "app/transfer/peer_names.h"

namespace tandrel {
namespace {

// A name is refused for being exactly "." or "..", not for starting with dots, so "..." and "..a"
// pass. Either kind of slash refuses it wherever it stands, even at the end: the peer writes paths
// with backslashes, and this side's file system separates with "/".
TEST(PeerNamesTest, OneComponentIsTrustedAndNothingElse) {
    struct Case {
        const char* name;
        bool trusted;
    } cases[] = {
        {"Data", true}, {"a.txt", true}, {"...", true}, {"..a", true},   {"Long Name", true},
        {"", false},    {".", false},    {"..", false}, {"a\\b", false}, {"..\\..\\x", false},
        {"a/b", false}, {"/etc", false}, {"\\", false}, {"x\\", false},
    };
    for (const Case& c : cases) EXPECT_EQ(trustedPeerName(c.name), c.trusted) << c.name;
}

TEST(PeerNamesTest, WalkEntriesMustLieBelowTheFolderAskedFor) {
    struct Case {
        const char* folder;
        const char* path;
        bool trusted;
    } cases[] = {
        {"C:\\Data", "C:\\Data", true},  // the walk starts with the folder itself
        {"C:\\Data", "C:\\Data\\Sub", true},
        {"C:\\Data", "C:\\Data\\Sub\\Deeper", true},
        {"C:\\Data", "c:\\DATA\\Sub", true},  // the peer's letter case
        {"C:\\", "C:\\Data", true},
        {"C:\\", "C:\\Data\\Sub", true},
        {"C:\\Data", "C:\\DataX\\Sub", false},  // a prefix, not the folder
        {"C:\\Data", "C:\\Other", false},
        {"C:\\Data", "D:\\Data\\Sub", false},
        {"C:\\Data", "C:\\Data\\..\\Other", false},
        {"C:\\Data", "C:\\Data\\Sub\\..\\..\\x", false},
        {"C:\\Data", "C:\\Data\\.", false},
        {"C:\\Data", "C:\\Data\\\\Sub", false},
        {"C:\\Data", "C:\\Data\\Sub\\", false},
        {"C:\\Data", "C:\\Data\\a/b", false},
        {"C:\\Data", "C:\\Data\\", false},
        {"C:\\Data", "", false},
        {"C:\\", "C:\\", true},
        {"C:\\", "C:\\\\x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trustedWalkPath(c.folder, c.path), c.trusted) << c.folder << " " << c.path;
}

TEST(PeerNamesTest, ReadersDropWhatIsNotTrustedAndKeepTheRest) {
    std::vector<FolderItem> folders;
    // The announced 4 is met by the entries sent, not by those kept: two are dropped and the
    // reader still returns true. A -1 after the name marks a folder with subfolders, a 0 one
    // without.
    EXPECT_TRUE(readPeerFolderListing("4|Data*-1|..*-1|a\\b*0|Mail*0|", folders));
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].name, "Data");
    EXPECT_TRUE(folders[0].hasSubfolders);
    EXPECT_EQ(folders[1].name, "Mail");

    std::vector<FileItem> files;
    EXPECT_TRUE(readPeerFileListing("3|../../.bashrc*3*1*2|a.txt*5*1*2|.*0*0*0|", files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "a.txt");
    EXPECT_EQ(files[0].size, 5);

    SubtreeListing walk;
    // The totals 2 and 10 come from the reply's header and stay as sent, although two of the four
    // paths are dropped.
    EXPECT_TRUE(readPeerSubtreeListing(
        "C:\\A", "3*2*10*C:\\A|C:\\A\\B|C:\\A\\..\\..\\Windows|C:\\Windows|", walk));
    EXPECT_EQ(walk.paths, (std::vector<std::string>{"C:\\A", "C:\\A\\B"}));
    EXPECT_EQ(walk.files, 2);
    EXPECT_EQ(walk.bytes, 10);
}

TEST(PeerNamesTest, AShortListingStillSaysSo) {
    std::vector<FolderItem> folders;
    // Three folders are announced and two entries come, so the result is false; Data, read before
    // the end, is kept all the same.
    EXPECT_FALSE(readPeerFolderListing("3|Data*0|..*0|", folders));
    ASSERT_EQ(folders.size(), 1u);
    SubtreeListing walk;
    EXPECT_FALSE(readPeerSubtreeListing("C:\\A", "1*0|C:\\A|", walk));
}

}  // namespace
}  // namespace tandrel
