/*
 * Checks how Windows paths and names are turned into native ones and back. The fixture maps drive
 * C to a temporary folder, and its tests resolve paths against the files there, covering dots,
 * letter case, links, the code page and the error for paths that cannot be used. The name tests at
 * the end need no drive: they convert single names between UTF-8 and the code page in both
 * directions.
 */
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/drive_map.h"
#include "platform/windows_errors.h"
#include "platform/windows_path.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

class WindowsPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree.folder("Data/Sub");
        tree.file("Data/Report.txt", "r");
        drives.set('C', DriveKinds::Fixed, tree.root());
    }
    // With matchLast false the last component is kept as written, while the folders before it are
    // still matched against the disk.
    int resolve(std::string_view path, bool matchLast = true) {
        return resolveWindowsPath(drives, codePage, path, native, matchLast);
    }

    test::TempTree tree;
    DriveMap drives;
    CodePage codePage;
    NativePath native;
};

TEST_F(WindowsPathTest, DotsNeverClimbAboveTheDriveFolder) {
    struct Case {
        const char* windows;
        std::string native;
        bool root;
    };
    // Dots are worked out on the names alone, so the folder "a" need not exist: in the second row
    // the first ".." removes "a", the next two have nothing left to remove, and x lands directly
    // in the drive folder. Forward slashes, doubled slashes and a trailing slash are accepted as
    // well.
    const Case cases[] = {
        {"C:\\..\\..\\etc", tree.path("etc"), false},
        {"C:\\a\\..\\..\\..\\x", tree.path("x"), false},
        {"C:\\..", tree.root(), true},
        {"C:\\", tree.root(), true},
        {"C:", tree.root(), true},
        {"c:\\Data\\.\\Sub\\..\\Report.txt", tree.path("Data/Report.txt"), false},
        {"C:/Data//Sub/", tree.path("Data/Sub"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        // ASSERT keeps a failed call from reaching native.drive->letter below, where the pointer
        // might not be set.
        ASSERT_EQ(resolve(c.windows), 0);
        EXPECT_EQ(native.path, c.native);
        EXPECT_EQ(native.isDriveRoot, c.root);
        EXPECT_EQ(native.drive->letter, 'C');
    }
}

TEST_F(WindowsPathTest, ComponentsMatchWithoutRegardToCaseWhenNoExactMatchExists) {
    ASSERT_EQ(resolve("C:\\DATA\\report.TXT"), 0);
    EXPECT_EQ(native.path, tree.path("Data/Report.txt"));

    ASSERT_EQ(resolve("C:\\Data\\New File.txt"), 0);  // nothing to match: as given
    EXPECT_EQ(native.path, tree.path("Data/New File.txt"));

    // DATA is still corrected to Data, but report.txt keeps its new spelling although Report.txt
    // exists. Matching it would turn a change of case into a rename to the old name.
    ASSERT_EQ(resolve("C:\\DATA\\report.txt", false), 0);  // the new name of a rename
    EXPECT_EQ(native.path, tree.path("Data/report.txt"));

    // Data and data now exist side by side, which takes a file system that tells case apart.
    tree.folder("data");  // an exact match wins over the other spelling
    ASSERT_EQ(resolve("C:\\data"), 0);
    EXPECT_EQ(native.path, tree.path("data"));
}

TEST_F(WindowsPathTest, RefusesWhatNoWindowsPathCouldName) {
    struct Case {
        std::string windows;
        int error;
    };
    // The row with 256 letters is one over the longest name allowed, 255.
    const Case cases[] = {
        {"Q:\\Data", WinError::PathNotFound},  // drive not mapped
        {"Data\\x", WinError::PathNotFound},   // no drive letter
        {"", WinError::PathNotFound},
        {"C:\\a*b", WinError::InvalidName},
        {"C:\\a|b", WinError::InvalidName},
        {"C:\\a:b", WinError::InvalidName},
        {std::string("C:\\a\x01", 5), WinError::InvalidName},
        {"C:\\" + std::string(256, 'x'), WinError::FilenameTooLong},
        {"C:\\\x81", WinError::InvalidName},  // a byte Windows-1252 leaves undefined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(resolve(c.windows), c.error);
    }
}

TEST_F(WindowsPathTest, CodePageBytesBecomeUtf8Names) {
    // In Windows-1252 the byte E9 is an accented e, which takes two bytes in UTF-8, and 80 is the
    // euro sign, which takes three.
    ASSERT_EQ(resolve("C:\\Caf\xE9 \x80.txt"), 0);
    EXPECT_EQ(native.path, tree.path("Caf\xC3\xA9 \xE2\x82\xAC.txt"));
}

TEST_F(WindowsPathTest, SymbolicLinksInsideADriveAreFollowed) {
    tree.link(tree.path("Data"), "Shortcut");
    // Letter case is matched on both sides of the link: first its own name in the drive folder,
    // then the file in the folder it leads to.
    ASSERT_EQ(resolve("C:\\shortcut\\REPORT.TXT"), 0);
    EXPECT_EQ(native.path, tree.path("Shortcut/Report.txt"));
    // Going up from inside a link is taken by name, so it stays in the drive.
    ASSERT_EQ(resolve("C:\\Shortcut\\..\\..\\x"), 0);
    EXPECT_EQ(native.path, tree.path("x"));
}

TEST(WindowsNameTest, LeavesOutNamesAPeerCouldNotShowOrAddress) {
    CodePage codePage;
    std::string name;
    EXPECT_TRUE(windowsNameOf(codePage, "Caf\xC3\xA9.txt", name));
    EXPECT_EQ(name, "Caf\xE9.txt");
    // Linux allows these names, but a peer would read a backslash as a separator or could not type
    // the others. The last one is valid UTF-8 whose characters Windows-1252 does not have.
    for (const char* bad : {"a*b", "a|b", "a\\b", "a:b", "a?b", "a\"b", "a<b", "a\nb",
                            "\xE6\x97\xA5\xE6\x9C\xAC.txt"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(windowsNameOf(codePage, bad, name));
    }
}

// A peer's name as this PC would write it: what it cannot hold gives the
// error that the copy skips the file with.
TEST(WindowsNameTest, APeersNameThisPCCannotHoldGivesItsError) {
    CodePage codePage;
    // The limit counts bytes of the native name, not letters: 128 letters of two bytes make 256,
    // one over 255. The literal with \x01 is split because the b after it would otherwise be read
    // as part of the hex number, and the one with \0 needs its length given or it would end at the
    // null.
    struct Case {
        std::string name;
        int error;
    } cases[] = {
        {"Caf\xE9.txt", 0},
        {std::string(255, 'a'), 0},
        {"C:x", WinError::InvalidName},
        {"a\x01"
         "b",
         WinError::InvalidName},
        {std::string("a\0b", 3), WinError::InvalidName},
        {"a\tb", WinError::InvalidName},
        {"q?.txt", WinError::InvalidName},
        {"\x81.txt", WinError::InvalidName},  // no letter in 1252
        {std::string(256, 'a'), WinError::FilenameTooLong},
        {std::string(300, 'a'), WinError::FilenameTooLong},
        // 128 one-byte letters that take two bytes each here.
        {std::string(128, '\xE9'), WinError::FilenameTooLong},
    };
    for (const Case& c : cases) {
        // The trace shows at most 20 bytes of the name; the size tells the rows made of one
        // repeated letter apart.
        SCOPED_TRACE(c.name.substr(0, 20) + " (" + std::to_string(c.name.size()) + ")");
        std::string native;
        EXPECT_EQ(nativeNameOf(codePage, c.name, native), c.error);
    }
}

}  // namespace
}  // namespace tandrel
