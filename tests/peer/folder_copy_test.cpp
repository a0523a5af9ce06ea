// Folder copies against a real serving instance, both ways: the order the
// folders are made in, the trees that arrive, letter case, the overwrite
// answers and the counts across folders, linked and unreadable folders, the
// log, moves, whole drives and a 16-mode peer.

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <QUrl>

#include "app/core/language_texts.h"
#include "app/link/request_reply.h"
#include "app/transfer/folder_copy.h"
#include "app/transfer/listing_panes.h"
#include "app/transfer/transfer_display.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_panes.h"
#include "peer/peer_fixture.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

// Answers the overwrite question from a script and records what the
// sessions showed.
class ScriptedDisplay : public TransferDisplay {
  public:
    // Replies handed out front first, one per question. A test that expects no question leaves the
    // queue empty, so that any question at all fails it.
    std::deque<ReplaceAnswer> answers;
    std::vector<QString> asked;     // the names asked about
    std::vector<QString> fileOfNs;  // "File 2 of 5", one per file

    void showFile(const QString&, const QString& fileOfN) override { fileOfNs.push_back(fileOfN); }
    void showAction(const QString&) override {}
    void showBytes(const QString&, int64_t, int64_t) override {}
    void showSpeed(const QString&) override {}
    void showTimeLeft(const QString&) override {}
    void showCounters(int, int, int) override {}
    void setStopEnabled(bool) override {}
    // Records the name before it looks for a reply, so an unscripted question still shows up in
    // `asked`. With no reply left it marks the test as failed and answers Cancel, which ends the
    // copy instead of letting it go on overwriting files.
    ReplaceAnswer askReplace(const ReplaceQuestion& question) override {
        asked.push_back(question.name);
        if (answers.empty()) {
            ADD_FAILURE() << "an unexpected question about " << question.name.toStdString();
            return ReplaceAnswer::Cancel;
        }
        const ReplaceAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Panes without windows that record what the copy showed in them and run
// each session with the scripted display.
class RecordingPanes : public TransferPanes {
  public:
    // The defaulted comparison lets a test compare a whole recorded sequence with the expected one
    // in a single check, order and length included.
    struct Shown {
        Side side;
        QString folder;
        bool operator==(const Shown&) const = default;
    };

    explicit RecordingPanes(AppState& state) : m_state(state), m_listing(state) {}

    // The call is recorded before it is passed on, so a folder whose listing fails is in `shown`
    // as well. The listing and the returned success are the real ones from ListingPanes; files()
    // then gives what that listing holds.
    bool showFolder(Side side, const QString& folder, bool force) override {
        shown.push_back({side, folder});
        return m_listing.showFolder(side, folder, force);
    }
    std::vector<ListedFile> files(Side side) const override { return m_listing.files(side); }
    std::vector<QString> localNamesNotShown() const override {
        return m_listing.localNamesNotShown();
    }
    void folderExisted(Side side, const QString& folder) override {
        existed.push_back({side, folder});
    }
    // Runs a real session on the calling thread's stack: `lists` is a local and has to live until
    // RunTransferSession returns. The row numbers that come with the call are ignored here, as
    // there is no window to mark them in.
    SessionResult runSession(SessionRequest request, const std::vector<int>&,
                             TransferLog& log) override {
        SessionLists lists;
        const Side destination = request.send ? Side::Remote : Side::Local;
        // The refresh goes straight to m_listing and not through showFolder() above, so a
        // session's refresh is not recorded in `shown`. Routed through showFolder() it would add
        // entries, and the tests that compare the exact sequence of shown folders would fail. The
        // folder name is captured by value.
        lists.refreshDestination = [this, destination, folder = request.destinationFolder] {
            m_listing.showFolder(destination, folder, true);
        };
        return RunTransferSession(m_state, display, log, request, lists);
    }

    // The folders shown in the pane of `side`, in order.
    std::vector<QString> shownIn(Side side) const {
        // Filters `shown` by side and keeps the order of the calls, for tests that care about one
        // pane only.
        std::vector<QString> folders;
        for (const Shown& s : shown)
            if (s.side == side) folders.push_back(s.folder);
        return folders;
    }

    ScriptedDisplay display;
    std::vector<Shown> shown;
    std::vector<Shown> existed;

  private:
    // Held by reference, so the state has to outlive the panes. The fixture ensures this, since
    // its state belongs to the base class.
    AppState& m_state;
    ListingPanes m_listing;
};

// TransferSubs: the folder numbers it was given.
class FolderNumbers : public FolderCopyDisplay {
  public:
    void showFolderNumber(int number) override { numbers.push_back(number); }
    std::vector<int> numbers;
};

// Empty when `folders` (the start folder first) lists every folder after
// its parent and the subfolders of one folder before those of a later one.
std::string breadthFirstFault(const std::vector<QString>& folders) {
    // Holds the position of the previous folder's parent. The order is breadth first when these
    // positions never fall. For R, R\A, R\B, R\A\A1 they are 0, 0, 1, which passes; for R, R\A,
    // R\A\A1, R\B they are 0, 1, 0, and R\B is reported.
    int lastParent = 0;
    for (size_t i = 1; i < folders.size(); ++i) {
        // Cuts the last component off without its backslash. A start folder that is a drive root
        // would not be found this way: the parent of C:\Sub comes out as "C:", not "C:\". The list
        // has to start with an ordinary folder.
        const QString parent = folders[i].left(folders[i].lastIndexOf(QLatin1Char('\\')));
        // The search stops before the folder itself, so a parent that is listed later counts as
        // missing.
        const auto end = folders.begin() + qsizetype(i);
        const auto at = std::find(folders.begin(), end, parent);
        if (at == end) return folders[i].toStdString() + " comes before its parent";
        const int index = int(at - folders.begin());
        if (index < lastParent)
            return folders[i].toStdString() + " comes after a subfolder of a later folder";
        lastParent = index;
    }
    return {};
}

// Every folder (with a trailing "/") and file (with its bytes) below `root`;
// a symbolic link shows as "<link>".
std::map<std::string, std::string> treeOf(const std::string& root) {
    std::map<std::string, std::string> tree;
    std::error_code error;
    // With the error code a root that does not exist gives an empty map instead of an exception. A
    // caller that compares with a tree that is not empty still notices. The iterator does not
    // descend into links to folders, so such a link stays a single entry.
    for (auto it = fs::recursive_directory_iterator(root, error);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root).string();
        // The link test has to come first, because is_directory() follows a link and would report
        // a linked folder as a real one.
        if (it->is_symlink())
            tree[relative] = "<link>";
        else if (it->is_directory())
            tree[relative + "/"] = "";
        else
            tree[relative] = readFile(it->path().string());
    }
    return tree;
}

// What went into this process's trash from below the native folder `from`,
// each file by its path relative to `from`, with its bytes. The serving instance
// this process starts shares its home, and so its trash.
std::map<std::string, std::string> trashedFrom(const std::string& from) {
    std::map<std::string, std::string> trashed;
    const char* data = std::getenv("XDG_DATA_HOME");
    // A missing setting is a test failure and not just an empty result, since an empty map is the
    // expected answer for a sent move and would pass unnoticed.
    if (!data || !*data) {
        ADD_FAILURE() << "the test process has no trash of its own";
        return trashed;
    }
    const fs::path trash = fs::path(data) / "Trash";
    std::error_code error;
    // If nothing was ever put in the trash the folder may not exist; the error code then makes the
    // loop end at once and the map stays empty.
    for (const auto& entry : fs::directory_iterator(trash / "info", error)) {
        if (entry.path().extension() != ".trashinfo") continue;
        const std::string info = readFile(entry.path().string());
        // The line break before the key ties the match to the start of a line. For "[Trash
        // Info]\nPath=/x\n" the match is at 12, the value starts at 12 + 6 = 18, and the next line
        // break at 20 gives a length of 2. Without a closing line break the length is huge and
        // substr() stops at the end of the text.
        const size_t at = info.find("\nPath=");
        if (at == std::string::npos) continue;
        const size_t end = info.find('\n', at + 1);
        const QByteArray encoded = QByteArray::fromStdString(info.substr(at + 6, end - at - 6));
        const std::string path = QUrl::fromPercentEncoding(encoded).toStdString();
        // The slash after `from` keeps out siblings whose names merely begin the same way: files
        // of SentOneKept are not taken for files of Sent. It also tells the two sides apart, since
        // both use this one trash and differ in their native paths.
        if (path.rfind(from + "/", 0) != 0) continue;
        // The stem drops ".trashinfo" and leaves the name the trash uses under "files", which can
        // differ from the original name. The key is therefore taken from the recorded path and
        // only the bytes from the trash entry.
        trashed[path.substr(from.size() + 1)] =
            readFile((trash / "files" / entry.path().stem()).string());
    }
    return trashed;
}

// The names in a native folder, as the disk spells them, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted to make comparisons
    // with a literal list stable.
    std::sort(names.begin(), names.end());
    return names;
}

