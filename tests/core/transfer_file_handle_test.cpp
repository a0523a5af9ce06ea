/*
 * Drives TransferFile against real files in a temporary tree. Data goes into a temporary file in
 * the destination's folder, and putInPlace then either puts that file under the target's name or,
 * where the old file must keep its identity, copies the bytes into it. The cases tell the two ways
 * apart by inode, and check owner, mode, links and leftovers as well. Most go through receive(),
 * which runs open, write and place in that order; the journal cases use the fixture's own handle,
 * so that they can look at the state between the steps.
 */
#include "app/core/transfer_file_handle.h"

#include <csignal>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>

#include "app/core/part_files.h"
#include "core/gone_process.h"
#include "platform/file_names.h"
#include "platform/windows_errors.h"
#include "support/child_process.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

// Receives `data` into `target` as a transfer does: 0 once it is in place,
// or the first error.
int receive(const std::string& target, const std::string& data) {
    TransferFile file;
    // Each early return leaves the clean-up of the temporary file to the handle's end, which the
    // callers check with temporaryLeftIn. The -1 for a short write keeps it apart from the
    // positive error codes.
    if (const int error = file.openForWriting(target)) return error;
    if (::write(file.fd(), data.data(), data.size()) != ssize_t(data.size())) return -1;
    return file.putInPlace();
}

class TransferFileHandleTest : public ::testing::Test, protected test::TempTree {
  protected:
    // The journal gets a folder of its own, so that listings of Dst show what transfers left there
    // and nothing else.
    TransferFileHandleTest() {
        folder("Dst");
        folder("Other");
        folder("Program");
    }
    // A file written through `handle` and put in place.
    void writeAndPlace(const std::string& relative, const std::string& data) {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_EQ(handle.openForWriting(path(relative)), WinError::Success);
        ASSERT_EQ(::write(handle.fd(), data.data(), data.size()), ssize_t(data.size()));
        ASSERT_EQ(handle.putInPlace(), WinError::Success);
        EXPECT_EQ(contents(relative), data);
    }

