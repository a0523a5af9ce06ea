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
        // The child works on its own copy of this object, so the paths agree with the parent's.
        // The journal is attached before the file is opened, since opening is what adds the
        // record.
        return test::killedProcess([&] {
            PartFileJournal journal(journalPath());
            TransferFile handle;
            handle.useJournal(&journal);
            if (handle.openForWriting(path(relative)) == 0)
                (void)!::write(handle.fd(), "partial", 7);
            ::raise(SIGKILL);  // before the handle's end could clean up
        });
    }
    // Opens the journal afresh, so the answer comes from the disk and includes what other
    // processes wrote.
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
    expected.reserve(paths.size());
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

    // Records of a killed instance that name no temporary file of its own.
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

// Two instances changing one journal at once: without the lock, or with a lock
// on a file another change has just replaced, records get lost.
TEST_F(PartFileJournalTest, CopiesSharingAJournalLoseNoRecord) {
    constexpr int Records = 200;
    // Holds the children back: each waits in read until every write end is closed, the parent's
    // last, so that their changes overlap.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The parent goes on to the next fork. A child runs the rest of the body and leaves by
        // _exit, so it never returns into the test framework.
        if (children[c] != 0) continue;
        ::close(gate[1]);
        char go;
        (void)!::read(gate[0], &go, 1);  // both start once the parent closes its end
        PartFileJournal journal(journalPath());
        bool all = true;
        // The call stands before "&& all", so one failure does not stop the remaining changes.
        for (int i = 0; i < Records; ++i)
            all = journal.add("/copy" + std::to_string(c) + "/" + std::to_string(i)) && all;
        // Every other record goes again, so that removals race as well.
        for (int i = 0; i < Records; i += 2)
            all = journal.remove("/copy" + std::to_string(c) + "/" + std::to_string(i)) && all;
        ::_exit(all ? 0 : 1);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    // Both children must have ended before the journal is read, or it could still be changing.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The even numbers were removed, so 1, 3 and so on up to 199 remain: 100 records for each
    // copy.
    std::set<std::string> expected;
    for (int c = 0; c < 2; ++c)
        for (int i = 1; i < Records; i += 2)
            expected.insert("/copy" + std::to_string(c) + "/" + std::to_string(i));
    std::set<std::string> found;
    for (const PartRecord& r : PartFileJournal(journalPath()).records()) found.insert(r.path);
    EXPECT_EQ(found, expected);
    // No unfinished replacement of the journal may be left beside it.
    EXPECT_FALSE(exists("Program/Tandrel.Parts.new"));
}

// ---- partial files kept for a fetch to go on ----

class ResumableRecords : public PartFileJournalTest {
  protected:
    // What a fetch the link broke off leaves: the partial file of
    // `relative` holding `bytes`, kept at `keptAt` by a copy that has ended
    // since (the next start-up's case); the kept file's path.
    std::string keptBy(const std::string& relative, const std::string& bytes, int64_t keptAt,
                       const std::string& source = "C:\\src.bin") {
        test::killedProcess([&] {
            PartFileJournal journal(journalPath());
            TransferFile handle;
            handle.useJournal(&journal);
            if (handle.openForWriting(path(relative)) != 0) return;
            (void)!::write(handle.fd(), bytes.data(), bytes.size());
            ResumeInfo info{"", source, 3'000'000, "1a2b3c*4d5e6f", keptAt};
            handle.keepForResume(info);
        });
        // A forked child draws the kept file's name from a copy of this
        // process's generator: moved on here, the next child draws another.
        (void)newResumeFileName();
        const auto record = PartFileJournal(journalPath()).resumableFor(path(relative));
        if (!record) {
            ADD_FAILURE() << "no resumable record of " << relative;
            return {};
        }
        return record->path;
    }
    std::string relativeOf(const std::string& full) const { return full.substr(root().size() + 1); }
    std::vector<std::string> resumablePaths() const {
        std::vector<std::string> found;
        for (const PartRecord& r : PartFileJournal(journalPath()).records())
            if (r.resume) found.push_back(r.path);
        return found;
    }
};