// "C:\Src\Sub" for "Src/Sub".
QString windowsPath(const std::string& relative) {
    // Assumes a path relative to drive C with forward slashes and no leading one; an empty string
    // gives the drive root.
    QString path = QStringLiteral("C:\\") + QString::fromStdString(relative);
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

// This thread's file access as an ordinary user's, so that permissions bind
// when the tests run as root: the file-system user id is the thread's own.
class OrdinaryFileAccess {
  public:
    explicit OrdinaryFileAccess(std::string passage) : m_passage(std::move(passage)) {
        // For any user but root the permissions bind already. The object then changes nothing, and
        // m_active stays false so that the destructor changes nothing either.
        if (::geteuid() != 0) return;
        struct stat st {};
        ::stat(m_passage.c_str(), &st);
        // Keeps the permission bits without the file type bits, for the destructor to restore. The
        // extra search permission must be set before the user id changes, because afterwards this
        // thread may no longer change the mode of a folder that root owns.
        m_mode = st.st_mode & 07777;
        // The temporary folder is its owner's alone; the user must pass it.
        ::chmod(m_passage.c_str(), m_mode | 0111);
        ::setfsuid(65534);
        m_active = true;
    }
    // Undoes the two changes in reverse order: the file-system user id goes back to root first,
    // since the mode of the folder can be restored only with root's access. It has to run on the
    // thread that made the object, as the id belongs to that thread.
    ~OrdinaryFileAccess() {
        if (!m_active) return;
        ::setfsuid(0);
        ::chmod(m_passage.c_str(), m_mode);
    }
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

  private:
    std::string m_passage;
    mode_t m_mode = 0;
    bool m_active = false;
};

// Google Test makes a new fixture for each test, but the cases looped over within a test share one
// state, one server, one log and one set of recorders. This is why the loops clear the recorders,
// and either empty the drives or give each case its own folder names.
class FolderCopyTest : public PeerTest {
  protected:
    // The base sets up first, and the serving instance is started for every test here, including
    // those that only look at the local walk.
    void SetUp() override {
        PeerTest::SetUp();
        startServer();
    }

    // The native path of `relative` (with "/") on drive C of one side.
    std::string native(bool remote, const std::string& relative) const {
        // Both sides are folders on this machine, so a test can prepare and inspect either of them
        // directly. The tests derive the flag from the direction: the source is on the peer when
        // `send` is false, which gives the usual `from = !send`.
        return (remote ? serverDrive() : localDrive()) + "/" + relative;
    }
    // Makes missing parent folders and replaces a file that is there. The stream is a temporary
    // and closes at the end of its statement, so the bytes are on the disk when the call returns.
    void makeFile(bool remote, const std::string& relative, const std::string& bytes) const {
        fs::create_directories(fs::path(native(remote, relative)).parent_path());
        std::ofstream(native(remote, relative), std::ios::binary) << bytes;
    }
    void makeFolder(bool remote, const std::string& relative) const {
        fs::create_directories(native(remote, relative));
    }
    void clearDrives() const {
        // Empties both drives but keeps the drive folders themselves, which the running server
        // goes on serving. There is no error code here: a folder that cannot be removed throws, so
        // tests that take permissions away must give them back before the next call.
        for (const std::string& drive : {localDrive(), serverDrive()})
            for (const auto& entry : fs::directory_iterator(drive)) fs::remove_all(entry.path());
    }

    // What one copy left behind. When `prepared` is false the copy was not run and `result` holds
    // only its defaults, so tests assert `prepared` before they look further.
    struct CopyRun {
        bool prepared = false;
        FolderCopyPlan plan;
        FolderCopyResult result;
    };
    static FolderCopyRequest copyRequest(bool send, const QString& source,
                                         const QString& destination, bool move = false) {
        FolderCopyRequest request;
        request.send = send;
        request.move = move;
        request.source = source;
        request.destination = destination;
        return request;
    }
    // The walk may run with an ordinary user's file access, for permissions
    // to bind; the copy itself runs as the tests do.
    CopyRun copy(const FolderCopyRequest& request, bool walkAsOrdinaryUser = false) {
        // Goes through the same two steps as a real copy: prepareFolderCopy() walks the source and
        // fills the plan, and runFolderCopy() works through it.
        CopyRun run;
        {
            // The inner block ends the borrowed access right after the walk. If it lasted longer,
            // the copy would also run as the ordinary user and could fail for reasons that the
            // test is not about.
            std::optional<OrdinaryFileAccess> access;
            if (walkAsOrdinaryUser) access.emplace(testFolder());
            run.prepared = prepareFolderCopy(state, request, run.plan);
        }
        if (run.prepared) run.result = runFolderCopy(state, numbers, panes, log, request, run.plan);
        return run;
    }
    CopyRun copy(bool send, const QString& source, const QString& destination, bool move = false) {
        return copy(copyRequest(send, source, destination, move));
    }
    // The folder that holds both program folders and drives.
    std::string testFolder() const { return fs::path(localDrive()).parent_path().parent_path(); }

    void copyPastLinks(bool send, const std::string& linkLines);
    void copyPastUnreadable(bool send);
    std::string logText() const {
        return readFile(state.programFolder.toStdString() + "/" + TransferLogName);
    }
    // The log without its session line, which holds the time.
    std::string logLines() const {
        // Checks the shape of the log on the way: it must begin with the session line, that line
        // must end in "\r\r\n" with no earlier carriage return, and no second session line may
        // follow. The three bytes of the ending are then skipped, so the result starts with the
        // first file's line.
        const std::string text = logText();
        EXPECT_EQ(text.rfind(" Session Start: ", 0), 0u) << text;
        const size_t end = text.find("\r\r\n");
        if (end == std::string::npos) return "<no session line>";
        EXPECT_EQ(text.find('\r'), end) << "the session line holds one line";
        EXPECT_EQ(text.find("Session Start", end), std::string::npos) << "one session line";
        return text.substr(end + 3);
    }

    // Bound to the state of the base class, which is constructed before these members and
    // destroyed after them.
    RecordingPanes panes{state};
    FolderNumbers numbers;
    TransferLog log{state};
};

// `linkLines` holds the two expected log lines in sorted order, "deeper" before "top", because the
// lines found in the log are sorted before they are compared.
void FolderCopyTest::copyPastLinks(bool send, const std::string& linkLines) {
    const bool from = !send;
    makeFile(from, "Src/a.txt", "a");
    makeFile(from, "Src/Sub/b.txt", "b");
    makeFile(from, "Elsewhere/x.txt", "not to be copied");
    // Links within the drive, which a listing shows.
    fs::create_directory_symlink("../Elsewhere", native(from, "Src/top"));
    // A relative link target counts from the folder that holds the link. This one is a level
    // deeper than the link before it and needs one more "..", and both reach the same Elsewhere
    // folder.
    fs::create_directory_symlink("../../Elsewhere", native(from, "Src/Sub/deeper"));
    makeFolder(!from, "Dest");

    const CopyRun run = copy(send, QStringLiteral("C:\\Src"), QStringLiteral("C:\\Dest"));
    ASSERT_TRUE(run.prepared);
    EXPECT_EQ(
        treeOf(native(!from, "Dest/Src")),
        (std::map<std::string, std::string>{{"Sub/", ""}, {"Sub/b.txt", "b"}, {"a.txt", "a"}}));
    // The plan holds Src and Src\Sub only. A walk that entered the links would have added folders
    // here and x.txt to the file count.
    EXPECT_EQ(run.plan.work.size(), 2u);
    EXPECT_EQ(panes.display.fileOfNs, (std::vector<QString>{"File 1 of 2", "File 2 of 2"}));
    EXPECT_TRUE(fs::is_symlink(native(from, "Src/top"))) << "the source's link stays";
    // The linked folders were not copied: a cut source must not go.
    EXPECT_FALSE(run.result.complete);
    // The links' lines come first, in the order the disk lists the links.
    std::vector<std::string> lines;
    const std::string text = logLines();
    // Splits the text at each "\r\n" and keeps the ending with its line. For "x\r\ny\r\n" the
    // first break is at 1, so the line is the first 3 bytes and the search goes on at 3. Text
    // after the last break would be dropped.
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at + 2));
    // Two links and two files make four lines. The assertion also protects the partial sort below,
    // which needs at least two entries.
    ASSERT_EQ(lines.size(), 4u) << text;
    std::sort(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines[0] + lines[1], linkLines) << text;
}

