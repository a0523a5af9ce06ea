// Pasting within the peer against a real serving instance: the peer's shell
// copies and moves its own files on order 50, after the questions this
// side asks about existing files and folders.

#include <deque>
#include <filesystem>
#include <fstream>

#include "app/catalogue/message_codes.h"
#include "app/link/request_reply.h"
#include "app/transfer/peer_paste.h"
#include "peer/peer_fixture.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

using Answer = RemoteReplaceAnswer;

// Pastes the peer's own files from one of its folders to another through PasteOnPeer and checks
// the outcome directly on the serving instance's disk. SetUp lays out the sources and starts that
// instance. A test then fills the clipboard with clip, queues replies in `answers` for files or
// `ui.answers` for folders, and calls paste, which takes both as they stand. What was asked is
// left in `asked` and `ui.boxes`, and pasteOrders tells from the serving log how many orders the
// pastes cost.
class PeerPasteTest : public PeerTest {
  protected:
    void SetUp() override {
        // The base goes first: it creates the drive folders and sets the path that server() builds
        // on.
        PeerTest::SetUp();
        fs::create_directories(server("Data/Sub"));
        fs::create_directories(server("Target"));
        // Each file's text holds its own name, so a later read shows which source arrived and
        // tells it from an "old" file.
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            write("Data/" + std::string(name), "new " + std::string(name));
        write("Data/Sub/s.txt", "new s");
        startServer();
    }

