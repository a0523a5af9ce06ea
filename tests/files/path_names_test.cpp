/*
 * Checks the small helpers that work on Windows path text: joining and splitting, finding a
 * drive's kind in a list, and the 8.3 rule for names. The first two groups work on strings alone.
 * The name rule also needs the program state, because a name of the wrong length makes it show a
 * box.
 */
#include <gtest/gtest.h>

#include "app/files/path_names.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

TEST(PathNamesTest, JoinAndSplit) {
    // A folder that already ends in a backslash gets no second one.
    EXPECT_EQ(JoinPath("C:\\", "a.txt"), "C:\\a.txt");
    EXPECT_EQ(JoinPath("C:\\Data", "a.txt"), "C:\\Data\\a.txt");
    EXPECT_EQ(JoinPath("C:\\Data\\", "a.txt"), "C:\\Data\\a.txt");

    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The root keeps its backslash, since "C:" alone would not name it, while "C:\\Data\\" loses
    // the last one and has an empty name.
    const Case cases[] = {
        {"C:\\a.txt", "C:\\", "a.txt"},
        {"C:\\Data\\Sub\\a.txt", "C:\\Data\\Sub", "a.txt"},
        {"C:\\Data\\", "C:\\Data", ""},
        {"C:\\", "C:\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.name, c.name);
    }
}

TEST(PathNamesTest, DriveKindFollowsTheLetterInTheList) {
    // The list is made of pairs of drive letter and kind digit: "A4C5D6" gives A kind 4, C kind 5
    // and D kind 6. The letter's case does not matter, and 0 means not found.
    EXPECT_EQ(DriveKind("c:\\data", "A4C5D6"), 5);
    EXPECT_EQ(DriveKind("D:\\", "A4C5D6"), 6);
    EXPECT_EQ(DriveKind("E:\\", "A4C5D6"), 0);
    EXPECT_EQ(DriveKind("5:\\", "A4C5D6"), 0);  // a kind digit is no drive letter
    EXPECT_EQ(DriveKind("", "A4C5D6"), 0);
}

class IsDosNameTest : public test::DriveFixture {};

TEST_F(IsDosNameTest, TheEightDotThreeRule) {
    struct Case {
        const char* name;
        bool accepted;
        bool box;
    };
    // AUTOEXEC.BAT just fits with 8 and 3 characters; NINECHARS is one too long. A blank is
    // refused without a box, so there the caller learns of it from the result alone.
    const Case cases[] = {
        {"README.TXT", true, false},   {"AUTOEXEC.BAT", true, false},
        {"NOEXT", true, false},        {"A.B.C", true, false},  // rest after the first dot: "B.C"
        {"MY FILE.TXT", false, false}, {"LONGFILENAME.TXT", false, true},
        {"FILE.HTML", false, true},    {"NINECHARS", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.boxes.clear();
        EXPECT_EQ(IsDosName(state, c.name), c.accepted);
        ASSERT_EQ(user.boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(user.boxes[0].text, QStringLiteral("Not a legal DOS name"));
            EXPECT_EQ(user.boxes[0].title, QStringLiteral("Can't Rename File."));
            EXPECT_EQ(user.boxes[0].icon, MsgIcon::Exclamation);
        }
    }
}

}  // namespace
}  // namespace tandrel