void FolderCopyTest::copyPastUnreadable(bool send) {
    const QString question =
        QStringLiteral("Not every folder could be read. Copy the folders that were read?");
    // No comes first and must leave the destination empty; Yes then runs on drives that were
    // cleared again.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        clearDrives();
        const bool from = !send;
        makeFile(from, "Src/top.txt", "top");
        // The only subfolder: the walk has read the source when it gets there.
        makeFolder(from, "Src/Locked");
        ::chmod(native(from, "Src/Locked").c_str(), 0);
        makeFolder(!from, "D");
        ui.boxes.clear();
        // A fetch hears of the peer's error first, with Retry and Cancel.
        ui.answers = {answer};
        // The replies are used in order, so the Cancel for the peer's error box has to go in front
        // of the reply to the question.
        if (!send) ui.answers.push_front(MsgAnswer::Cancel);

        // The ordinary user's access is asked for only when sending, because it affects this
        // thread alone; in a fetch the serving process reads the folder. The permissions are given
        // back right after the copy and before any check, since a failed assertion leaves this
        // function early and the folder still has to be removable.
        const CopyRun run =
            copy(copyRequest(send, QStringLiteral("C:\\Src"), QStringLiteral("C:\\D")), send);
        ::chmod(native(from, "Src/Locked").c_str(), 0755);
        // The question is the first box (index 0) when sending and the second (index 1) in a
        // fetch, where the peer's error box precedes it.
        const size_t asked = send ? 0 : 1;  // the question's box
        ASSERT_GT(ui.boxes.size(), asked);
        if (!send) {
            EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::RetryCancel);
        }
        const ShownBox& box = ui.boxes[asked];
        // This PC's walk says what went wrong; the peer's error was shown already.
        EXPECT_EQ(box.text,
                  send ? ErrorText(state, 5).trimmed() + QLatin1Char('\r') + question : question);
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        // Not even the folder D\Src may exist after No, which shows that the question is asked
        // before anything is made at the destination.
        if (answer == MsgAnswer::No) {
            EXPECT_FALSE(run.prepared);
            EXPECT_EQ(ui.boxes.size(), asked + 1);
            EXPECT_EQ(namesIn(native(!from, "D")), std::vector<std::string>{});
            continue;
        }
        ASSERT_TRUE(run.prepared);
        EXPECT_FALSE(run.plan.walkComplete);
        // The locked folder is in the plan because its parent's listing names it; just its
        // contents are unknown. The copy therefore goes on past it but may not call itself
        // complete.
        ASSERT_EQ(run.plan.work.size(), 2u);
        EXPECT_EQ(run.plan.work[1].source, QStringLiteral("C:\\Src\\Locked"));
        EXPECT_EQ(readFile(native(!from, "D/Src/top.txt")), "top");
        EXPECT_FALSE(run.result.complete);
    }
}

