/*
 * Checks the questions asked about files, folders and drives: size and date, existence, free
 * space, and the spelling of a path on the disk. Paths are matched without regard to letter case,
 * and most queries return an error code and put their answer in an argument. That argument is set
 * on failure too, so an old answer cannot pass for a new one.
 */
#include <gtest/gtest.h>

#include "app/catalogue/payload_text.h"
#include "app/files/display_texts.h"
#include "app/files/file_queries.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class FileQueriesTest : public test::DriveFixture {};

TEST_F(FileQueriesTest, FileInfoReportsFilesOnly) {
    folder("Data");
    file("Data/a.txt", std::string(1500, 'x'));
    times("Data/a.txt", 1734703386, 1734703386);
    FileInformation info;
    ASSERT_EQ(FileInfo(state, "C:\\DATA\\A.TXT", info), 0);
    EXPECT_TRUE(info.exists);
    EXPECT_EQ(info.size, 1500u);
    EXPECT_EQ(info.sizeText, QStringLiteral("1.5 KB"));
    EXPECT_EQ(info.lastWrite, fileTimeFromTimespec({1734703386, 0}));
    EXPECT_EQ(info.dateText, DateText(info.lastWrite));
    const std::string body = fileInfoReplyBody(state, info);
    // The file time travels as two signed 32-bit halves, high half first, the reverse of the order
    // in a 32-mode folder listing. A number that is not negative has a space where its sign would
    // be.
    EXPECT_EQ(body,
              "Yes*1.5 KB*" + state.codePage.fromUnicode(info.dateText) + "* 31150823*-463451904");

    struct Case {
        const char* path;
        int error;
    };
    // If the parent folder exists, a missing file is no error: the result is 0 and exists is
    // false. PathNotFound means that the folder or the drive is missing.
    const Case absent[] = {
        {"C:\\Data", 0},  // a folder is not a file
        {"C:\\Data\\b.txt", 0},
        {"C:\\", 0},
        {"C:\\Nowhere\\b.txt", WinError::PathNotFound},
        {"Q:\\b.txt", WinError::PathNotFound},
    };
    for (const Case& c : absent) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileInfo(state, c.path, info), c.error);
        // The same object serves all cases, starting with the file found above, so each call has
        // to reset it.
        EXPECT_FALSE(info.exists);
        EXPECT_EQ(fileInfoReplyBody(state, info), "No*** 0* 0");
    }
}

TEST_F(FileQueriesTest, FolderExistsOnlyForFoldersOfMappedDrives) {
    folder("Data");
    file("a.txt");
    EXPECT_TRUE(FolderExists(state, "C:\\"));
    EXPECT_TRUE(FolderExists(state, "c:\\data"));
    EXPECT_FALSE(FolderExists(state, "C:\\a.txt"));
    EXPECT_FALSE(FolderExists(state, "C:\\Gone"));
    EXPECT_FALSE(FolderExists(state, "Q:\\"));
}

TEST_F(FileQueriesTest, FreeSpaceOfMappedDrivesOnly) {
    uint64_t bytes = 0;
    EXPECT_EQ(FreeSpace(state, 'c', bytes), 0);
    EXPECT_GT(bytes, 0u);
    EXPECT_EQ(FreeSpace(state, 'Q', bytes), WinError::PathNotFound);
    state.driveMap.set('A', 4, native("floppy"));  // no medium: not a mount point
    EXPECT_EQ(FreeSpace(state, 'A', bytes), WinError::NotReady);
    // The amount found for C is gone: a failed query sets the number to 0.
    EXPECT_EQ(bytes, 0u);
}

TEST_F(FileQueriesTest, ShortPathsSpellThePathAsTheDiskDoes) {
    folder("Program Files/Tools");
    file("Program Files/Tools/run.exe");
    // No shortened names are made up: the result is the path with each component spelled as on the
    // disk. A path that does not exist comes back as it was given.
    EXPECT_EQ(ShortPath(state, "c:\\program files\\TOOLS\\Run.EXE"),
              "C:\\Program Files\\Tools\\run.exe");
    EXPECT_EQ(ShortPath(state, "C:\\"), "C:\\");
    EXPECT_EQ(ShortPath(state, "C:\\Missing\\x"), "C:\\Missing\\x");

    std::string shortPath;
    EXPECT_EQ(ShortPathWithError(state, "C:\\PROGRAM FILES", shortPath), 0);
    EXPECT_EQ(shortPath, "C:\\Program Files");
    EXPECT_EQ(ShortPathWithError(state, "C:\\Missing", shortPath), WinError::FileNotFound);
    // The path asked for is handed back along with the error.
    EXPECT_EQ(shortPath, "C:\\Missing");

    const std::string deep(70, 'd');
    folder(deep + "/" + deep);
    // The path has 3 + 70 + 1 + 70 = 144 characters.
    const std::string longPath = "C:\\" + deep + "\\" + deep;
    EXPECT_EQ(ShortPathWithError(state, longPath, shortPath), 0);
    EXPECT_EQ(shortPath, longPath);  // longer than its buffer: unchanged
}

TEST_F(FileQueriesTest, LongNameSpellsTheLastComponentAsItsEntryDoes) {
    folder("Data");
    file("Data/Quarterly Report.txt");
    std::string name;
    EXPECT_EQ(LongName(state, "C:\\data\\QUARTERLY REPORT.TXT", name), 0);
    EXPECT_EQ(name, "Quarterly Report.txt");
    EXPECT_EQ(LongName(state, "C:\\Data\\Gone.txt", name), WinError::FileNotFound);
    // Even on failure the name is filled, with the last component as the caller spelled it.
    EXPECT_EQ(name, "Gone.txt");
}

}  // namespace
}  // namespace tandrel