    // Gives the native path behind a path on the peer's drive C, so files are prepared and checked
    // without going over the link.
    std::string server(const std::string& relative) const { return serverDrive() + "/" + relative; }
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(server(relative), std::ios::binary) << text;
    }
    // A missing file reads as "(none)", because readFile gives an empty string for one it cannot
    // open, the same as for an empty file.
    std::string read(const std::string& relative) const {
        return fs::exists(server(relative)) ? readFile(server(relative)) : "(none)";
    }

    // Replaces the clipboard with entries in the order the paste expects: operation, view, an
    // empty third entry, then the paths. The tests use "lvRemote" for lists of files and
    // "tvRemote" for a single folder.
    void clip(const std::string& operation, const std::string& view,
              const std::vector<std::string>& items) {
        std::vector<std::string> entries{operation, view, ""};
        entries.insert(entries.end(), items.begin(), items.end());
        state.lstClipBoard = ProgramClipboard::fromEntries(entries);
    }

    PeerPasteResult paste(const std::string& destination, int mode) {
        // The question is recorded before it is answered, so an unexpected one also shows in
        // `asked`. With no answer left the test fails and Cancel is returned, since front() on an
        // empty deque is undefined.
        return PasteOnPeer(state, destination, mode, [this](const RemoteReplaceQuestion& q) {
            asked.push_back(q);
            if (answers.empty()) {
                ADD_FAILURE() << "an unexpected question about " << q.name.toStdString();
                return Answer::Cancel;
            }
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }

    // How many orders 50 the serving instance has taken so far: the log is
    // complete up to a question asked after them.
    int pasteOrders() {
        // The length is taken before the request, so an "order 72" line left by an earlier call
        // cannot end the wait too soon.
        const qsizetype from = serverLog().size();
        EXPECT_TRUE(RemoteRequest(state, MessageCode::GetTimeInfo, "SystemTimeInfo").ok());
        EXPECT_TRUE(waitForLog(QStringLiteral("order 72"), from));
        // Counts over the whole log, so the figure adds up across the pastes of one test. The log
        // lies in the fixture's own temporary folder, so the next test starts from zero.
        return int(serverLog().count(QStringLiteral("order 50 PasteOnPeer")));
    }

    // Used up from the front, one for each question about a file.
    std::deque<Answer> answers;
    // Grows over all pastes of a test; a test that compares it after several pastes clears it in
    // between.
    std::vector<RemoteReplaceQuestion> asked;
};

TEST_F(PeerPasteTest, ThePeerCopiesAndMovesItsOwnFiles) {
    clip("Copy", "lvRemote", {"C:\\Data\\a.txt", "C:\\Data\\b.txt"});
    PeerPasteResult r = paste("C:\\Target", 0);
    EXPECT_FALSE(r.aborted || r.stopped || r.cancelled);
    EXPECT_EQ(read("Target/a.txt"), "new a.txt");
    EXPECT_EQ(read("Target/b.txt"), "new b.txt");
    EXPECT_EQ(read("Data/a.txt"), "new a.txt");

    clip("Cut", "tvRemote", {"C:\\Data\\Sub"});
    r = paste("C:\\Target", 0);
    EXPECT_FALSE(r.aborted || r.stopped || r.cancelled);
    EXPECT_EQ(read("Target/Sub/s.txt"), "new s");
    EXPECT_FALSE(fs::exists(server("Data/Sub")));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(ui.boxes.empty());
    // One order for the two files together and one for the folder.
    EXPECT_EQ(pasteOrders(), 2);
}

TEST_F(PeerPasteTest, PastedIntoTheirOwnFolderTheItemsGetCopyNames) {
    clip("Copy", "lvRemote", {"C:\\Data\\a.txt", "C:\\Data\\b.txt"});
    // Source and destination are the same folder, so both names exist there already, yet no
    // question may come: the copies get names of their own.
    const PeerPasteResult r = paste("C:\\Data", 8);
    EXPECT_FALSE(r.aborted || r.stopped || r.cancelled);
    EXPECT_EQ(read("Data/a - Copy.txt"), "new a.txt");
    EXPECT_EQ(read("Data/b - Copy.txt"), "new b.txt");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(pasteOrders(), 1);
}

// Target holds older a, c and d: each is asked about in turn unless Yes To
// All was answered; b, which is not there, goes with the items chosen.
TEST_F(PeerPasteTest, TheAnswersChooseTheFilesThatArePasted) {
    // The fourth case shows what Cancel keeps: Yes to a.txt, b.txt needs no question, Cancel at
    // c.txt. So a and b are still pasted, c and d stay old, and the result is cancelled. In the
    // fifth, Cancel at a.txt comes before b.txt is reached, so b is not pasted either.
    struct Case {
        const char* operation;
        std::deque<Answer> answers;
        std::vector<QString> asked;
        std::string a, b, c, d;  // Target's files afterwards
        bool cancelled;
    } cases[] = {
        {"Copy",
         {Answer::Yes, Answer::No, Answer::Yes},
         {"a.txt", "c.txt", "d.txt"},
         "new a.txt",
         "new b.txt",
         "old",
         "new d.txt",
         false},
        {"Copy",
         {Answer::No, Answer::YesToAll},
         {"a.txt", "c.txt"},
         "old",
         "new b.txt",
         "new c.txt",
         "new d.txt",
         false},
        {"Copy",
         {Answer::YesToAll},
         {"a.txt"},
         "new a.txt",
         "new b.txt",
         "new c.txt",
         "new d.txt",
         false},
        {"Copy",
         {Answer::Yes, Answer::Cancel},
         {"a.txt", "c.txt"},
         "new a.txt",
         "new b.txt",
         "old",
         "old",
         true},
        {"Copy", {Answer::Cancel}, {"a.txt"}, "old", "(none)", "old", "old", true},
        {"Cut",
         {Answer::No, Answer::Yes, Answer::No},
         {"a.txt", "c.txt", "d.txt"},
         "old",
         "new b.txt",
         "new c.txt",
         "old",
         false},
    };
    for (const Case& c : cases) {
        // The trace reads the first answer, so a case needs at least one.
        SCOPED_TRACE(std::string(c.operation) + ", answers " + std::to_string(c.answers.size()) +
                     ", first " + std::to_string(int(c.answers.front())));
        // Target is rebuilt because b.txt and overwritten files from the case before would change
        // which questions come up. The sources are rewritten too, as a move takes them away.
        fs::remove_all(server("Target"));
        fs::create_directories(server("Target"));
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            write("Data/" + std::string(name), "new " + std::string(name));
        for (const char* name : {"a.txt", "c.txt", "d.txt"})
            write("Target/" + std::string(name), "old");
        answers = c.answers;
        asked.clear();
        clip(c.operation, "lvRemote",
             {"C:\\Data\\a.txt", "C:\\Data\\b.txt", "C:\\Data\\c.txt", "C:\\Data\\d.txt"});

        const PeerPasteResult r = paste("C:\\Target", 0);
        EXPECT_EQ(r.cancelled, c.cancelled);
        EXPECT_FALSE(r.aborted || r.stopped);
        // An answer left over would mean that fewer questions came than the case expects.
        EXPECT_TRUE(answers.empty());
        std::vector<QString> names;
        for (const RemoteReplaceQuestion& q : asked) names.push_back(q.name);
        EXPECT_EQ(names, c.asked);
        EXPECT_EQ(read("Target/a.txt"), c.a);
        EXPECT_EQ(read("Target/b.txt"), c.b);
        EXPECT_EQ(read("Target/c.txt"), c.c);
        EXPECT_EQ(read("Target/d.txt"), c.d);
        // A move leaves the sources of the files it did not paste.
        const bool moved = std::string(c.operation) == "Cut";
        // b.txt meets nothing in Target and no Cut case is cancelled, so a move takes its source
        // away.
        EXPECT_EQ(fs::exists(server("Data/b.txt")), !moved);
        // The one Cut case answers No for a.txt, and a copy leaves its source, so this file stays
        // in all cases.
        EXPECT_TRUE(fs::exists(server("Data/a.txt")));
    }
}

TEST_F(PeerPasteTest, TheQuestionShowsBothFilesAsThePeerReportsThem) {
    write("Target/a.txt", "older and longer");
    answers = {Answer::No};
    clip("Cut", "lvRemote", {"C:\\Data\\a.txt"});
    const PeerPasteResult r = paste("C:\\Target", 0);
    EXPECT_FALSE(r.aborted || r.stopped || r.cancelled);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].cut);
    EXPECT_EQ(asked[0].name, QStringLiteral("a.txt"));
    // "new a.txt" is 9 characters and "older and longer" is 16, so swapped sizes would show.
    EXPECT_EQ(asked[0].sourceSize, QStringLiteral("9 bytes"));
    EXPECT_EQ(asked[0].destinationSize, QStringLiteral("16 bytes"));
    // The dates depend on when the test runs, so they are only checked for being there.
    EXPECT_FALSE(asked[0].sourceDate.isEmpty());
    EXPECT_FALSE(asked[0].destinationDate.isEmpty());
    // Nothing was chosen, so nothing was sent.
    EXPECT_EQ(pasteOrders(), 0);
    EXPECT_EQ(read("Data/a.txt"), "new a.txt");
}

