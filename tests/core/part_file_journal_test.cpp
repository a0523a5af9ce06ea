#include "app/core/part_file_journal.h"

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QByteArrayView>
#include <QDir>

#include "app/core/app_state.h"
#include "app/core/part_files.h"
#include "app/core/transfer_file_handle.h"
#include "core/gone_process.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

// The sweeps' clock: a fixed moment, so that no case depends on today.
constexpr int64_t Now = 1'800'000'000;

class PartFileJournalTest : public ::testing::Test, protected test::TempTree {
  protected:
    PartFileJournalTest() {
        folder("Program");
        folder("Dst");
    }
    std::string journalPath() const { return path("Program/Tandrel.Parts"); }
    // What a copy killed in the middle of writing `relative` leaves: its
    // temporary file, with a few bytes in it, and its record.
    ProcessOwner killedWhileWriting(const std::string& relative) {
        return test::killedProcess([&] {
            PartFileJournal journal(journalPath());
            TransferFile handle;
            handle.useJournal(&journal);
            if (handle.openForWriting(path(relative)) == 0)
                (void)!::write(handle.fd(), "partial", 7);
            ::raise(SIGKILL);  // before the handle's end could clean up
        });
    }
    std::vector<PartRecord> recordsOf(const ProcessOwner& owner) const {
        std::vector<PartRecord> found;
        for (const PartRecord& r : PartFileJournal(journalPath()).records())
            if (r.owner == owner) found.push_back(r);
        return found;
    }
};

TEST_F(PartFileJournalTest, RecordsAreOneLineOfPlainTextEachAndKeepEveryPathAsGiven) {
    PartFileJournal journal(journalPath());
    const std::vector<std::string> paths = {
        "/home/me/Dst/" + newPartFileName(),
        "/home/me/Bücher/ein Buch.txt",
        std::string("/mnt/old/\xE4rger.txt"),  // Latin-1 bytes: no UTF-8
        "/tmp/tab\there",
        "/tmp/line\nbreak",
        "/tmp/100%25",
    };
    for (const std::string& p : paths) EXPECT_TRUE(journal.add(p)) << p;
    std::vector<PartRecord> expected;
    for (const std::string& p : paths) expected.push_back({thisProcess(), p});
    EXPECT_EQ(journal.records(), expected);

    const std::string text = contents("Program/Tandrel.Parts");
    EXPECT_TRUE(QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), qsizetype(paths.size()) + 1);
    EXPECT_NE(text.find(ownerText(thisProcess()) + "\t/home/me/Bücher/ein Buch.txt\n"),
              std::string::npos);

    EXPECT_TRUE(journal.remove(paths[2]));
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(journal.records(), expected);
    for (const std::string& p : paths) EXPECT_TRUE(journal.remove(p));
    EXPECT_TRUE(journal.records().empty());
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));
    EXPECT_TRUE(journal.remove(paths[0]));  // no journal: nothing to do
}

TEST_F(PartFileJournalTest, TheSweepRemovesWhatKilledCopiesLeftAndNothingElse) {
    const ProcessOwner killed = killedWhileWriting("Dst/big.bin");
    const std::vector<PartRecord> left = recordsOf(killed);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(contents(left[0].path.substr(root().size() + 1)), "partial");

    // This process, still writing.
    PartFileJournal journal(journalPath());
    TransferFile living;
    living.useJournal(&journal);
    ASSERT_EQ(living.openForWriting(path("Dst/living.bin")), 0);

    // Records of a killed copy that name no temporary file of its own.
    file("Dst/plain.txt", "precious");
    file("Other", "precious");
    const ProcessOwner pretender = test::killedProcess([&] {
        PartFileJournal journal(journalPath());
        const std::string link = path("Dst/" + partFileName(thisProcess(), 1));
        (void)!::symlink(path("Other").c_str(), link.c_str());
        journal.add(link);
        journal.add(path("Dst/plain.txt"));
        journal.add(path("Dst/" + partFileName(thisProcess(), 2)));  // gone already
    });
    ASSERT_EQ(recordsOf(pretender).size(), 3u);

    EXPECT_TRUE(journal.sweep(Now));
    EXPECT_FALSE(exists(left[0].path.substr(root().size() + 1)));
    EXPECT_EQ(journal.records(), (std::vector<PartRecord>{{thisProcess(), living.temporary()}}));
    EXPECT_TRUE(exists(living.temporary().substr(root().size() + 1)));
    EXPECT_TRUE(exists("Dst/" + partFileName(pretender, 1)));
    EXPECT_EQ(contents("Other"), "precious");
    EXPECT_EQ(contents("Dst/plain.txt"), "precious");
    living.close();
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));
}

