// Synchronizations of two folders against a real serving instance: which files
// go which way and with what time, nothing to do, lists that cannot be read
// again, Stop in the first pass, and a pending Cut.

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/core/language_texts.h"
#include "app/transfer/folder_sync.h"
#include "app/transfer/listing_panes.h"
#include "app/transfer/transfer_log.h"
#include "peer/peer_fixture.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

// Seconds since 1970 of every file's time, give or take tenths.
constexpr time_t BaseTime = 1'700'000'000;

// What the Synchronize window would have shown.
class RecordingSyncDisplay : public SyncDisplay {
  public:
    // Holds every text in the order shown, including the empty one that a run starts with.
    std::vector<QString> actions;
    std::vector<int> directions;
    // Called after the text has been recorded, so a test can act at the moment a pass is
    // announced. May stay unset.
    std::function<void(const QString&)> onAction;

    void showAction(const QString& text) override {
        actions.push_back(text);
        if (onAction) onAction(text);
    }
    void showDirection(int direction) override { directions.push_back(direction); }
};

// The server is already running when a test creates its files, so they are made in the live drive
// folders. Both drives are plain folders here, which lets the tests check the remote side directly
// instead of through the link.
class FolderSyncTest : public PeerTest {
  protected:
    void SetUp() override {
        PeerTest::SetUp();
        startServer();
    }

