/*
 * Tests the checks on short names and link paths and the translation of errno values into Windows
 * error numbers. Each table pairs an input with its expected result, and the trace names the row
 * that failed.
 */
#include <gtest/gtest.h>

#include "platform/file_names.h"
#include "platform/windows_errors.h"

#include <cerrno>

namespace tandrel {
namespace {

TEST(FileNamesTest, ShortNamesAreEightDotThree) {
    // Up to eight characters, then at most one dot with one to three more, in either letter case.
    // LONGFILENAME has twelve, HTML four, and .profile has nothing before its dot.
    const std::pair<const char*, bool> cases[] = {
        {"README.TXT", true},
        {"AUTOEXEC.BAT", true},
        {"a", true},
        {"notes.txt", true},
        {"LONGFILENAME.TXT", false},
        {"FILE.HTML", false},
        {"A B.TXT", false},
        {".profile", false},
        {"a.b.c", false},
        {"name.", false},
        {"", false},
        {"a+b.txt", false},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(isShortName(name), expected);
    }
}

TEST(FileNamesTest, LinkPathsAreDrivePathsOfNamesWindowsAllows) {
    // A path needs a letter, a colon and a backslash, so "C:" alone fails. Bytes above 0x7F pass;
    // a tab does not.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\", true},        {"c:\\Data\\a b.txt", true},
        {"C:\\Data\\", true},  {"D:\\\xE9t\xE9", true},
        {"C:\\*", false},      {"C:\\a|b", false},
        {"C:\\x?.txt", false}, {"C:\\a/b", false},
        {"C:\\a:b", false},    {"C:\\a\tb", false},
        {"C:\\\"q\"", false},  {"C:", false},
        {"Data\\a", false},    {"1:\\a", false},
        {"", false},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(isLinkPath(path), expected);
    }
}

TEST(WindowsErrorsTest, ErrnoBecomesWindowsNumbers) {
    const std::pair<int, int> cases[] = {
        {0, 0},           {ENOENT, 2}, {ENOTDIR, 3},        {EACCES, 5},
        {EPERM, 5},       {EBUSY, 32}, {EEXIST, 183},       {ENOSPC, 112},
        {EDQUOT, 112},    {EROFS, 19}, {ENAMETOOLONG, 206}, {EINVAL, 87},
        {ENOTEMPTY, 145}, {EIO, 1117}, {ENOMEM, 8},         {ELOOP, 31},
    };
    for (const auto& [errnoValue, windows] : cases) {
        SCOPED_TRACE(errnoValue);
        EXPECT_EQ(windowsErrorFromErrno(errnoValue), windows);
    }
    // ENOENT does not tell which part of a path is missing. Here the parent folder is absent,
    // which gives 3; below, /tmp exists and only the last part is missing, which gives 2.
    EXPECT_EQ(windowsErrorForPath(ENOENT, "/tmp/none-such-folder-tandrel/x"), 3);
    EXPECT_EQ(windowsErrorForPath(ENOENT, "/tmp/none-such-file-tandrel"), 2);
}

}  // namespace
}  // namespace tandrel