TEST_F(PartFileJournalTest, APartialFileItsFolderWillNotLetGoKeepsItsRecord) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const ProcessOwner killed = killedWhileWriting("Dst/big.bin");
    ASSERT_EQ(recordsOf(killed).size(), 1u);
    ::chmod(path("Dst").c_str(), 0555);
    EXPECT_TRUE(PartFileJournal(journalPath()).sweep(Now));
    EXPECT_EQ(recordsOf(killed).size(), 1u);
    ::chmod(path("Dst").c_str(), 0755);
    EXPECT_TRUE(PartFileJournal(journalPath()).sweep(Now));
    EXPECT_TRUE(recordsOf(killed).empty());
    EXPECT_EQ(QDir(QString::fromStdString(path("Dst"))).entryList(QDir::Hidden | QDir::Files),
              QStringList());
}

// Two copies changing one journal at once: without the lock, or with a lock
// on a file another change has just replaced, records get lost.
TEST_F(PartFileJournalTest, CopiesSharingAJournalLoseNoRecord) {
    constexpr int Records = 200;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] != 0) continue;
        ::close(gate[1]);
        char go;
        (void)!::read(gate[0], &go, 1);  // both start once the parent closes its end
        PartFileJournal journal(journalPath());
        bool all = true;
        for (int i = 0; i < Records; ++i)
            all = journal.add("/copy" + std::to_string(c) + "/" + std::to_string(i)) && all;
        // Every other record goes again, so that removals race as well.
        for (int i = 0; i < Records; i += 2)
            all = journal.remove("/copy" + std::to_string(c) + "/" + std::to_string(i)) && all;
        ::_exit(all ? 0 : 1);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> expected;
    for (int c = 0; c < 2; ++c)
        for (int i = 1; i < Records; i += 2)
            expected.insert("/copy" + std::to_string(c) + "/" + std::to_string(i));
    std::set<std::string> found;
    for (const PartRecord& r : PartFileJournal(journalPath()).records()) found.insert(r.path);
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(exists("Program/Tandrel.Parts.new"));
}

TEST_F(PartFileJournalTest, StartUpSweepsTheProgramFoldersJournalAndRecordsIntoIt) {
    const ProcessOwner killed = killedWhileWriting("Dst/big.bin");
    const std::vector<PartRecord> left = recordsOf(killed);
    ASSERT_EQ(left.size(), 1u);

    AppState state;
    state.programFolder = QString::fromStdString(path("Program"));
    startPartFileJournal(state);
    EXPECT_EQ(state.partFileJournal.path(), journalPath());
    EXPECT_FALSE(exists(left[0].path.substr(root().size() + 1)));
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));

    ASSERT_EQ(state.TransferFileHandle.openForWriting(path("Dst/new.bin")), 0);
    EXPECT_EQ(recordsOf(thisProcess()),
              (std::vector<PartRecord>{{thisProcess(), state.TransferFileHandle.temporary()}}));
    EXPECT_EQ(state.TransferFileHandle.putInPlace(), 0);
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));
}

}  // namespace
}  // namespace tandrel