    // "Sync/a.txt" here is the file that the program calls C:\Sync\a.txt on that side.
    std::string native(bool remote, const std::string& relative) const {
        return (remote ? serverDrive() : localDrive()) + "/" + relative;
    }
    // A file whose last write is `tenths` tenths of a second after BaseTime.
    void makeFile(bool remote, const std::string& relative, const std::string& bytes,
                  int tenths = 0) const {
        const std::string path = native(remote, relative);
        fs::create_directories(fs::path(path).parent_path());
        // The unnamed stream closes at the end of this statement. It has to be closed before the
        // time is set, or a later flush would replace that time with the current one.
        std::ofstream(path, std::ios::binary) << bytes;
        // 19 tenths become one second and 900,000,000 ns; 21 become two seconds and 100,000,000
        // ns. `tenths` must not be negative, as the nanoseconds would then be negative too.
        const timespec write{BaseTime + tenths / 10, long(tenths % 10) * 100'000'000};
        const timespec times[2] = {write, write};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    // The last write in nanoseconds since 1970; -1 when there is no file.
    int64_t writeTime(bool remote, const std::string& relative) const {
        struct stat st {};
        if (::stat(native(remote, relative).c_str(), &st) != 0) return -1;
        return int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }
    // Counts one level only, subfolders included. A folder that cannot be opened gives the end
    // iterator and so 0.
    size_t entriesIn(bool remote, const std::string& relative) const {
        std::error_code error;
        return size_t(std::distance(fs::directory_iterator(native(remote, relative), error),
                                    fs::directory_iterator()));
    }
    // The log file serves as evidence that a session ran. Nothing here deletes it, so it speaks
    // for the whole test so far, not just for the last sync.
    bool logWritten() const {
        return fs::exists(state.programFolder.toStdString() + "/" + TransferLogName);
    }
    // Matches on the common beginning, so a pass in either direction counts.
    bool copyingShown() const {
        for (const QString& text : display.actions)
            if (text.startsWith(QStringLiteral("Copying files"))) return true;
        return false;
    }
    // Runs on the fixture's own display, which keeps adding to its lists; a test that syncs more
    // than once has to clear them.
    SyncCounts sync(const QString& local = QStringLiteral("C:\\Sync"),
                    const QString& remote = QStringLiteral("C:\\Sync")) {
        return runFolderSync(state, display, panes, log, local, remote);
    }

    RecordingSyncDisplay display;
    ListingPanes panes{state};
    TransferLog log{state};
};

TEST_F(FolderSyncTest, EachFileGoesWhereItIsOlderOrMissing) {
    // Names the side whose bytes and time both sides must hold afterwards. With Kept, each side
    // keeps its own.
    enum class Outcome { Kept, LocalWins, RemoteWins };
    struct Case {
        const char* local;  // nullptr: the side has no such file
        const char* remote;
        // The tenths of a side without the file are not used.
        int localTenths, remoteTenths;
        Outcome outcome;
    };
    using O = Outcome;
    // All ten pairs go through one sync. Four have to go to the remote side, three to the local
    // side, and three stay, which is where the counts below come from. The limit is tested from
    // both sides: 1.9 seconds apart is kept, 2.1 seconds is copied.
    const Case cases[] = {
        {"new-here.txt", nullptr, 0, 0, O::LocalWins},
        {nullptr, "new-there.txt", 0, 0, O::RemoteWins},
        {"newer-here.txt", "newer-here.txt", 1000, 0, O::LocalWins},
        {"newer-there.txt", "newer-there.txt", 0, 1000, O::RemoteWins},
        {"equal.txt", "equal.txt", 0, 0, O::Kept},
        // DOS times have two-second steps: closer than that is in step.
        {"near-here.txt", "near-here.txt", 19, 0, O::Kept},
        {"near-there.txt", "near-there.txt", 0, 19, O::Kept},
        {"past-here.txt", "past-here.txt", 21, 0, O::LocalWins},
        {"past-there.txt", "past-there.txt", 0, 21, O::RemoteWins},
        {"Case-Here.TXT", "case-here.txt", 1000, 0, O::LocalWins},
    };
    for (const Case& c : cases) {
        if (c.local) makeFile(false, std::string("Sync/") + c.local, "local", c.localTenths);
        if (c.remote) makeFile(true, std::string("Sync/") + c.remote, "remote", c.remoteTenths);
    }
    struct Copy {
        std::string bytes;
        int64_t time = -1;
    };
    // Read back from the disk before the sync, so the exact comparison below uses the times as the
    // file system stored them. A missing side stays empty with time -1.
    std::vector<std::array<Copy, 2>> before;  // each case's local and remote copy
    for (const Case& c : cases) {
        std::array<Copy, 2> copies;
        for (const bool remote : {false, true})
            if (const char* name = remote ? c.remote : c.local)
                copies[remote] = {readFile(native(remote, std::string("Sync/") + name)),
                                  writeTime(remote, std::string("Sync/") + name)};
        before.push_back(copies);
    }

    // The panes' sessions would answer an overwrite question with No To All:
    // the newer copies that arrive show that none was asked.
    const SyncCounts counts = sync();
    EXPECT_TRUE(counts.ran);
    EXPECT_EQ(counts.toRemote, 4);
    EXPECT_EQ(counts.toLocal, 3) << "a file just sent is not fetched back";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A file that existed on one side only is expected on the other under the same name. Where
        // both existed, each side is looked up by its own spelling.
        const std::string names[2] = {std::string("Sync/") + (c.local ? c.local : c.remote),
                                      std::string("Sync/") + (c.remote ? c.remote : c.local)};
        SCOPED_TRACE(names[0]);
        for (const bool remote : {false, true}) {
            // The two sides were written with different bytes, so an unwanted copy of a Kept file
            // would show here.
            const Copy& expected = c.outcome == O::Kept        ? before[i][remote]
                                   : c.outcome == O::LocalWins ? before[i][0]
                                                               : before[i][1];
            EXPECT_EQ(readFile(native(remote, names[remote])), expected.bytes) << remote;
            EXPECT_EQ(writeTime(remote, names[remote]), expected.time) << remote;
        }
    }
    // One file of each name on each side: the differently spelt name was
    // overwritten, not joined by a second file.
    EXPECT_EQ(entriesIn(false, "Sync"), 10u);
    EXPECT_EQ(entriesIn(true, "Sync"), 10u);
    // The pass to the remote side comes first (1), then the one to the local side (-1), with 0
    // before and after.
    EXPECT_EQ(display.directions, (std::vector<int>{0, 1, -1, 0}));
    EXPECT_EQ(display.actions,
              (std::vector<QString>{QString(),
                                    GetText(state, "Synchronize", "Copying files to remote PC"),
                                    GetText(state, "Synchronize", "Copying files to Local PC")}));
    EXPECT_TRUE(ui.boxes.empty());
}