TEST_F(ResumableRecords, ARecordKeepsAwkwardPathsAndStampsAsGiven) {
    PartFileJournal journal(journalPath());
    const std::vector<ResumeInfo> infos = {
        {"/home/me/Dst/tab\there.bin", "C:\\100%\tsure.bin", 5'000'000'000ull, "1*2", Now},
        {std::string("/mnt/old/\xE4rger.txt"), std::string("C:\\\xE4RGER.TXT"), 1, "%41*\x01\n", 0},
        {"/home/me/Bücher/ein Buch.txt", "C:\\BÜCHER\\EIN BUCH.TXT", 52000, "", -1},
    };
    std::vector<PartRecord> expected;
    for (size_t i = 0; i < infos.size(); ++i) {
        const std::string part = "/home/me/Dst/" + newPartFileName();
        ASSERT_TRUE(journal.add(part));
        const std::string kept = "/kept\t" + std::to_string(i) + "%/" + newResumeFileName();
        ASSERT_TRUE(journal.keepForResume(part, kept, infos[i]));
        expected.push_back({thisProcess(), kept, infos[i]});
    }
    EXPECT_EQ(journal.records(), expected);
    for (const ResumeInfo& info : infos) {
        const auto found = journal.resumableFor(info.target);
        ASSERT_TRUE(found.has_value()) << info.target;
        EXPECT_EQ(found->resume, info);
    }
    EXPECT_FALSE(journal.resumableFor("/home/me/Dst/tab").has_value());

    const std::string text = contents("Program/Tandrel.Parts");
    EXPECT_TRUE(QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), qsizetype(infos.size()) + 1);
}

// A resumable record is kept by a copy that has ended by the next
// start-up: its owner's end is no reason to remove it, its age is.
TEST_F(ResumableRecords, TheSweepKeepsYoungKeptFilesAndRemovesOldOrGoneOnes) {
    const std::string young = keptBy("Dst/young.bin", "young", Now - ResumableSeconds + 1);
    const std::string old = keptBy("Dst/old.bin", "old", Now - ResumableSeconds);
    const std::string future = keptBy("Dst/future.bin", "future", Now + 3600);
    const std::string gone = keptBy("Dst/gone.bin", "gone", Now);
    ASSERT_EQ(::unlink(gone.c_str()), 0);
    const std::string killedPart =
        test::partialFileOfAKilledReceiver(journalPath(), path("Dst/other.bin"));
    ASSERT_EQ(resumablePaths().size(), 4u);

    EXPECT_TRUE(PartFileJournal(journalPath()).sweep(Now));
    EXPECT_EQ(resumablePaths(), std::vector<std::string>{young});
    EXPECT_EQ(contents(relativeOf(young)), "young");
    EXPECT_FALSE(exists(relativeOf(old)));
    // A kept time after now: the clock was set back; the file is of no use.
    EXPECT_FALSE(exists(relativeOf(future)));
    // The ordinary record of a killed instance goes as before.
    EXPECT_FALSE(exists(relativeOf(killedPart)));
    EXPECT_EQ(PartFileJournal(journalPath()).records().size(), 1u);

    // A day after it was kept, the young one goes too.
    EXPECT_TRUE(PartFileJournal(journalPath()).sweep(Now + 1));
    EXPECT_FALSE(exists(relativeOf(young)));
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));
    EXPECT_EQ(QDir(QString::fromStdString(path("Dst"))).entryList(QDir::Hidden | QDir::Files),
              QStringList());
}

// The kept file's name may have been taken by something else meanwhile:
// what it points at is not the sweep's to remove.
TEST_F(ResumableRecords, TheSweepFollowsNoLinkInAKeptFilesPlace) {
    file("Precious", "precious");
    const std::string kept = keptBy("Dst/a.bin", "partial", Now - 2 * ResumableSeconds);
    ASSERT_EQ(::unlink(kept.c_str()), 0);
    ASSERT_EQ(::symlink(path("Precious").c_str(), kept.c_str()), 0);
    PartFileJournal(journalPath()).sweep(Now);
    EXPECT_EQ(contents("Precious"), "precious");
    // The link stays, and the record of a kept file that is no more goes.
    EXPECT_TRUE(PartFileJournal(journalPath()).records().empty());
}