    // Hidden and System matter here: without them the listing would omit dot files and dangling
    // links, and a leftover could go unseen.
    QStringList namesIn(const std::string& relative) const {
        return QDir(QString::fromStdString(path(relative)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Uses lstat, so a symbolic link is described itself and not what it leads to; the link cases
    // rely on that. If the entry is missing, the test fails and the caller gets a zeroed struct.
    struct stat entry(const std::string& relative) const {
        struct stat st {};
        EXPECT_EQ(::lstat(path(relative).c_str(), &st), 0) << relative;
        return st;
    }
    // A file with `contents`, owned by `owner` and its group, of `mode`.
    void fileOf(const std::string& relative, const std::string& contents, uid_t owner,
                mode_t mode) {
        // The contents come first, since a mode such as 0444 would keep an ordinary user from
        // writing them afterwards. The owner is changed just where it differs, because giving
        // files away takes root.
        file(relative, contents);
        if (owner != ::geteuid()) {
            EXPECT_EQ(::chown(path(relative).c_str(), owner, owner ? test::NogroupId : 0), 0);
        }
        EXPECT_EQ(::chmod(path(relative).c_str(), mode), 0);
    }
    void hardLink(const std::string& relative, const std::string& linkRelative) const {
        ASSERT_EQ(::link(path(relative).c_str(), path(linkRelative).c_str()), 0);
    }
    // Whether a temporary file stayed behind in the folder.
    bool temporaryLeftIn(const std::string& relative) const {
        // Matches on the prefix alone, so a leftover counts whichever process it is named after.
        for (const QString& name : namesIn(relative))
            if (name.startsWith(QString::fromUtf8(TransferTempPrefix.data(),
                                                  qsizetype(TransferTempPrefix.size()))))
                return true;
        return false;
    }

    // Declared before the handle and so destroyed after it: a handle still open at the test's end
    // may yet have to take its record out of this journal. The Program folder is made later, in
    // the constructor's body, so it has to exist by the first record and not before.
    PartFileJournal journal{path("Program/Tandrel.Parts")};
    TransferFile handle;
};

TEST_F(TransferFileHandleTest, OpeningAFileRemovesWhatGoneCopiesLeftInItsFolderOnly) {
    const ProcessOwner gone = test::killedProcess();
    ProcessOwner foreign = gone;
    // One flipped bit makes an owner of another system, with the process details otherwise those
    // of the killed child. Its process cannot be looked up here, so its file has to stay.
    foreign.system ^= 1;
    struct Entry {
        std::string relative;
        bool removed;
    };
    // A file goes if its name is well formed, its owner is a gone process of this system and it
    // lies in the folder being written to. The fifth name lacks its first character, the sixth has
    // the prefix but no valid owner after it, and the last lies in another folder.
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
    // A link and a folder under names that would otherwise qualify: neither may be removed, nor
    // what they lead to or hold.
    link(path("Other/target"), "Dst/" + partFileName(gone, 7));
    folder("Dst/" + partFileName(gone, 8));
    file("Dst/" + partFileName(gone, 8) + "/inside", "precious");

    writeAndPlace("Dst/new.txt", "new");
    for (const Entry& e : entries) EXPECT_EQ(exists(e.relative), !e.removed) << e.relative;
    EXPECT_TRUE(exists("Dst/" + partFileName(gone, 7)));
    EXPECT_EQ(contents("Other/target"), "precious");
    EXPECT_EQ(contents("Dst/" + partFileName(gone, 8) + "/inside"), "precious");
}

TEST_F(TransferFileHandleTest, AJournalHoldsATemporaryFileJustWhileItExists) {
    handle.useJournal(&journal);
    ASSERT_EQ(handle.openForWriting(path("Dst/a.txt")), WinError::Success);
    // Taken while the file is open, since the temporary name is of use just until putInPlace.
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
    // Opening d.txt ended the write of c.txt, so the record of c's temporary file is gone and d's
    // is the one left.
    EXPECT_EQ(journal.records(), (std::vector<PartRecord>{{thisProcess(), handle.temporary()}}));
    handle.close();
    EXPECT_TRUE(journal.records().empty());
    EXPECT_FALSE(exists("Program/Tandrel.Parts"));
    // Nothing was written before a.txt was put in place, so it exists as an empty file.
    EXPECT_EQ(contents("Dst/a.txt"), "");
}

TEST_F(TransferFileHandleTest, AJournalThatCannotBeWrittenNeverFailsATransfer) {
    // Two ways to make the journal unwritable: its folder does not exist, or a folder stands where
    // the file should be.
    const std::string places[] = {"Program/missing/Tandrel.Parts", "Program/Folder"};
    folder("Program/Folder");
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        PartFileJournal broken(path(place));
        // Shows that the journal really fails; otherwise the transfers below would prove nothing.
        EXPECT_FALSE(broken.add(path("Dst/x")));
        handle.useJournal(&broken);
        writeAndPlace("Dst/data.bin", "all of it");
        ASSERT_EQ(handle.openForWriting(path("Dst/stopped.bin")), WinError::Success);
        handle.close();
        EXPECT_EQ(namesIn("Dst"), QStringList{QStringLiteral("data.bin")});
    }
    // The last journal was local to the loop and is gone, while the handle lives on in the fixture
    // and must not keep a pointer to it.
    handle.useJournal(nullptr);
}

// The kinds of old file that a user who does not own it might replace.
enum class Kind {
    Plain,
    HardLinked,  // another name in Links/ shares it
    Sticky,      // in a folder whose sticky bit guards other users' entries
    Link,        // root's symbolic link to the file, in Targets/
};

// Root's folders that anybody may write in, and nobody's view of them.
class AnotherUsersFileTest : public TransferFileHandleTest {
  protected:
    // The skip stands in SetUp because GTEST_SKIP there also keeps the test's body from running.
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can make another user's files and act as 'nobody'";
        // The temporary folder is the test user's alone; nobody must reach into it.
        const std::string top = root().substr(0, root().rfind('/'));
        ASSERT_EQ(::chmod(top.c_str(), 0755), 0);
        // The modes are set by chmod, which the umask does not reduce as it does a new folder's.
        // In Sticky, an entry can be renamed or removed just by its owner, the folder's owner or
        // root; in Targets, nobody can reach the files but not replace them.
        for (const auto& [name, mode] :
             {std::pair{"Shared", 0777}, {"Sticky", 01777}, {"Links", 0777}, {"Targets", 0755}}) {
            folder(name);
            ASSERT_EQ(::chmod(path(name).c_str(), mode_t(mode)), 0);
        }
    }
    // Receives "new" into `relative` as nobody.
    int receiveAsNobody(const std::string& relative) {
        const int result = test::asUser(test::NobodyId, test::NogroupId, path("Shared"),
                                        [&] { return receive(path(relative), "new"); });
        // Keeps an unreachable folder from passing for a refusal of the transfer itself.
        EXPECT_NE(result, test::FolderOutOfReach) << "nobody cannot reach " << root();
        return result;
    }
};

TEST_F(AnotherUsersFileTest, IsReplacedOnlyWhereTheUserCouldOpenItForWriting) {
    constexpr uid_t root = 0;
    constexpr uid_t nobody = test::NobodyId;
    struct Case {
        const char* name;
        Kind kind;
        uid_t owner;  // of the old file
        mode_t mode;
        int error;
        bool sameFile;     // the old file takes the new contents, keeping its owner
        mode_t modeAfter;  // on success
    };
    // The old file's own permission decides, not the folder's: Shared would let nobody rename over
    // root's 644, yet that is refused. An owner's read-only file counts as writable, since its
    // owner could change the mode, and gains the owner's write bit: 0444 becomes 0644. The same
    // file is kept where a new one would break a hard link, or where the sticky bit forbids
    // replacing another user's entry; nobody's own file in Sticky is simply replaced.
    const Case cases[] = {
        {"root's 644", Kind::Plain, root, 0644, WinError::AccessDenied, false, 0},
        {"root's 444", Kind::Plain, root, 0444, WinError::AccessDenied, false, 0},
        {"root's 644, linked", Kind::HardLinked, root, 0644, WinError::AccessDenied, false, 0},
        {"root's 644, sticky", Kind::Sticky, root, 0644, WinError::AccessDenied, false, 0},
        {"root's link to root's 644", Kind::Link, root, 0644, WinError::AccessDenied, false, 0},
        {"root's 666", Kind::Plain, root, 0666, 0, false, 0666},
        {"root's 666, linked", Kind::HardLinked, root, 0666, 0, true, 0666},
        {"root's 666, sticky", Kind::Sticky, root, 0666, 0, true, 0666},
        {"root's link to root's 666", Kind::Link, root, 0666, 0, false, 0666},
        {"nobody's 444", Kind::Plain, nobody, 0444, 0, false, 0644},
        {"nobody's 444, linked", Kind::HardLinked, nobody, 0444, 0, true, 0644},
        {"nobody's 640, sticky", Kind::Sticky, nobody, 0640, 0, false, 0640},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh name for each case, so that an old file left by a refusal cannot meet the next
        // one.
        const std::string name = "f" + std::to_string(++serial);
        const std::string folder = c.kind == Kind::Sticky ? "Sticky" : "Shared";
        const std::string target = folder + "/" + name;
        // For a link, the old file lies in Targets and the target is the link to it; otherwise
        // both are one path.
        const std::string old = c.kind == Kind::Link ? "Targets/" + name : target;
        fileOf(old, "old", c.owner, c.mode);
        if (c.kind == Kind::HardLinked) hardLink(old, "Links/" + name);
        if (c.kind == Kind::Link) link(path(old), target);
        const struct stat before = entry(old);

        EXPECT_EQ(receiveAsNobody(target), c.error);
        EXPECT_FALSE(temporaryLeftIn(folder));
        const struct stat after = entry(old);
        EXPECT_EQ(after.st_mode & 07777, c.error || c.kind == Kind::Link ? c.mode : c.modeAfter);
        // After a refusal, or when a link was replaced, the old file must be untouched: same
        // bytes, inode, owner and mode.
        if (c.error || c.kind == Kind::Link) {
            EXPECT_EQ(contents(old), "old");
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_uid, c.owner);
        }
        if (c.error) continue;
        EXPECT_EQ(contents(target), "new");
        const struct stat placed = entry(target);
        EXPECT_TRUE(S_ISREG(placed.st_mode));
        // The inode numbers can be compared because the temporary file exists beside the old one,
        // so it cannot have been given a freed number.
        EXPECT_EQ(placed.st_ino == before.st_ino, c.sameFile);
        EXPECT_EQ(placed.st_mode & 07777, c.modeAfter);
        // Only root could have given a new file back to its owner.
        EXPECT_EQ(placed.st_uid, c.sameFile ? c.owner : nobody);
        if (c.kind == Kind::HardLinked) {
            EXPECT_EQ(contents("Links/" + name), "new");
        }
    }
}