// The bytes and sizes differ within each pair, so this also shows that times alone decide. The
// second pair is 1.5 seconds apart and differs in case.
TEST_F(FolderSyncTest, NothingToDoStartsNoSession) {
    makeFile(false, "Sync/equal.txt", "local", 0);
    makeFile(true, "Sync/equal.txt", "remote", 0);
    makeFile(false, "Sync/near.txt", "local", 15);
    makeFile(true, "Sync/NEAR.TXT", "remote", 0);
    const SyncCounts counts = sync();
    // Having nothing to copy still counts as a run, unlike lists that could not be read.
    EXPECT_TRUE(counts.ran);
    EXPECT_EQ(counts.toRemote, 0);
    EXPECT_EQ(counts.toLocal, 0);
    EXPECT_FALSE(logWritten()) << "a session would have started the log";
    EXPECT_FALSE(copyingShown());
    EXPECT_EQ(readFile(native(true, "Sync/equal.txt")), "remote");
    EXPECT_EQ(readFile(native(false, "Sync/near.txt")), "local");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FolderSyncTest, ListsThatCannotBeReadAgainCopyNothing) {
    struct Case {
        const char* what;
        const char* local;
        const char* remote;
    };
    const Case cases[] = {
        {"the remote folder is missing", "C:\\Sync", "C:\\Gone"},
        {"the local folder is missing", "C:\\Gone", "C:\\Sync"},
    };
    // Each existing folder holds a file. If a missing folder were taken for an empty one, that
    // file would be copied and "Gone" created.
    makeFile(false, "Sync/here.txt", "here");
    makeFile(true, "Sync/there.txt", "there");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.boxes.clear();
        display.actions.clear();
        const SyncCounts counts = sync(QString::fromLatin1(c.local), QString::fromLatin1(c.remote));
        EXPECT_FALSE(counts.ran);
        EXPECT_EQ(counts.toRemote + counts.toLocal, 0);
        EXPECT_FALSE(logWritten()) << "no session ran";
        EXPECT_FALSE(copyingShown());
        EXPECT_FALSE(fs::exists(native(false, "Gone")));
        EXPECT_FALSE(fs::exists(native(true, "Gone")));
        EXPECT_EQ(entriesIn(false, "Sync"), 1u);
        EXPECT_EQ(entriesIn(true, "Sync"), 1u);
        // Other boxes may come before this one, so only the last is compared. The assertion
        // protects `back()` from an empty list.
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes.back().text, GetText(state, "Text", "Lists Not Read"));
        EXPECT_FALSE(state.work.StopRequested());
    }
}

TEST_F(FolderSyncTest, StopInTheFirstPassStillRunsTheSecond) {
    fs::create_directories(native(false, "Sync"));
    writeRandomFile(native(false, "Sync/one.bin"), 300000, 1);
    writeRandomFile(native(false, "Sync/two.bin"), 300000, 2);
    makeFile(true, "Sync/back.txt", "back");
    // Stop is pressed while the first pass moves data.
    bool armed = false;
    display.onAction = [&](const QString& text) {
        armed = text == GetText(state, "Synchronize", "Copying files to remote PC");
    };
    ui.onProcessEvents = [&] {
        // Waits for the first bytes, so that Stop falls inside a running transfer and not before
        // it.
        if (!armed || state.transfer.BytesDone == 0) return;
        // Disarmed first, so Stop is requested just once and cannot hit the second pass as well.
        armed = false;
        state.work.requestStop();
    };
    const SyncCounts counts = sync();
    EXPECT_TRUE(counts.ran);
    EXPECT_EQ(counts.toRemote, 2) << "the files chosen, not the files sent";
    EXPECT_EQ(counts.toLocal, 1);
    // Three entries would be back.txt and both .bin files; fewer means at least one was never
    // sent.
    EXPECT_LT(entriesIn(true, "Sync"), 3u) << "the first pass went on after Stop";
    EXPECT_EQ(readFile(native(false, "Sync/back.txt")), "back");
    // The request must not outlive the sync, or it could stop whatever runs next.
    EXPECT_FALSE(state.work.StopRequested());
}

TEST_F(FolderSyncTest, APendingCutMovesNothing) {
    makeFile(false, "Sync/here.txt", "here");
    makeFile(false, "Sync/newer.txt", "new", 100);
    makeFile(true, "Sync/newer.txt", "old", 0);
    makeFile(true, "Sync/there.txt", "there");
    // The cut file is one that the sync has to send. If the sync took its action from this
    // clipboard, here.txt would vanish from the local side.
    state.lstClipBoard =
        ProgramClipboard{ClipAction::Cut, ClipView::None, "", {"C:\\Sync\\here.txt"}};
    const SyncCounts counts = sync();
    EXPECT_EQ(counts.toRemote, 2);
    EXPECT_EQ(counts.toLocal, 1);
    // Every file must be on both sides afterwards, the sources included, which a move would fail.
    for (const bool remote : {false, true}) {
        EXPECT_EQ(readFile(native(remote, "Sync/here.txt")), "here") << remote;
        EXPECT_EQ(readFile(native(remote, "Sync/newer.txt")), "new") << remote;
        EXPECT_EQ(readFile(native(remote, "Sync/there.txt")), "there") << remote;
    }
}

}  // namespace
}  // namespace tandrel::test