// A folder pasted where one of its name exists is merged into it: asked
// once, before anything is sent.
TEST_F(PeerPasteTest, AFolderOntoAnExistingFolderIsAskedAboutOnce) {
    // s.txt is in both folders and x.txt only in the destination's, which tells a merge from a
    // replacement: a merge renews the first and keeps the second.
    fs::create_directories(server("Target/Sub"));
    write("Target/Sub/s.txt", "old");
    write("Target/Sub/x.txt", "kept");
    clip("Copy", "tvRemote", {"C:\\Data\\Sub"});
    // The folder question comes through the prompts, not the callback that answers for files. No
    // ends the paste as cancelled.
    ui.answers = {MsgAnswer::No};
    PeerPasteResult r = paste("C:\\Target", 0);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.aborted || r.stopped);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Confirm Folder Replace"));
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("'Sub'")))
        << ui.boxes[0].text.toStdString();
    EXPECT_EQ(read("Target/Sub/s.txt"), "old");

    clip("Cut", "tvRemote", {"C:\\Data\\Sub"});
    ui.answers = {MsgAnswer::Yes};
    r = paste("C:\\Target", 0);
    EXPECT_FALSE(r.aborted || r.stopped || r.cancelled);
    // The boxes add up over both pastes: one question each.
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(read("Target/Sub/s.txt"), "new s");
    EXPECT_EQ(read("Target/Sub/x.txt"), "kept");
    EXPECT_FALSE(fs::exists(server("Data/Sub")));
    EXPECT_TRUE(asked.empty());
}

