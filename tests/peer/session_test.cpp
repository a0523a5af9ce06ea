// Transfer sessions against a real serving instance: the answers to the
// overwrite question, moves, refusals, Stop and Retry, the counters and
// the log.

#include <filesystem>
#include <fstream>

#include "app/core/language_texts.h"
#include "app/transfer/transfer_display.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_session.h"
#include "app/transfer/transfer_texts.h"
#include "peer/peer_fixture.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

// Answers the overwrite question from a script and records what was shown.
class ScriptedDisplay : public TransferDisplay {
  public:
    // Used up from the front, one answer for each question. A test lists exactly the answers it
    // expects to be needed.
    std::deque<ReplaceAnswer> answers;
    std::vector<QString> asked;    // the names asked about
    std::vector<QString> actions;  // every action text shown
    // The smallest total minus done in any progress report. It goes below zero if a session ever
    // reports more bytes done than its total, and stays at INT64_MAX if nothing is reported.
    int64_t lowestLeft = INT64_MAX;
    std::function<void(int64_t done)> onBytes;

    void showFile(const QString&, const QString&) override {}
    void showAction(const QString& text) override { actions.push_back(text); }
    void showBytes(const QString&, int64_t done, int64_t total) override {
        lowestLeft = std::min(lowestLeft, total - done);
        if (onBytes) onBytes(done);
    }
    void showSpeed(const QString&) override {}
    void showTimeLeft(const QString&) override {}
    void showCounters(int, int, int) override {}
    void setStopEnabled(bool) override {}
    // The name is recorded before the script is consulted, so even an unscripted question shows up
    // in asked. With no answer left the reply is Cancel, which ends the session instead of
    // repeating an old answer.
    ReplaceAnswer askReplace(const ReplaceQuestion& question) override {
        asked.push_back(question.name);
        if (answers.empty()) return ReplaceAnswer::Cancel;
        const ReplaceAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

class SessionTest : public PeerTest {
  protected:
    void SetUp() override {
        PeerTest::SetUp();
        startServer();
    }
    std::string server(const std::string& name) const { return serverDrive() + "/" + name; }
    std::string local(const std::string& name) const { return localDrive() + "/" + name; }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static SessionFile fileOf(const std::string& path, const char* name) {
        SessionFile file;
        file.name = QString::fromLatin1(name);
        file.size = fs::exists(path) ? uint64_t(fs::file_size(path)) : 0;
        return file;
    }
    SessionRequest request(bool send, std::vector<SessionFile> files, bool move = false) {
        SessionRequest r;
        r.send = send;
        r.move = move;
        r.sourceFolder = r.destinationFolder = QStringLiteral("C:\\");
        r.files = std::move(files);
        return r;
    }
    SessionResult run(const SessionRequest& r) {
        const QString local = QStringLiteral("C:\\");
        if (!prepareTransferSession(state, r, local, local)) return {};
        return RunTransferSession(state, display, log, r);
    }
    std::string logText() const {
        return readFile(state.programFolder.toStdString() + "/~Tandrel.Log");
    }

    ScriptedDisplay display;
    TransferLog log{state};
};

TEST_F(SessionTest, AnswersDecideEachFileAndTheLogSaysWhat) {
    // a and c exist on the peer; b and d do not.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        write(local(name), std::string(52001, name[0]));
    write(server("a.txt"), "old a");
    write(server("c.txt"), "old c");
    // Two answers for four files: a takes No, b must not ask, c takes NoToAll. A third question
    // would get Cancel and fail the check on result.cancelled.
    display.answers = {ReplaceAnswer::No, ReplaceAnswer::NoToAll};
    const SessionResult result =
        run(request(true, {fileOf(local("a.txt"), "a.txt"), fileOf(local("b.txt"), "b.txt"),
                           fileOf(local("c.txt"), "c.txt"), fileOf(local("d.txt"), "d.txt")}));
    EXPECT_FALSE(result.cancelled);
    // "No" keeps skipping b, which does not exist; "No To All" lets d through.
    EXPECT_EQ(display.asked, (std::vector<QString>{"a.txt", "c.txt"}));
    EXPECT_EQ(readFile(server("a.txt")), "old a");
    EXPECT_FALSE(fs::exists(server("b.txt")));
    EXPECT_EQ(readFile(server("c.txt")), "old c");
    EXPECT_EQ(readFile(server("d.txt")), std::string(52001, 'd'));
    EXPECT_EQ(state.transfer.TransferCount, 1);
    EXPECT_EQ(state.transfer.SkipCount, 3);
    // Three of the four files were skipped, so this holds only if a skipped file's bytes are
    // counted as done too.
    EXPECT_EQ(state.transfer.BytesDone, state.transfer.TotalBytes);
    EXPECT_EQ(ui.boxes.size(), 0u);

    const std::string text = logText();
    ASSERT_EQ(text.rfind(" Session Start: ", 0), 0u) << text;
    // The session line ends in two carriage returns and a line feed, unlike the file lines.
    // Skipping those three characters leaves just the file lines, compared whole so that an extra
    // line fails as well.
    const size_t first = text.find("\r\r\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.substr(first + 3),
              "a.txt, To REMOTE PC, C:\\ to C:\\, File exists, Skipping, Skipped\r\n"
              "b.txt, To REMOTE PC, C:\\ to C:\\, Skipping, Skipped\r\n"
              "c.txt, To REMOTE PC, C:\\ to C:\\, File exists, Skipping, Skipped\r\n"
              "d.txt, To REMOTE PC, C:\\ to C:\\, New file, Transferring, Transferred\r\n");
}

TEST_F(SessionTest, AMoveDeletesOnlyWhatArrivedWhole) {
    // Fetch: "gone" cannot be opened on the peer (it is a folder there).
    write(server("kept.bin"), std::string(70000, 'k'));
    fs::create_directory(server("gone"));
    // The item for "gone" is built by hand with a made-up size of 10, since a folder has no file
    // size for fileOf to read.
    const SessionResult fetched = run(
        request(false, {fileOf(server("kept.bin"), "kept.bin"), SessionFile{"gone", 10, 0}}, true));
    EXPECT_FALSE(fetched.cancelled);
    EXPECT_EQ(readFile(local("kept.bin")), std::string(70000, 'k'));
    EXPECT_FALSE(fs::exists(server("kept.bin"))) << "a moved remote source goes to the bin";
    EXPECT_TRUE(fs::exists(server("gone")));
    EXPECT_FALSE(fs::exists(local("gone"))) << "a refused open creates no local file";
    EXPECT_EQ(state.transfer.TransferCount, 1);
    EXPECT_EQ(state.transfer.SkipCount, 1);

    // Send: the peer cannot create "sub\x.bin" under a file named "sub".
    write(local("x.bin"), "x data");
    write(server("sub"), "a file, not a folder");
    SessionRequest into = request(true, {fileOf(local("x.bin"), "x.bin")}, true);
    into.destinationFolder = QStringLiteral("C:\\sub");
    run(into);
    EXPECT_TRUE(fs::exists(local("x.bin"))) << "the source of a refused send stays";
    // The fetch before it also ended with one skip, so a count of 1 here shows that the counters
    // start afresh with each session.
    EXPECT_EQ(state.transfer.SkipCount, 1);
    EXPECT_NE(logText().find("x.bin, To REMOTE PC, C:\\ to C:\\sub, New file, Transferring, "
                             "Skipped ("),
              std::string::npos)
        << logText();
}

// Stop in the middle of a file's data, and Stop pressed while its
// existence query ended (which the copy's first order would clear).
TEST_F(SessionTest, StopInAFileKeepsThePeersOldCopyAndEndsTheSession) {
    for (const bool inData : {true, false}) {
        SCOPED_TRACE(inData ? "in its data" : "before its data");
        write(local("big.bin"), std::string(400000, 'n'));
        write(local("next.bin"), "next");
        write(server("big.bin"), "the old big");
        fs::remove(server("next.bin"));
        display.answers = {ReplaceAnswer::Yes};
        display.onBytes = [this, inData](int64_t done) {
            if (inData && done > 0 && done < 400000) state.work.requestStop();
        };
        bool pressed = false;
        ui.onProcessEvents = [&] {
            if (!inData && !pressed) {
                state.work.requestStop();
                pressed = true;
            }
        };
        const qsizetype logFrom = serverLog().size();
        const SessionResult result = run(request(
            true, {fileOf(local("big.bin"), "big.bin"), fileOf(local("next.bin"), "next.bin")}));
        ui.onProcessEvents = nullptr;
        EXPECT_TRUE(result.stopped);
        EXPECT_EQ(readFile(server("big.bin")), "the old big");
        EXPECT_FALSE(fs::exists(server("next.bin")));
        EXPECT_EQ(state.transfer.SkipCount, 1);
        EXPECT_TRUE(waitForLog(QStringLiteral("order 6 "), logFrom));
        const QString log = serverLog().mid(logFrom);
        EXPECT_EQ(log.count(QStringLiteral("order 6 ")), 1) << qPrintable(log);
        if (!inData) {
            EXPECT_FALSE(log.contains(QStringLiteral("order 58 "))) << qPrintable(log);
        }
    }
}

// A fetch looks at its local target without asking the peer, so a Stop
// left over from the session before would skip its first file at once.
TEST_F(SessionTest, AStoppedSessionLeavesTheNextOneWhole) {
    write(local("big.bin"), std::string(400000, 'n'));
    display.onBytes = [this](int64_t done) {
        if (done > 0 && done < 400000) state.work.requestStop();
    };
    EXPECT_TRUE(run(request(true, {fileOf(local("big.bin"), "big.bin")})).stopped);
    display.onBytes = nullptr;

    write(server("one.bin"), std::string(60000, '1'));
    write(server("two.bin"), "two");
    const SessionResult fetched = run(request(
        false, {fileOf(server("one.bin"), "one.bin"), fileOf(server("two.bin"), "two.bin")}));
    EXPECT_FALSE(fetched.stopped);
    EXPECT_FALSE(state.work.StopRequested());
    EXPECT_EQ(readFile(local("one.bin")), std::string(60000, '1'));
    EXPECT_EQ(readFile(local("two.bin")), "two");
    EXPECT_EQ(state.transfer.TransferCount, 2);
}

TEST_F(SessionTest, RetryStartsTheFileAgainAndCancelEndsTheSessionUncounted) {
    write(server("one.bin"), std::string(60000, '1'));
    write(server("two.bin"), "two");
    // The local destination is a folder: every try fails with an error that asks.
    fs::create_directory(local("one.bin"));
    // Retry makes one.bin fail a second time, and Cancel then ends the session before two.bin
    // starts.
    ui.answers = {MsgAnswer::Retry, MsgAnswer::Cancel};
    const SessionResult result = run(request(
        false, {fileOf(server("one.bin"), "one.bin"), fileOf(server("two.bin"), "two.bin")}));
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(fs::exists(local("two.bin")));
    EXPECT_EQ(state.transfer.SkipCount + state.transfer.TransferCount, 0);
    EXPECT_EQ(state.transfer.BytesDone, 0);
    // The total is 60003 bytes. If a retry added one.bin's 60000 bytes on top of the first try's,
    // done would reach 120000 and the remainder would be -59997.
    EXPECT_GE(display.lowestLeft, 0);
    // Two boxes at least show that the retry asked again; the assertion also guards the back()
    // calls below against an empty list.
    ASSERT_GE(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes.back().buttons, MsgButtons::RetryCancel);
    EXPECT_TRUE(
        ui.boxes.back().title.startsWith(QStringLiteral("Drive Problem On This PC (Drive C)")));
}

TEST_F(SessionTest, ALogThatCannotBeWrittenDoesNotStopTheSession) {
    // The log's name is taken by a folder.
    fs::create_directory(state.programFolder.toStdString() + "/~Tandrel.Log");
    write(local("a.txt"), "a");
    const SessionResult result = run(request(true, {fileOf(local("a.txt"), "a.txt")}));
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(readFile(server("a.txt")), "a");
    EXPECT_TRUE(state.transfer.logFailed);
    EXPECT_TRUE(state.views.statusText(ViewState::MessagePanel)
                    .startsWith(QStringLiteral("Transferred: 1 file")));
    EXPECT_TRUE(state.views.statusText(ViewState::MessagePanel)
                    .endsWith(GetText(state, "Text", "Log Not Written")));
}

TEST_F(SessionTest, NothingSelectedOrNoDestinationOpensNoSession) {
    EXPECT_FALSE(prepareTransferSession(state, request(true, {}), QStringLiteral("C:\\"),
                                        QStringLiteral("C:\\")));
    EXPECT_FALSE(prepareTransferSession(state, request(true, {SessionFile{"a", 1, 0}}),
                                        QStringLiteral("C:\\"), QString()));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Must first select files"));
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Must first select a Remote destination folder"));
    EXPECT_EQ(ui.boxes[1].title, QStringLiteral("Cannot Send"));
}

}  // namespace
}  // namespace tandrel::test
