/*
 * Drives a transfer file through opening, writing and putting in place, and checks what is left on
 * the disk. Opening a destination also clears its folder of part files whose owner process is
 * gone. An optional journal holds a record of the temporary file from the open until the file is
 * put in place, closed or replaced by the next open. A journal that fails must leave the transfer
 * itself unharmed.
 */
#include "app/core/transfer_file_handle.h"

#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>

#include "app/core/part_files.h"
#include "core/gone_process.h"
#include "platform/file_names.h"
#include "platform/windows_errors.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

class TransferFileHandleTest : public ::testing::Test, protected test::TempTree {
  protected:
    TransferFileHandleTest() {
        folder("Dst");
        folder("Other");
        folder("Program");
    }
    // A file written through `handle` and put in place.
    void writeAndPlace(const std::string& relative, const std::string& data) {
        ASSERT_EQ(handle.openForWriting(path(relative)), WinError::Success);
        ASSERT_EQ(::write(handle.fd(), data.data(), data.size()), ssize_t(data.size()));
        ASSERT_EQ(handle.putInPlace(), WinError::Success);
        EXPECT_EQ(contents(relative), data);
    }

    QStringList namesIn(const std::string& relative) const {
        return QDir(QString::fromStdString(path(relative)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    PartFileJournal journal{path("Program/Tandrel.Parts")};
    // Declared after the journal and so destroyed before it: the pointer given to useJournal stays
    // valid as long as the handle lives.
    TransferFile handle;
};

TEST_F(TransferFileHandleTest, OpeningAFileRemovesWhatGoneCopiesLeftInItsFolderOnly) {
    const ProcessOwner gone = test::killedProcess();
    ProcessOwner foreign = gone;
    // Flipping one bit is sure to give another system than this one, while the rest of the owner
    // stays equal.
    foreign.system ^= 1;
    struct Entry {
        std::string relative;
        bool removed;
    };
    // Both the owner and the exact form of the name count. Number 5 lacks the first character of
    // its part name, and the next entry has the prefix but no owner, so both stay. Number 6 would
    // qualify but lies in a folder that is not opened.
    const Entry entries[] = {
        {"Dst/" + partFileName(gone, 1), true},
        {"Dst/" + partFileName(gone, 2), true},
        {"Dst/" + partFileName(thisProcess(), 3), false},  // still being written
        {"Dst/" + partFileName(foreign, 4), false},        // cannot be judged from here
        {"Dst/" + partFileName(gone, 5).substr(1), false},
        {"Dst/" + std::string(TransferTempPrefix) + "0123456789abcdef", false},
        {"Dst/keep.txt", false},
        {"Other/" + partFileName(gone, 6), false},
    };
    for (const Entry& e : entries) file(e.relative, "partial");
    file("Other/target", "precious");
    // A link and a folder that bear a gone owner's part name must survive, or the cleanup could
    // cost the user the link's target or the folder's contents.
    link(path("Other/target"), "Dst/" + partFileName(gone, 7));
    folder("Dst/" + partFileName(gone, 8));
    file("Dst/" + partFileName(gone, 8) + "/inside", "precious");

    // The cleanup happens in the openForWriting of this call, so everything above has to be on the
    // disk first.
    writeAndPlace("Dst/new.txt", "new");
    for (const Entry& e : entries) EXPECT_EQ(exists(e.relative), !e.removed) << e.relative;
    EXPECT_TRUE(exists("Dst/" + partFileName(gone, 7)));
    EXPECT_EQ(contents("Other/target"), "precious");
    EXPECT_EQ(contents("Dst/" + partFileName(gone, 8) + "/inside"), "precious");
}

TEST_F(TransferFileHandleTest, AJournalHoldsATemporaryFileJustWhileItExists) {
    handle.useJournal(&journal);
    ASSERT_EQ(handle.openForWriting(path("Dst/a.txt")), WinError::Success);
    const std::vector<PartRecord> open{{thisProcess(), handle.temporary()}};
    EXPECT_EQ(journal.records(), open);
    ASSERT_EQ(handle.putInPlace(), WinError::Success);
    EXPECT_TRUE(journal.records().empty());
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));  // an empty journal is no file

    // A write that is stopped, and one that the next open ends.
    ASSERT_EQ(handle.openForWriting(path("Dst/b.txt")), WinError::Success);
    handle.close();
    ASSERT_EQ(handle.openForWriting(path("Dst/c.txt")), WinError::Success);
    ASSERT_EQ(handle.openForWriting(path("Dst/d.txt")), WinError::Success);
    // Opening d.txt dropped the record of c.txt, so one record is left and not two.
    EXPECT_EQ(journal.records(), (std::vector<PartRecord>{{thisProcess(), handle.temporary()}}));
    handle.close();
    EXPECT_TRUE(journal.records().empty());
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));
    EXPECT_EQ(contents("Dst/a.txt"), "");
}

TEST_F(TransferFileHandleTest, AJournalThatCannotBeWrittenNeverFailsATransfer) {
    // The journal fails in two ways: its folder does not exist, or a folder stands where its file
    // should be.
    const std::string places[] = {"Program/missing/Tandrel.Parts", "Program/Folder"};
    folder("Program/Folder");
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        PartFileJournal broken(path(place));
        EXPECT_FALSE(broken.add(path("Dst/x")));
        handle.useJournal(&broken);
        writeAndPlace("Dst/data.bin", "all of it");
        ASSERT_EQ(handle.openForWriting(path("Dst/stopped.bin")), WinError::Success);
        handle.close();
        // The stopped write took its temporary file with it although no journal knew of it. In the
        // second round data.bin exists already, so putting it in place also has to replace a file.
        EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("data.bin")});
    }
    // The last journal ended with the loop body, so the handle, which outlives it, must drop its
    // pointer.
    handle.useJournal(nullptr);
}

}  // namespace
}  // namespace tandrel