TEST_F(PeerPasteTest, AFolderNotMetAtTheDestinationGoesWithoutAQuestion) {
    struct Case {
        const char* operation;
        const char* destination;
        bool aborted;
    } cases[] = {
        {"Copy", "C:\\Target", false},
        {"Cut", "C:\\Data", false},       // where it is already: not merged with itself
        {"Copy", "C:\\Data\\Sub", true},  // into itself: the peer refuses
    };
    // The cases share one set of files and run in order: the last needs Data\Sub still in place
    // after the Cut into its own parent.
    for (const Case& c : cases) {
        clip(c.operation, "tvRemote", {"C:\\Data\\Sub"});
        const PeerPasteResult r = paste(c.destination, 0);
        EXPECT_EQ(r.aborted, c.aborted) << c.operation << " into " << c.destination;
        EXPECT_FALSE(r.stopped || r.cancelled) << c.destination;
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(read("Target/Sub/s.txt"), "new s");
    EXPECT_EQ(read("Data/Sub/s.txt"), "new s");
    EXPECT_FALSE(fs::exists(server("Data/Sub/Sub")));
}

TEST_F(PeerPasteTest, ALongListGoesAsSeveralOrdersOfWholePaths) {
    // About 250 characters a path: more than one block's worth of paths.
    // Pasted into their own folder, so that the serving instance's log (which
    // nobody reads while the paste runs) stays short.
    const std::string folder(100, 'f');
    fs::create_directories(server(folder));
    std::vector<std::string> items;
    // Numbers from 1000 to 1229 keep the names distinct and equally long. A path is 3 + 100 + 1 +
    // 144 = 248 characters, so 230 of them come to 57040 before any separators.
    for (int i = 0; i < 230; ++i) {
        const std::string name = std::to_string(1000 + i) + std::string(136, 'n') + ".txt";
        write(folder + "/" + name, std::to_string(i));
        items.push_back("C:\\" + folder + "\\" + name);
    }
    clip("Copy", "lvRemote", items);
    const PeerPasteResult r = paste("C:\\" + folder, 8);
    EXPECT_FALSE(r.aborted || r.stopped || r.cancelled);
    EXPECT_TRUE(r.missing.empty());
    EXPECT_EQ(pasteOrders(), 2);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(server(folder)))
        copies += entry.path().filename().string().find(" - Copy") != std::string::npos;
    // A path cut in two where one order ends and the next begins would leave a copy short.
    EXPECT_EQ(copies, 230);
}

TEST_F(PeerPasteTest, ItemsGoneFromThePeerAreReportedAndTheRestPasted) {
    // The missing file stands in the middle, so b.txt shows that the items after it are still
    // pasted.
    clip("Cut", "lvRemote", {"C:\\Data\\a.txt", "C:\\Data\\gone.txt", "C:\\Data\\b.txt"});
    PeerPasteResult r = paste("C:\\Target", 0);
    EXPECT_FALSE(r.aborted || r.stopped || r.cancelled);
    EXPECT_EQ(r.missing, std::vector<std::string>{"C:\\Data\\gone.txt"});
    EXPECT_EQ(read("Target/a.txt"), "new a.txt");
    EXPECT_EQ(read("Target/b.txt"), "new b.txt");
    EXPECT_FALSE(fs::exists(server("Data/a.txt")));

    // A folder that is gone leaves nothing to send.
    clip("Copy", "tvRemote", {"C:\\Data\\Gone"});
    r = paste("C:\\Target", 0);
    EXPECT_EQ(r.missing, std::vector<std::string>{"C:\\Data\\Gone"});
    EXPECT_FALSE(r.aborted || r.stopped || r.cancelled);
    // The one order is from the first paste; the second sent none.
    EXPECT_EQ(pasteOrders(), 1);
}