// Root may write whatever the mode says, so both kinds succeed. The plain file becomes a new inode
// that is given back to its owner and group, the linked one keeps its inode, and 0440 gains the
// owner's write bit to become 0640.
TEST_F(AnotherUsersFileTest, RootReplacesItKeepingItsOwnerGroupAndMode) {
    const Kind kinds[] = {Kind::Plain, Kind::HardLinked};
    for (const Kind kind : kinds) {
        const bool linked = kind == Kind::HardLinked;
        SCOPED_TRACE(linked ? "linked" : "plain");
        const std::string target = linked ? "Dst/linked" : "Dst/plain";
        fileOf(target, "old contents", test::NobodyId, 0440);
        if (linked) hardLink(target, "Links/linked");
        const ino_t before = entry(target).st_ino;
        EXPECT_EQ(receive(path(target), "new"), WinError::Success);
        const struct stat placed = entry(target);
        EXPECT_EQ(contents(target), "new");
        EXPECT_EQ(placed.st_ino == before, linked);
        EXPECT_EQ(placed.st_uid, test::NobodyId);
        EXPECT_EQ(placed.st_gid, test::NogroupId);
        EXPECT_EQ(placed.st_mode & 07777, 0640u);
    }
}

TEST_F(TransferFileHandleTest, AFileWithOtherHardLinksTakesTheNewContentsInPlace) {
    struct Case {
        const char* name;
        std::string old;
        std::string received;
        mode_t mode;
        mode_t modeAfter;
    };
    // The first row would show a missing truncation: 3 bytes over 24 would leave 21 old ones
    // behind. The second has an odd length, 3145733 bytes, so a copy in even-sized pieces ends on
    // a short one.
    const Case cases[] = {
        {"shorter", "the old, longer contents", "new", 0644, 0644},
        {"longer than a copy's buffer", "old", std::string((3 << 20) + 5, 'n'), 0640, 0640},
        {"empty", "old", "", 0644, 0644},
        {"read-only", "old", "new", 0444, 0644},  // made writable, as a replaced one is
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "f" + std::to_string(++serial);
        fileOf("Dst/" + name, c.old, ::geteuid(), c.mode);
        hardLink("Dst/" + name, "Other/" + name);
        const ino_t before = entry("Dst/" + name).st_ino;
        EXPECT_EQ(receive(path("Dst/" + name), c.received), WinError::Success);
        EXPECT_EQ(entry("Dst/" + name).st_ino, before);
        EXPECT_EQ(entry("Dst/" + name).st_nlink, 2u);
        const std::string shared = contents("Other/" + name);
        EXPECT_EQ(shared.size(), c.received.size());
        // Compared inside EXPECT_TRUE, so that a mismatch does not print megabytes of text.
        EXPECT_TRUE(shared == c.received);
        EXPECT_EQ(entry("Dst/" + name).st_mode & 07777, c.modeAfter);
        EXPECT_FALSE(temporaryLeftIn("Dst"));
    }

    // A link made while the data came counts as well.
    file("Dst/late", "old");
    ASSERT_EQ(handle.openForWriting(path("Dst/late")), WinError::Success);
    hardLink("Dst/late", "Other/late");
    ASSERT_EQ(::write(handle.fd(), "new", 3), 3);
    // The links have to be counted here, not at the opening, when this file still had a single
    // name.
    EXPECT_EQ(handle.putInPlace(), WinError::Success);
    EXPECT_EQ(contents("Other/late"), "new");
    EXPECT_FALSE(temporaryLeftIn("Dst"));

    // Stopped before its end, it leaves the shared file as it was.
    ASSERT_EQ(handle.openForWriting(path("Dst/f1")), WinError::Success);
    ASSERT_EQ(::write(handle.fd(), "stopped", 7), 7);
    handle.close();
    // The stopped bytes went to the temporary file; f1 still holds what the table's first row put
    // there.
    EXPECT_EQ(contents("Other/f1"), "new");
    EXPECT_FALSE(temporaryLeftIn("Dst"));
}

