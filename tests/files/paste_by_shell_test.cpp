#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/paste_by_shell.h"
#include "platform/windows_errors.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

class PasteByShellTest : public test::DriveFixture {
  protected:
    void SetUp() override {
        folder("Data/Sub");
        file("Data/a.txt", "a");
        folder("Target");
    }
    PasteResult paste(const std::string& operation, const std::vector<std::string>& items,
                      const std::string& destination, int flags = 16) {
        std::vector<std::string> entries{operation, "lvLocal", destination};
        entries.insert(entries.end(), items.begin(), items.end());
        state.lstClipBoard = ProgramClipboard::fromEntries(entries);
        return PasteByShell(state, destination, flags);
    }
};

// A paste that fails part-way reports itself aborted, so that its callers
// read the folders again instead of taking it for done.
TEST_F(PasteByShellTest, AFailedPasteIsReportedAbortedWithItsError) {
    // A missing destination folder gives FileNotFound, the same as a missing source, while a drive
    // that does not exist gives PathNotFound.
    struct Case {
        const char* operation;
        std::vector<std::string> items;
        const char* destination;
        int error;
    } cases[] = {
        {"Copy", {"C:\\Data\\gone.txt"}, "C:\\Target", WinError::FileNotFound},
        {"Cut", {"C:\\Data\\a.txt"}, "C:\\Missing", WinError::FileNotFound},
        {"Copy", {"C:\\Data"}, "C:\\Data\\Sub", WinError::AccessDenied},  // into itself
        {"Cut", {"C:\\"}, "C:\\Target", WinError::AccessDenied},          // a drive root
        {"Copy", {"Q:\\a.txt"}, "C:\\Target", WinError::PathNotFound},
    };
    for (const Case& c : cases) {
        const PasteResult r = paste(c.operation, c.items, c.destination);
        EXPECT_TRUE(r.aborted) << c.items[0] << " into " << c.destination;
        EXPECT_EQ(r.error, c.error) << c.items[0] << " into " << c.destination;
    }
    // The checks run after the whole table: no failed paste left anything in Target, and the file
    // of the failed cut is still in its place.
    EXPECT_EQ(namesIn("Target"), QStringList());
    EXPECT_EQ(contents("Data/a.txt"), "a");
}

TEST_F(PasteByShellTest, APasteThatWentThroughIsNotAborted) {
    const PasteResult copy = paste("Copy", {"C:\\Data\\a.txt", "C:\\Data\\Sub"}, "C:\\Target");
    EXPECT_FALSE(copy.aborted);
    EXPECT_EQ(copy.error, 0);
    EXPECT_EQ(namesIn("Target"), (QStringList{"Sub", "a.txt"}));

    // Cut and pasted where they are, the items stay as they are, even with
    // the flag that renames copies.
    for (int flags : {16, 8 | 16}) {
        // DATA, Data and data are the same folder, so the test for "already there" has to ignore
        // letter case. Otherwise flag 8 would rename a.txt.
        const PasteResult move =
            paste("Cut", {"C:\\DATA\\a.txt", "C:\\Data\\Sub"}, "C:\\data", flags);
        EXPECT_FALSE(move.aborted) << flags;
        EXPECT_EQ(namesIn("Data"), (QStringList{"Sub", "a.txt"})) << flags;
    }
    // Target already holds an a.txt from the copy above. The one from Data clashes with it and
    // becomes "a - Copy.txt" under flag 8, while Target's own a.txt is already in place and keeps
    // its name.
    const PasteResult move =
        paste("Cut", {"C:\\Data\\a.txt", "C:\\Target\\a.txt"}, "C:\\Target", 8 | 16);
    EXPECT_FALSE(move.aborted);
    EXPECT_EQ(namesIn("Target"), (QStringList{"Sub", "a - Copy.txt", "a.txt"}));
}

}  // namespace
}  // namespace tandrel