TEST_F(ResumableRecords, KeepingAnotherPartialFileOfTheSameDestinationRemovesTheFirst) {
    const std::string first = keptBy("Dst/a.bin", "first", Now);
    const std::string elsewhere = keptBy("Dst/b.bin", "other destination", Now);
    PartFileJournal journal(journalPath());
    TransferFile handle;
    handle.useJournal(&journal);
    ASSERT_EQ(handle.openForWriting(path("Dst/a.bin")), 0);
    const std::string temporary = handle.temporary();
    ASSERT_EQ(::write(handle.fd(), "second", 6), 6);
    ASSERT_EQ(handle.keepForResume({"ignored", "C:\\new.bin", 6000, "9*9", Now}), 0);
    EXPECT_FALSE(handle.isOpen());

    const auto record = journal.resumableFor(path("Dst/a.bin"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->resume->target, path("Dst/a.bin")) << "the handle names its destination";
    EXPECT_EQ(record->resume->source, "C:\\new.bin");
    EXPECT_EQ(contents(relativeOf(record->path)), "second");
    EXPECT_FALSE(exists(relativeOf(first)));
    EXPECT_FALSE(exists(relativeOf(temporary)));
    EXPECT_EQ(contents(relativeOf(elsewhere)), "other destination");
    // The temporary file's own record became the resumable one.
    EXPECT_EQ(journal.records().size(), 2u);
    // No folder scan takes the kept file for a killed instance's.
    EXPECT_FALSE(partFileOwner(record->path.substr(path("Dst/").size())).has_value());
    EXPECT_FALSE(exists("Dst/a.bin"));
}

TEST_F(ResumableRecords, DroppingOrFinishingADestinationRemovesItsKeptFileOnly) {
    const std::string a = keptBy("Dst/a.bin", "a", Now);
    const std::string b = keptBy("Dst/b.bin", "b", Now);
    const std::string c = keptBy("Dst/c.bin", "c", Now);
    PartFileJournal journal(journalPath());
    EXPECT_TRUE(journal.dropResumable(path("Dst/a.bin")));
    EXPECT_FALSE(exists(relativeOf(a)));
    EXPECT_EQ(resumablePaths(), (std::vector<std::string>{b, c}));

    // b is put in place in full by another fetch: its kept beginning goes.
    TransferFile handle;
    handle.useJournal(&journal);
    ASSERT_EQ(handle.openForWriting(path("Dst/b.bin")), 0);
    ASSERT_EQ(::write(handle.fd(), "whole", 5), 5);
    ASSERT_EQ(handle.putInPlace(), 0);
    EXPECT_EQ(contents("Dst/b.bin"), "whole");
    EXPECT_FALSE(exists(relativeOf(b)));
    EXPECT_EQ(resumablePaths(), std::vector<std::string>{c});
    EXPECT_EQ(contents(relativeOf(c)), "c");
}

TEST_F(ResumableRecords, AResumedFileGoesOnUnderThisCopysNameAndEndsWhole) {
    file("Dst/a.bin", "the old a");
    keptBy("Dst/a.bin", "the begin", Now);
    PartFileJournal journal(journalPath());
    const auto record = journal.resumableFor(path("Dst/a.bin"));
    ASSERT_TRUE(record.has_value());
    TransferFile handle;
    handle.useJournal(&journal);
    uint64_t kept = 0;
    ASSERT_EQ(handle.resumeWriting(*record, kept), 0);
    EXPECT_EQ(kept, 9u);
    EXPECT_FALSE(exists(relativeOf(record->path)));
    // A copy killed from here on leaves a file of its own, which the
    // ordinary sweep removes.
    EXPECT_EQ(partFileOwner(handle.temporary().substr(path("Dst/").size())), thisProcess());
    EXPECT_EQ(journal.records(), (std::vector<PartRecord>{{thisProcess(), handle.temporary()}}));
    EXPECT_EQ(contents("Dst/a.bin"), "the old a");
    ASSERT_EQ(::pwrite(handle.fd(), "ning", 4, off_t(kept)), 4);
    ASSERT_EQ(handle.putInPlace(), 0);
    EXPECT_EQ(contents("Dst/a.bin"), "the beginning");
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));

    // A kept file that went meanwhile: nothing to go on from.
    const std::string gone = keptBy("Dst/b.bin", "b", Now);
    ASSERT_EQ(::unlink(gone.c_str()), 0);
    const auto goneRecord = journal.resumableFor(path("Dst/b.bin"));
    ASSERT_TRUE(goneRecord.has_value());
    EXPECT_NE(handle.resumeWriting(*goneRecord, kept), 0);
    EXPECT_FALSE(handle.isOpen());
}

TEST_F(PartFileJournalTest, StartUpSweepsTheProgramFoldersJournalAndRecordsIntoIt) {
    const ProcessOwner killed = killedWhileWriting("Dst/big.bin");
    const std::vector<PartRecord> left = recordsOf(killed);
    ASSERT_EQ(left.size(), 1u);

    AppState state;
    state.programFolder = QString::fromStdString(path("Program"));
    // One call must do three things: set the journal's path, sweep it, and attach it to
    // TransferFileHandle. The test never calls useJournal itself, so the record checked below
    // proves the last.
    startPartFileJournal(state);
    EXPECT_EQ(state.partFileJournal.path(), journalPath());
    EXPECT_FALSE(exists(left[0].path.substr(root().size() + 1)));
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));

    ASSERT_EQ(state.TransferFileHandle.openForWriting(path("Dst/new.bin")), 0);
    EXPECT_EQ(recordsOf(thisProcess()),
              (std::vector<PartRecord>{{thisProcess(), state.TransferFileHandle.temporary()}}));
    // Once the file has its final name the record is no longer needed; it was the only one, so the
    // journal goes too.
    EXPECT_EQ(state.TransferFileHandle.putInPlace(), 0);
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));
}

}  // namespace
}  // namespace tandrel