TEST_F(PeerPasteTest, TakingOutVanishedItemsLeavesThoseThatExist) {
    // The list mixes a present file, a missing one, one spelt in other case, a folder and a file
    // in a missing folder.
    clip("Copy", "lvRemote",
         {"C:\\Data\\a.txt", "C:\\Data\\gone.txt", "C:\\DATA\\B.TXT", "C:\\Data\\Sub",
          "C:\\Gone\\x.txt"});
    // Starts as true so that the call has to clear it.
    bool stopped = true;
    // A folder is not a file of the list; a file whose folder is gone is
    // gone too, after the peer's report of the missing path.
    EXPECT_EQ(takeOutVanishedPeerItems(state, stopped),
              (std::vector<std::string>{"C:\\Data\\gone.txt", "C:\\Data\\Sub", "C:\\Gone\\x.txt"}));
    EXPECT_FALSE(stopped);
    // Three items are taken out but only one box appears: a name missing from an existing folder
    // is dropped without one.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Error On Drive C (Remote PC)"));
    // The clipboard itself is shortened. Its first three entries stay, and the remaining paths
    // keep the spelling they were given.
    EXPECT_EQ(
        state.lstClipBoard.entries(),
        (std::vector<std::string>{"Copy", "lvRemote", "", "C:\\Data\\a.txt", "C:\\DATA\\B.TXT"}));
    // The same folder that was dropped from a file list counts as present when the clipboard holds
    // a folder, again whatever the case of its letters.
    clip("Cut", "tvRemote", {"C:\\data\\sub"});
    EXPECT_TRUE(takeOutVanishedPeerItems(state, stopped).empty());
    EXPECT_FALSE(stopped);
}

TEST_F(PeerPasteTest, APasteThePeerCouldNotFinishIsReportedAborted) {
    clip("Copy", "lvRemote", {"C:\\Data\\a.txt"});
    // The destination folder does not exist. That is a failure at the peer, reported as aborted
    // and kept apart from stopped.
    PeerPasteResult r = paste("C:\\Target\\Missing", 8);
    EXPECT_TRUE(r.aborted);
    EXPECT_FALSE(r.stopped);

    // The first order that fails ends the paste.
    clip("Copy", "tvRemote", {"C:\\Data"});
    r = paste("C:\\Data\\Sub", 0);
    EXPECT_TRUE(r.aborted);
    EXPECT_FALSE(fs::exists(server("Data/Sub/Data")));
}

// The peer's paths never reach outside the folders its drives map to,
// neither by ".." nor by a link, nor on a drive it does not have.
TEST_F(PeerPasteTest, ThePeersPasteStaysWithinItsDrives) {
    // Lies beside the folder that drive C maps to, so "C:\..\outside" would lead to it if ".."
    // were followed.
    const std::string outside = fs::path(serverDrive()).parent_path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside + "/secret.txt") << "secret";
    fs::create_symlink(outside, server("Escape"));
    // The payloads are written out by hand: destination, mode, then the clipboard entries, joined
    // by "*", the empty third entry giving "**". Sent directly, they test the peer's own refusal
    // without anything PasteOnPeer does first on this side.
    const struct Case {
        const char* payload;
    } cases[] = {
        {"C:\\Escape* 0*Copy*lvRemote**C:\\Data\\a.txt"},
        {"C:\\..\\outside* 0*Copy*lvRemote**C:\\Data\\a.txt"},
        {"C:\\Target* 0*Copy*lvRemote**C:\\Escape\\secret.txt"},
        {"C:\\Target* 0*Cut*tvRemote**C:\\Escape"},
        {"C:\\Target* 0*Copy*lvRemote**Q:\\secret.txt"},
        {"Q:\\* 0*Copy*lvRemote**C:\\Data\\a.txt"},
    };
    for (const Case& c : cases) {
        const RemoteReply reply = RemoteRequest(state, 50, c.payload);
        EXPECT_TRUE(reply.ok()) << c.payload;
        // The request itself succeeds; the refusal is the "-1" after the first character of the
        // reply's text.
        EXPECT_EQ(reply.text.substr(1), "-1") << c.payload;
    }
    EXPECT_TRUE(fs::is_empty(server("Target")));
    EXPECT_EQ(readFile(outside + "/secret.txt"), "secret");
    EXPECT_FALSE(fs::exists(outside + "/a.txt"));
    // The Cut case names the link itself as its source, so the link must still be there too.
    EXPECT_TRUE(fs::is_symlink(server("Escape")));
}

}  // namespace
}  // namespace tandrel::test