// The risk of writing in place: a failure midway leaves the new bytes up to
// it and the old ones after, the file's length and its mode. A write limit
// set once the received file is complete fails the copy after 200000 bytes.
TEST_F(TransferFileHandleTest, AnInPlaceCopyThatFailsMidwayKeepsTheOldTailAndMode) {
    constexpr size_t limit = 200000;
    fileOf("Dst/shared", std::string(500000, 'o'), ::geteuid(), 0444);
    hardLink("Dst/shared", "Other/shared");
    // Runs in a child because the limit holds for the whole process, and an ordinary user cannot
    // raise a lowered hard limit again.
    const int error = test::inChild([&] {
        TransferFile file;
        if (const int opened = file.openForWriting(path("Dst/shared"))) return opened;
        const std::string received(300000, 'n');
        if (::write(file.fd(), received.data(), received.size()) != ssize_t(received.size()))
            return -1;
        ::signal(SIGXFSZ, SIG_IGN);
        // Set after the 300000 bytes are in the temporary file, whose own writing would fail
        // otherwise. SIGXFSZ has to be ignored first: its default action ends the process, whereas
        // now the write returns an error.
        const rlimit writeLimit{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &writeLimit) != 0) return -2;
        return file.putInPlace();
    });
    // A positive value is putInPlace's own error; -1 and -2 would mean that the set-up failed.
    EXPECT_GT(error, 0);
    const std::string shared = contents("Other/shared");
    EXPECT_EQ(shared.size(), 500000u);
    // The first 200000 bytes are new and the remaining 300000 old, so the length stays 500000
    // although 300000 bytes were received.
    EXPECT_EQ(shared.find_first_not_of('n'), limit);
    EXPECT_EQ(shared.find_first_not_of('o', limit), std::string::npos);
    EXPECT_EQ(entry("Dst/shared").st_mode & 07777, 0444u);
    EXPECT_FALSE(temporaryLeftIn("Dst"));
}

TEST_F(TransferFileHandleTest, ALinkIsReplacedItselfAndWhatItLeadsToStays) {
    fileOf("Other/target", "old", ::geteuid(), 0640);
    link(path("Other/target"), "Dst/to-file");
    link(path("Other/none"), "Dst/dangling");
    link(path("Other"), "Dst/to-folder");
    for (const char* name : {"Dst/to-file", "Dst/dangling"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(receive(path(name), "new"), WinError::Success);
        EXPECT_TRUE(S_ISREG(entry(name).st_mode));
        EXPECT_EQ(contents(name), "new");
    }
    // The mode is read through the link although the link itself is what gets replaced.
    EXPECT_EQ(entry("Dst/to-file").st_mode & 07777, 0640u);  // the mode of the file it showed
    EXPECT_EQ(contents("Other/target"), "old");
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(exists("Other/none"));
    // A link to a folder is refused like a folder would be, and stays a link.
    EXPECT_EQ(receive(path("Dst/to-folder"), "new"), WinError::AccessDenied);
    EXPECT_TRUE(S_ISLNK(entry("Dst/to-folder").st_mode));
    EXPECT_FALSE(temporaryLeftIn("Dst"));
}

}  // namespace
}  // namespace tandrel