TEST_F(FolderCopyTest, ATreeArrivesWholeFolderByFolderBreadthFirst) {
    struct Case {
        const char* name;
        bool send;
        bool withFiles;
    };
    const Case cases[] = {
        {"Sent", true, true},
        {"Fetched", false, true},
        {"EmptySent", true, false},
        {"EmptyFetched", false, false},
    };
    // Each case uses a source and a destination named after it, so the drives need no clearing
    // between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool from = !c.send;  // the source's side: true for the peer
        const std::string root = std::string(c.name) + "Src";
        // A depth-first order would make A/A1 before B.
        for (const char* sub : {"A/A1/Deep", "A/A2", "B/B1", "C"})
            makeFolder(from, root + "/" + sub);
        // Five files, one of them empty and one four folders down, while A/A2 stays without files.
        // The cases without files show that bare folders are copied too and that both counts stay
        // at 0.
        if (c.withFiles) {
            writeRandomFile(native(from, root + "/top.bin"), 70000, 1);
            writeRandomFile(native(from, root + "/A/block.bin"), 52001, 2);
            makeFile(from, root + "/A/A1/Deep/deep.txt", "deep");
            makeFile(from, root + "/B/B1/b1.txt", "b1");
            makeFile(from, root + "/C/empty.txt", "");
        }
        const std::string into = std::string(c.name) + "Dest";
        makeFolder(!from, into);
        panes.shown.clear();
        numbers.numbers.clear();

        const CopyRun run = copy(c.send, windowsPath(root), windowsPath(into));
        ASSERT_TRUE(run.prepared);
        EXPECT_TRUE(run.result.complete);
        EXPECT_FALSE(run.result.stopped);
        EXPECT_EQ(treeOf(native(!from, into + "/" + root)), treeOf(native(from, root)));
        EXPECT_EQ(state.transfer.TransferCount, c.withFiles ? 5 : 0);
        EXPECT_EQ(state.transfer.FilesToTransfer, c.withFiles ? 5 : 0);

        // The start folder, then A, B and C, then A1, A2 and B1, and last Deep: 1 + 3 + 3 + 1 = 8.
        ASSERT_EQ(run.plan.work.size(), 8u);
        EXPECT_EQ(run.plan.work[0].source, windowsPath(root));
        EXPECT_EQ(run.plan.work[0].destination, windowsPath(into + "/" + root));
        std::vector<QString> sources;
        std::vector<RecordingPanes::Shown> pairs;
        // Builds the expected calls from the plan itself, two for each pair, so the check does not
        // depend on the order in which a disk lists siblings. That the plan is in a valid order is
        // checked separately by breadthFirstFault().
        for (const FolderPair& pair : run.plan.work) {
            sources.push_back(pair.source);
            pairs.push_back({c.send ? Side::Remote : Side::Local, pair.destination});
            pairs.push_back({c.send ? Side::Local : Side::Remote, pair.source});
        }
        EXPECT_EQ(breadthFirstFault(sources), "");
        // Each pair is shown once, the destination (made just before) first.
        EXPECT_EQ(panes.shown, pairs);
        EXPECT_EQ(numbers.numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FolderCopyTest, AnExistingFolderTakesTheSourcesLetterCase) {
    for (const bool send : {true, false}) {
        SCOPED_TRACE(send ? "send" : "fetch");
        const bool from = !send;
        const std::string tag = send ? "S" : "F";
        makeFile(from, "Case" + tag + "/Sub/new.txt", "new");
        // Both levels differ from the source in letter case only: "caseS" against "CaseS" and
        // "SUB" against "Sub". The file on the disk at the destination is there to show that the
        // folder is renamed and not replaced.
        makeFile(!from, "Into" + tag + "/case" + tag + "/SUB/old.txt", "old");
        panes.existed.clear();

        const CopyRun run = copy(send, windowsPath("Case" + tag), windowsPath("Into" + tag));
        ASSERT_TRUE(run.prepared);
        EXPECT_TRUE(run.result.complete);
        const std::string into = native(!from, "Into" + tag);
        // Comparing the full list of names also rules out a second folder beside the old one,
        // which a disk that tells upper from lower case would allow.
        EXPECT_EQ(namesIn(into), std::vector<std::string>{"Case" + tag});
        EXPECT_EQ(namesIn(into + "/Case" + tag), std::vector<std::string>{"Sub"});
        // The folder that was there is kept, with what it held.
        EXPECT_EQ(namesIn(into + "/Case" + tag + "/Sub"),
                  (std::vector<std::string>{"new.txt", "old.txt"}));
        const Side side = send ? Side::Remote : Side::Local;
        EXPECT_EQ(panes.existed, (std::vector<RecordingPanes::Shown>{
                                     {side, windowsPath("Into" + tag + "/Case" + tag)},
                                     {side, windowsPath("Into" + tag + "/Case" + tag + "/Sub")}}));
    }
}

TEST_F(FolderCopyTest, AnOverwriteAnswerHoldsAcrossFoldersAndCancelEndsTheCopy) {
    using A = ReplaceAnswer;
    struct Case {
        const char* name;
        bool send;
        std::deque<ReplaceAnswer> answers;
        std::vector<QString> asked;
        // Read by position, in the order of `files` below: "101" means that a.txt and c.txt hold
        // the new bytes and b.txt still the old ones.
        const char* replaced;  // a, b, c: 1 when the new copy is there
        size_t folders;        // the folders the copy got to
        bool complete;
    };
    // A reply of No or No to all leaves a file behind, so those copies are not complete although
    // they get to all three folders. Cancel in the first folder stops the copy there, which is why
    // a single folder is expected.
    const Case cases[] = {
        {"YesToAll", true, {A::YesToAll}, {"a.txt"}, "111", 3, true},
        {"NoToAll", true, {A::NoToAll}, {"a.txt"}, "000", 3, false},
        {"EachAnswerOnce",
         true,
         {A::Yes, A::No, A::Yes},
         {"a.txt", "b.txt", "c.txt"},
         "101",
         3,
         false},
        {"Cancel", true, {A::Cancel}, {"a.txt"}, "000", 1, false},
        {"YesToAllFetched", false, {A::YesToAll}, {"a.txt"}, "111", 3, true},
        {"CancelFetched", false, {A::Cancel}, {"a.txt"}, "000", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool from = !c.send;
        // One folder per level, so that the files come in a known order.
        const std::string root = std::string(c.name);
        const std::string files[] = {"/a.txt", "/Sub/b.txt", "/Sub/Deeper/c.txt"};
        // The bytes name both the version and the file, for instance "new/Sub/b.txt", so a file
        // that received another one's contents is noticed as well.
        for (const std::string& file : files) {
            makeFile(from, root + file, "new" + file);
            makeFile(!from, "Dest/" + root + file, "old" + file);
        }
        panes.display.asked.clear();
        panes.display.answers = c.answers;
        numbers.numbers.clear();

        const CopyRun run = copy(c.send, windowsPath(root), QStringLiteral("C:\\Dest"));
        ASSERT_TRUE(run.prepared);
        EXPECT_EQ(panes.display.asked, c.asked);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(readFile(native(!from, "Dest/" + root + files[i])),
                      (c.replaced[i] == '1' ? "new" : "old") + files[i]);
        // A folder number is shown when the copy gets to a folder, so their count tells how far it
        // went.
        EXPECT_EQ(numbers.numbers.size(), c.folders);
        EXPECT_EQ(run.result.complete, c.complete);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FolderCopyTest, OneLogAndOneFileCountSpanAllFolders) {
    struct Case {
        bool send;
        const char* lines;
    };
    // The local folder stands before " to " in both directions. In a fetch this puts the
    // destination first, and the words "To LOCAL PC" tell which way the file went.
    const Case cases[] = {
        {true,
         "a.txt, To REMOTE PC, C:\\Src to C:\\Dest\\Src, New file, Transferring, Transferred\r\n"
         "b.txt, To REMOTE PC, C:\\Src\\Sub to C:\\Dest\\Src\\Sub, Existing file, Overwriting, "
         "Overwritten\r\n"
         "c.txt, To REMOTE PC, C:\\Src\\Sub\\Deeper to C:\\Dest\\Src\\Sub\\Deeper, File exists, "
         "Skipping, Skipped\r\n"},
        {false,
         "a.txt, To LOCAL PC, C:\\Dest\\Src to C:\\Src, New file, Transferring, Transferred\r\n"
         "b.txt, To LOCAL PC, C:\\Dest\\Src\\Sub to C:\\Src\\Sub, Existing file, Overwriting, "
         "Overwritten\r\n"
         "c.txt, To LOCAL PC, C:\\Dest\\Src\\Sub\\Deeper to C:\\Src\\Sub\\Deeper, File exists, "
         "Skipping, Skipped\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.send ? "send" : "fetch");
        clearDrives();
        const bool from = !c.send;
        makeFile(from, "Src/a.txt", "a");
        makeFile(from, "Src/Sub/b.txt", "b");
        makeFile(from, "Src/Sub/Deeper/c.txt", "c");
        makeFile(!from, "Dest/Src/Sub/b.txt", "old b");
        makeFile(!from, "Dest/Src/Sub/Deeper/c.txt", "old c");
        panes.display.fileOfNs.clear();
        // Two replies for three files: a.txt is new and raises no question, b.txt is overwritten
        // and c.txt is skipped.
        panes.display.answers = {ReplaceAnswer::Yes, ReplaceAnswer::No};

        const CopyRun run = copy(c.send, QStringLiteral("C:\\Src"), QStringLiteral("C:\\Dest"));
        ASSERT_TRUE(run.prepared);
        EXPECT_EQ(panes.display.fileOfNs,
                  (std::vector<QString>{"File 1 of 3", "File 2 of 3", "File 3 of 3"}));
        // The comparison is exact, so the second case passes only if its log holds nothing of the
        // first copy.
        EXPECT_EQ(logLines(), c.lines);
        // The three counts do not overlap: an overwritten file is not counted as transferred too,
        // and 1 + 1 + 1 gives the three files.
        EXPECT_EQ(state.transfer.TransferCount, 1);
        EXPECT_EQ(state.transfer.OverwriteCount, 1);
        EXPECT_EQ(state.transfer.SkipCount, 1);
        // This must hold although c.txt was skipped, so a skipped file may not leave a gap between
        // the bytes done and the total.
        EXPECT_EQ(state.transfer.BytesDone, state.transfer.TotalBytes);
        EXPECT_FALSE(run.result.complete);
    }
}

// Files that come into the source after the walk counted them: the copy
// takes them too, and its total grows with them, so that it never shows
// more files done than it has, and a copy of every file is complete.
TEST_F(FolderCopyTest, FilesAddedAfterTheWalkRaiseTheTotal) {
    for (const bool send : {true, false}) {
        SCOPED_TRACE(send ? "send" : "fetch");
        clearDrives();
        panes.display.fileOfNs.clear();
        // The source is on the side `!send` and the destination on the side `send`, since the flag
        // of makeFile() and makeFolder() means the peer.
        makeFile(!send, "Src/a.txt", "a");
        makeFile(!send, "Src/b.txt", "b");
        makeFolder(send, "Dest");
        const FolderCopyRequest request =
            copyRequest(send, QStringLiteral("C:\\Src"), QStringLiteral("C:\\Dest"));
        FolderCopyPlan plan;
        // The two steps are called one by one instead of through copy(), to put new files into the
        // source between the walk and the copy.
        ASSERT_TRUE(prepareFolderCopy(state, request, plan));
        ASSERT_EQ(state.transfer.FilesToTransfer, 2);
        makeFile(!send, "Src/c.txt", "c");
        makeFile(!send, "Src/d.txt", "d");

        const FolderCopyResult result = runFolderCopy(state, numbers, panes, log, request, plan);
        EXPECT_EQ(treeOf(native(send, "Dest/Src")).size(), 4u);
        EXPECT_EQ(state.transfer.TransferCount, 4);
        EXPECT_EQ(state.transfer.FilesToTransfer, 4);
        ASSERT_EQ(panes.display.fileOfNs.size(), 4u);
        // The second file still shows the walked total of 2, and the fourth shows 4. The size was
        // asserted before, as these indexes would otherwise reach past the end.
        EXPECT_EQ(panes.display.fileOfNs[1], QStringLiteral("File 2 of 2"));
        EXPECT_EQ(panes.display.fileOfNs[3], QStringLiteral("File 4 of 4"));
        EXPECT_TRUE(result.complete);
    }
}

TEST_F(FolderCopyTest, ALinkedFolderIsNotEnteredAndTheLogSaysSo) {
    copyPastLinks(true,
                  "deeper, To REMOTE PC, C:\\Src\\Sub to C:\\Dest\\Src\\Sub, Skipping, Skipped (a "
                  "link to a folder; not followed)\r\n"
                  "top, To REMOTE PC, C:\\Src to C:\\Dest\\Src, Skipping, Skipped (a link to a "
                  "folder; not followed)\r\n");
}

// A name the peer cannot hold is never sent, and the copy says which it
// left out, deeper folders too: without that a cut folder would be cleared
// away with the files that never left it.
TEST_F(FolderCopyTest, NamesThePeerCannotHoldAreLoggedAndKeepACutSourceWhole) {
    // Four entries, of which just ok.txt can go: a file with a colon, a folder with a bar in its
    // name, and a file whose name is not Latin text. This PC's disk accepts them all.
    makeFile(false, "Src/ok.txt", "ok");
    makeFile(false, "Src/Sub/a:b.txt", "colon");
    makeFile(false, "Src/Sub/bad|folder/inner.txt", "inside");
    makeFile(false, "Src/\u65e5\u672c.txt", "cjk");
    makeFolder(true, "Dest");

    const CopyRun run = copy(true, QStringLiteral("C:\\Src"), QStringLiteral("C:\\Dest"), true);
    ASSERT_TRUE(run.prepared);
    EXPECT_FALSE(run.result.complete);
    std::vector<QString> leftOut = run.result.leftOut;
    // Sorted because the order in which the names are found depends on the disk's listing.
    std::sort(leftOut.begin(), leftOut.end());
    const QString why = QStringLiteral(" (a name the other PC cannot hold)");
    EXPECT_EQ(leftOut,
              (std::vector<QString>{"C:\\Src\\Sub\\a:b.txt" + why, "C:\\Src\\Sub\\bad|folder" + why,
                                    "C:\\Src\\\u65e5\u672c.txt" + why}));
    // Each line is looked for on its own, again because the listing order is open. The log writes
    // a question mark for each of the two characters it cannot show, while `leftOut` keeps the
    // name whole.
    const std::string lines = logLines();
    for (const char* line :
         {"a:b.txt, To REMOTE PC, C:\\Src\\Sub to C:\\Dest\\Src\\Sub, Skipping, Skipped (a name "
          "the other PC cannot hold)\r\n",
          "bad|folder, To REMOTE PC, C:\\Src\\Sub to C:\\Dest\\Src\\Sub, Skipping, Skipped (a "
          "name the other PC cannot hold)\r\n",
          "??.txt, To REMOTE PC, C:\\Src to C:\\Dest\\Src, Skipping, Skipped (a name the other PC "
          "cannot hold)\r\n",
          "ok.txt, To REMOTE PC, C:\\Src to C:\\Dest\\Src, New file, Transferring, "
          "Transferred\r\n"})
        EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
    // The one file that could go went, and only it left its folder.
    EXPECT_EQ(
        treeOf(native(true, "Dest")),
        (std::map<std::string, std::string>{{"Src/", ""}, {"Src/Sub/", ""}, {"Src/ok.txt", "ok"}}));
    // The folder that was left out keeps its contents. Its inner file appears neither in `leftOut`
    // nor in the file count, because the walk reports the folder and goes no further.
    EXPECT_EQ(treeOf(native(false, "Src")).count("Sub/bad|folder/inner.txt"), 1u);
    EXPECT_EQ(treeOf(native(false, "Src")).count("ok.txt"), 0u);
    EXPECT_EQ(state.transfer.FilesToTransfer, 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(leftOutText(state, leftOut).count(QLatin1Char('\r')), 3);
}

TEST_F(FolderCopyTest, AMoveDeletesTheCopiedFilesOnlyAndKeepsTheFolders) {
    struct Case {
        const char* name;
        bool send;
        bool existing;  // c.txt exists at the destination and is kept (No)
    };
    const Case cases[] = {
        {"Sent", true, false},
        {"SentOneKept", true, true},
        {"Fetched", false, false},
        {"FetchedOneKept", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool from = !c.send;
        const std::string root = c.name;
        makeFile(from, root + "/a.txt", "a");
        makeFile(from, root + "/Sub/b.txt", "b");
        makeFile(from, root + "/Sub/Deeper/c.txt", "c");
        makeFolder(!from, "Dest");
        if (c.existing) makeFile(!from, "Dest/" + root + "/Sub/Deeper/c.txt", "old c");
        // The reply is withdrawn again for the cases without an old c.txt, so that an unexpected
        // question there fails instead of being answered.
        panes.display.answers = {ReplaceAnswer::No};
        if (!c.existing) panes.display.answers.clear();

        const CopyRun run = copy(c.send, windowsPath(root), QStringLiteral("C:\\Dest"), true);
        ASSERT_TRUE(run.prepared);
        const std::string into = "Dest/" + root;
        EXPECT_EQ(readFile(native(!from, into + "/a.txt")), "a");
        EXPECT_EQ(readFile(native(!from, into + "/Sub/b.txt")), "b");
        EXPECT_EQ(readFile(native(!from, into + "/Sub/Deeper/c.txt")), c.existing ? "old c" : "c");
        // The folders remain in the source after a move; a file remains only when it was not
        // copied, here c.txt with its own bytes after the No.
        std::map<std::string, std::string> left{{"Sub/", ""}, {"Sub/Deeper/", ""}};
        if (c.existing) left["Sub/Deeper/c.txt"] = "c";
        EXPECT_EQ(treeOf(native(from, root)), left);
        // A moved local source is deleted outright; the peer puts its own
        // into its trash.
        std::map<std::string, std::string> trashed;
        if (!c.send) {
            trashed = {{"a.txt", "a"}, {"Sub/b.txt", "b"}};
            if (!c.existing) trashed["Sub/Deeper/c.txt"] = "c";
        }
        // Checked for sent moves too, with an empty map: files deleted outright may not turn up in
        // the trash. The trash is not emptied between cases, and the case's own root folder name
        // keeps their files apart.
        EXPECT_EQ(trashedFrom(native(from, root)), trashed);
        EXPECT_EQ(run.result.complete, !c.existing);
    }
}

TEST_F(FolderCopyTest, AWholeDriveIsCopiedOnlyAfterOneYes) {
    struct Case {
        bool send;
        MsgAnswer answer;
    };
    const Case cases[] = {
        {true, MsgAnswer::No},
        {false, MsgAnswer::No},
        {true, MsgAnswer::Yes},
        {false, MsgAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.send ? "send, " : "fetch, ") +
                     (c.answer == MsgAnswer::Yes ? "Yes" : "No"));
        clearDrives();
        const bool from = !c.send;
        makeFile(from, "top.txt", "top");
        makeFile(from, "Sub/s.txt", "s");
        makeFolder(!from, "Dest");
        ui.boxes.clear();
        ui.answers = {c.answer};
        // A marker that a walk would replace. If it is still there after No, the subfolder list
        // was not touched.
        state.lstSubTree = {"untouched"};
        // The server's log grows over all cases, so the searches below start at its present end
        // and see this case's orders only.
        const qsizetype logFrom = serverLog().size();

        const CopyRun run = copy(c.send, QStringLiteral("C:\\"), QStringLiteral("C:\\Dest"));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text,
                  QStringLiteral("Are you sure you want to transfer the entire drive C?"));
        EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Tandrel"));
        EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
        if (c.answer == MsgAnswer::No) {
            EXPECT_FALSE(run.prepared);
            EXPECT_TRUE(run.plan.work.empty());
            EXPECT_EQ(state.lstSubTree, std::vector<std::string>{"untouched"});
            // An order that surely reached the peer after any walk would have.
            RemoteRequest(state, MessageCode::ListFiles, "C:\\");
            // Waiting for this order first gives the next check its meaning: a log read too early
            // would lack an order 40 as well, even if one had been sent.
            EXPECT_TRUE(waitForLog(QStringLiteral(" order 38 "), logFrom));
            EXPECT_EQ(serverLog().indexOf(QStringLiteral(" order 40 "), logFrom), -1);
            EXPECT_EQ(namesIn(native(!from, "Dest")), std::vector<std::string>{});
            continue;
        }
        ASSERT_TRUE(run.prepared);
        ASSERT_EQ(run.plan.work.size(), 2u);
        EXPECT_EQ(run.plan.work[0].source, QStringLiteral("C:\\"));
        // A drive has no folder name to add, so its contents go straight into C:\Dest. A source of
        // C:\Src would go to C:\Dest\Src.
        EXPECT_EQ(run.plan.work[0].destination, QStringLiteral("C:\\Dest"));
        EXPECT_EQ(run.plan.work[1].source, QStringLiteral("C:\\Sub"));
        EXPECT_EQ(run.plan.work[1].destination, QStringLiteral("C:\\Dest\\Sub"));
        EXPECT_TRUE(run.result.complete);
        EXPECT_EQ(treeOf(native(!from, "Dest")),
                  (std::map<std::string, std::string>{
                      {"Sub/", ""}, {"Sub/s.txt", "s"}, {"top.txt", "top"}}));
    }
}

TEST_F(FolderCopyTest, AWalkThatCannotReadAFolderAsksWhetherToCopyWhatItRead) {
    copyPastUnreadable(true);
}

TEST_F(FolderCopyTest, AWalkOfThePeerThatCannotReadAFolderAsksWhetherToCopyWhatItRead) {
    // The change of user that the sending test relies on works for one thread of this process and
    // cannot reach the serving process.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the serving copy run as root";
    copyPastUnreadable(false);
}

// The mode 0444 lets the walk read the names in Shut but not reach what they stand for, unlike the
// mode 0 used for Locked. The listing itself therefore succeeds, and the walk has to notice the
// failure behind it.
TEST_F(FolderCopyTest, AFolderThatCanBeListedButNotEnteredIsNoCompleteCopy) {
    makeFile(false, "Src/top.txt", "top");
    makeFile(false, "Src/Shut/inside.txt", "inside");
    makeFolder(true, "D");
    ::chmod(native(false, "Src/Shut").c_str(), 0444);
    CopyRun run;
    {
        const OrdinaryFileAccess access(testFolder());
        // Only the walk is run, with the ordinary access around it. No reply is scripted for the
        // question that must follow.
        run.prepared = prepareFolderCopy(
            state, copyRequest(true, QStringLiteral("C:\\Src"), QStringLiteral("C:\\D")), run.plan);
    }
    ::chmod(native(false, "Src/Shut").c_str(), 0755);
    EXPECT_FALSE(run.plan.walkComplete);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_FALSE(run.prepared);
}

TEST_F(FolderCopyTest, ASixteenModePeerGetsTheFoldersUnderTheirDosNames) {
    // The source is named in another letter case than the disk spells it:
    // its DOS form takes the disk's spelling, the destination stays as given.
    struct Case {
        int mode;
        const char* made;
    };
    // The 16 case has to come last, since nothing switches the peer or the state back to 32. The
    // source is given as "src": a 32 peer gets that spelling, a 16 peer gets the disk's "Src".
    const Case cases[] = {{32, "src"}, {16, "Src"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clearDrives();
        if (c.mode == 16) {
            // Both ends have to agree on the mode: the greeting tells the peer, and the state on
            // this side is set by hand afterwards.
            const RemoteReply hello = RemoteRequest(state, MessageCode::Hello, " 16");
            ASSERT_EQ(hello.text.rfind("5.04*32*C5*", 0), 0u) << hello.text;
            state.LinkMode = 16;
        }
        makeFile(false, "Src/Sub/f.txt", "f");
        makeFile(false, "Src/Sub/Deeper/g.txt", "g");
        makeFolder(true, "Into");
        panes.shown.clear();

        const CopyRun run = copy(true, QStringLiteral("C:\\src"), QStringLiteral("C:\\INTO"));
        ASSERT_TRUE(run.prepared);
        EXPECT_TRUE(run.result.complete);
        const std::string made = c.made;
        // Below the start folder the names come from the disk's own listing, so Sub and Deeper are
        // spelled alike in both modes. The folder Into is found although the request says INTO.
        EXPECT_EQ(treeOf(native(true, "Into")),
                  (std::map<std::string, std::string>{{made + "/", ""},
                                                      {made + "/Sub/", ""},
                                                      {made + "/Sub/Deeper/", ""},
                                                      {made + "/Sub/Deeper/g.txt", "g"},
                                                      {made + "/Sub/f.txt", "f"}}));
        // The pane is given the destination as the request spelled it, with just the start
        // folder's name depending on the mode.
        const QString top = QStringLiteral("C:\\INTO\\") + QString::fromLatin1(c.made);
        EXPECT_EQ(panes.shownIn(Side::Remote),
                  (std::vector<QString>{top, top + "\\Sub", top + "\\Sub\\Deeper"}));
    }
}

// The DOS form of a destination folder: the source tree's components
// become short forms (on this PC the disk's spelling), the rest stays.
class DosFolderPathTest : public PeerTest {};

TEST_F(DosFolderPathTest, OnlyTheSourceTreesComponentsChange) {
    // Gives the disk's spelling that the table's lower-case local paths are matched against.
    fs::create_directories(localDrive() + "/Data/Src/Sub");
    struct Case {
        const char* local;
        const char* remote;
        int depth;
        const char* dos;
    };
    // `depth` counts components from the end of the remote path. With C:\Dest\src\sub a depth of 2
    // changes both src and sub, while a depth of 1 changes sub alone and gives C:\Dest\src\Sub. A
    // bare drive has no component to change and comes back as it was.
    const Case cases[] = {
        {"C:\\data\\src\\sub", "C:\\Dest\\src\\sub", 2, "C:\\Dest\\Src\\Sub"},
        {"C:\\data\\src\\sub", "C:\\Dest\\src\\sub", 1, "C:\\Dest\\src\\Sub"},
        {"C:\\data\\src", "C:\\dest\\src", 1, "C:\\dest\\Src"},
        {"C:\\data\\src\\sub", "D:\\src\\sub", 2, "D:\\Src\\Sub"},
        // More depth than the remote path has: its drive stays.
        {"C:\\data\\src\\sub", "D:\\sub", 3, "D:\\Sub"},
        {"C:\\data", "D:\\", 1, "D:\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dosFolderPath(state, QString::fromLatin1(c.local), QString::fromLatin1(c.remote),
                                c.depth),
                  QString::fromLatin1(c.dos))
            << c.local << " " << c.remote << " " << c.depth;
}

}  // namespace
}  // namespace tandrel::test
