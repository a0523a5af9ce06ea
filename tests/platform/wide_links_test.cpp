/*
 * Checks that symbolic links cannot lead a path or a listing out of a drive's folder unless wide
 * links are switched on for that drive. The fixture fills drive C with links that stay inside and
 * links that leave it, directly, through another link or by climbing up. Tests resolve Windows
 * paths through these links or list folders, and some then call setWideLinks and repeat the check
 * to see the opposite result.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/directory_search.h"
#include "platform/drive_map.h"
#include "platform/windows_errors.h"
#include "platform/windows_path.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

// Drive C is the folder C of the tree; Outside is its sibling, which no
// link may lead a peer into.
class WideLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree.folder("Outside/Deep");
        tree.file("Outside/secret.txt", "secret");
        tree.folder("C/Data/Sub");
        tree.file("C/Data/report.txt", "r");
        tree.link(tree.path("Outside"), "C/out");                 // absolute, to a folder
        tree.link(tree.path("Outside/secret.txt"), "C/outfile");  // to a file
        tree.link("../Outside", "C/rel");                         // relative
        tree.link(tree.path("C/out"), "C/chain");                 // a link to a link out
        tree.link("../..", "C/Data/up");                          // climbs above the drive
        tree.link(tree.path("Outside/new.txt"), "C/dangling");    // would create outside
        tree.link("Data", "C/inside");                            // a sibling folder
        tree.link(tree.path("C/Data/report.txt"), "C/insidefile");
        tree.link(".", "C/self");  // the drive's own folder
        drives.set('C', DriveKinds::Fixed, tree.path("C"));
    }
    // Returns the error code, 0 for success, and leaves the resolved path in the native member,
    // which the next call overwrites.
    int resolve(std::string_view path, bool matchLast = true) {
        return resolveWindowsPath(drives, codePage, path, native, matchLast);
    }
    // The letter must already be mapped, since the entry is used without a check. EXPECT stands
    // here because gtest's ASSERT works only in functions that return void.
    std::vector<std::string> rootNames(char letter) {
        std::vector<FindEntry> entries;
        const DriveEntry* drive = drives.find(letter);
        EXPECT_EQ(searchFolder(NativePath{drive->folder, drive, true}, codePage, entries), 0);
        std::vector<std::string> names;
        names.reserve(entries.size());
        for (const FindEntry& e : entries) names.push_back(e.name);
        // A directory gives its entries in no fixed order, so they are sorted for comparison.
        // Sorting goes by byte value, which puts "Data" before the lower-case names.
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempTree tree;
    DriveMap drives;
    CodePage codePage;
    NativePath native;
};

const char* const kOutsidePaths[] = {
    "C:\\out",
    "C:\\out\\secret.txt",
    "C:\\OUT\\Secret.txt",  // matched without regard to case, then refused
    "C:\\out\\Deep",
    "C:\\out\\new.txt",  // nothing there yet: creating it would land outside
    "C:\\outfile",
    "C:\\rel\\secret.txt",
    "C:\\chain\\secret.txt",
    "C:\\Data\\up",
    "C:\\Data\\up\\Outside\\secret.txt",
    "C:\\dangling",
    "C:\\inside\\up\\Outside",  // an inside link, then one that climbs out
};

TEST_F(WideLinksTest, APathThroughALinkThatLeadsOutsideTheDriveIsRefused) {
    for (const char* path : kOutsidePaths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resolve(path), WinError::AccessDenied);
        // A refusal must not leave a path behind that a caller could still open.
        EXPECT_TRUE(native.path.empty());
    }
    EXPECT_EQ(resolve("C:\\outfile", false), WinError::AccessDenied);  // a rename's new name
}

TEST_F(WideLinksTest, LinksThatStayInsideTheDriveAreFollowed) {
    struct Case {
        const char* windows;
        std::string native;
    };
    // The link's name stays in the result: "C:\\inside\\REPORT.TXT" becomes C/inside/report.txt,
    // not C/Data/report.txt. Only the letter case is taken from the disk.
    const Case cases[] = {
        {"C:\\inside\\REPORT.TXT", tree.path("C/inside/report.txt")},
        {"C:\\inside\\Sub", tree.path("C/inside/Sub")},
        {"C:\\insidefile", tree.path("C/insidefile")},
        {"C:\\self\\self\\Data", tree.path("C/self/self/Data")},
        {"C:\\inside\\new.txt", tree.path("C/inside/new.txt")},
        {"C:\\rel\\..\\Data", tree.path("C/Data")},  // ".." is taken by name first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        ASSERT_EQ(resolve(c.windows), 0);
        EXPECT_EQ(native.path, c.native);
    }
}

TEST_F(WideLinksTest, ADriveFolderReachedThroughALinkKeepsItsInsideLinks) {
    // Drive V's folder is itself a link to C, so one place has two spellings. insidefile points to
    // a path below C and viaData to one below Via; comparing the link's text with the drive folder
    // would wrongly refuse one of them on each drive.
    tree.link(tree.path("C"), "Via");
    tree.link(tree.path("Via/Data"), "C/viaData");  // inside, spelled through the link
    drives.set('V', DriveKinds::Fixed, tree.path("Via"));
    for (const char* path : {"V:\\inside\\report.txt", "V:\\viaData\\report.txt", "V:\\insidefile",
                             "C:\\viaData\\Sub"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resolve(path), 0);
    }
    EXPECT_EQ(resolve("V:\\out\\secret.txt"), WinError::AccessDenied);
}

TEST_F(WideLinksTest, ADriveWithWideLinksFollowsEveryLinkAndNoOtherDriveDoes) {
    // Both letters share one folder, which shows that the setting belongs to the drive and not to
    // the folder.
    drives.set('D', DriveKinds::Fixed, tree.path("C"));  // the same folder, bounded
    // The letter is matched without regard to case, and a letter that is not mapped gives false.
    ASSERT_TRUE(drives.setWideLinks('c', true));
    EXPECT_FALSE(drives.setWideLinks('Q', true));
    for (const char* path : kOutsidePaths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resolve(path), 0);
        std::string onD(path);
        onD[0] = 'D';
        EXPECT_EQ(resolve(onD), WinError::AccessDenied);
    }
    // The loop ended with a refused path on D, so a path on C is resolved again before native is
    // read.
    ASSERT_EQ(resolve("C:\\out\\secret.txt"), 0);
    EXPECT_EQ(native.path, tree.path("C/out/secret.txt"));
}

TEST_F(WideLinksTest, ListingsLeaveOutLinksThatLeadOutside) {
    EXPECT_EQ(rootNames('C'), (std::vector<std::string>{"Data", "inside", "insidefile", "self"}));
    // The links to the outside now appear, but dangling is still left out, as it leads to nothing
    // that could be listed.
    drives.setWideLinks('C', true);
    EXPECT_EQ(rootNames('C'), (std::vector<std::string>{"Data", "chain", "inside", "insidefile",
                                                        "out", "outfile", "rel", "self"}));
}

TEST_F(WideLinksTest, OnlyInsideLinksCountAsSubfolders) {
    const DriveEntry* drive = drives.find('C');
    tree.folder("C/Probe");
    tree.link(tree.path("Outside"), "C/Probe/away");
    const NativePath probe{tree.path("C/Probe"), drive, false};
    // Starts as true so that the false below must come from the call itself.
    bool found = true;
    ASSERT_EQ(hasVisibleSubfolder(probe, codePage, found), 0);
    EXPECT_FALSE(found);
    tree.link(tree.path("C/Data/Sub"), "C/Probe/near");
    ASSERT_EQ(hasVisibleSubfolder(probe, codePage, found), 0);
    EXPECT_TRUE(found);

    // A second folder is needed because Probe now holds an inside link and would give true with or
    // without wide links. Probe2 holds only the link to the outside.
    tree.folder("C/Probe2");
    tree.link(tree.path("Outside"), "C/Probe2/away");
    drives.setWideLinks('C', true);
    ASSERT_EQ(hasVisibleSubfolder(NativePath{tree.path("C/Probe2"), drive, false}, codePage, found),
              0);
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace tandrel
