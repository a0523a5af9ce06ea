// Deleting on the peer and making folders there, against a real serving
// copy: the trash and outright, long lists in several orders, a peer
// without a trash, a stopped exchange, and the peer's name rules.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "app/catalogue/message_catalogue.h"
#include "app/catalogue/order_pieces.h"
#include "app/catalogue/transfer_payloads.h"
#include "app/core/language_texts.h"
#include "app/link/request_reply.h"
#include "app/transfer/peer_changes.h"
#include "peer/peer_fixture.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

class PeerChangesTest : public PeerTest {
  protected:
    void SetUp() override {
        PeerTest::SetUp();
        ASSERT_TRUE(m_data.isValid());
    }
    // The serving instance with a trash of the test's own, or with none at all.
    void serve(bool withTrash = true) {
        startServer({QStringLiteral("XDG_DATA_HOME=") +
                     (withTrash ? m_data.path() : QStringLiteral("/dev/null/none"))});
    }
    std::string server(const std::string& relative) const { return serverDrive() + "/" + relative; }
    std::string trash(const std::string& name) const {
        return m_data.path().toStdString() + "/Trash/files/" + name;
    }
    void makeFile(const std::string& relative) {
        fs::create_directories(fs::path(server(relative)).parent_path());
        std::ofstream(server(relative)) << relative;
    }
    // The orders of `code` the serving instance logged, once it has logged at
    // least `atLeast` of them (or its log stayed short of that).
    qsizetype ordersInLog(const char* code, qsizetype atLeast = 0) {
        const QString line = QStringLiteral("order %1 ").arg(QLatin1String(code));
        for (qsizetype n = 0, at = -1; n < atLeast; ++n) {
            if (!waitForLog(line, at + 1)) break;
            at = serverLog().indexOf(line, at + 1);
        }
        return serverLog().count(line);
    }

    QTemporaryDir m_data;
};

TEST_F(PeerChangesTest, ItemsGoToThePeersTrashOrOutright) {
    serve();
    struct Case {
        int flag;
        bool inTrash;
    } cases[] = {{0, true}, {DeleteOutright, false}, {1, true}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const std::string folder = "Round" + std::to_string(++round);
        makeFile(folder + "/a.txt");
        makeFile(folder + "/Sub/b.txt");
        const std::string windows = "C:\\" + folder;
        const PeerDeleteResult result =
            deleteOnPeer(state, {windows + "\\a.txt", windows + "\\Sub"}, c.flag);
        EXPECT_TRUE(result.complete);
        EXPECT_FALSE(result.stopped);
        EXPECT_EQ(result.orders, 1);
        EXPECT_FALSE(fs::exists(server(folder + "/a.txt")));
        EXPECT_FALSE(fs::exists(server(folder + "/Sub")));
        EXPECT_TRUE(fs::is_directory(server(folder)));
        // Each round's names are new to the trash, so they keep them there.
        EXPECT_EQ(fs::exists(trash("a.txt")) || fs::exists(trash("a.2.txt")), c.inTrash);
        fs::remove_all(m_data.path().toStdString() + "/Trash");
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// A list longer than one block goes as several orders of whole paths, and
// every item goes.
TEST_F(PeerChangesTest, ALongListGoesInSeveralOrders) {
    serve();
    std::vector<std::string> paths;
    const std::string longName(120, 'n');
    for (int i = 0; i < 1200; ++i) {
        const std::string name = longName + std::to_string(i) + ".txt";
        makeFile("Many/" + name);
        paths.push_back("C:\\Many\\" + name);
    }
    const std::size_t expected =
        orderPieces(paths, std::string("-32767*").size(), 1, std::size_t(dataBlockSize(32))).size();
    ASSERT_GE(expected, 3u);
    const PeerDeleteResult result = deleteOnPeer(state, paths, DeleteOutright);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.orders, int(expected));
    EXPECT_TRUE(fs::is_empty(server("Many")));
    EXPECT_EQ(ordersInLog("82", qsizetype(expected)), qsizetype(expected));
}

// A peer without a trash says so for the first piece; the rest goes
// outright only after the person's Yes.
TEST_F(PeerChangesTest, APeerWithoutATrashDeletesOutrightOnlyAfterYes) {
    serve(false);
    struct Case {
        MsgAnswer answer;
        bool deleted;
    } cases[] = {{MsgAnswer::No, false}, {MsgAnswer::Yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        makeFile("Keep/a.txt");
        makeFile("Keep/b.txt");
        ui.boxes.clear();
        // The request layer's box of error 5 (Cancel), then the question.
        ui.answers = {MsgAnswer::Cancel, c.answer};
        const PeerDeleteResult result =
            deleteOnPeer(state, {"C:\\Keep\\a.txt", "C:\\Keep\\b.txt"}, 0);
        EXPECT_EQ(result.complete, c.deleted);
        EXPECT_EQ(result.error, c.deleted ? 0 : 5);
        EXPECT_EQ(result.orders, c.deleted ? 2 : 1);
        EXPECT_EQ(fs::exists(server("Keep/a.txt")), !c.deleted);
        EXPECT_EQ(fs::exists(server("Keep/b.txt")), !c.deleted);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Error On Drive C (Remote PC)"));
        EXPECT_EQ(ui.boxes[1].text, GetText(state, "Text", "No Trash Remote"));
        EXPECT_EQ(ui.boxes[1].buttons, MsgButtons::YesNo);
    }
}

// A stopped exchange ends the delete: no later piece is sent.
TEST_F(PeerChangesTest, AStoppedExchangeSendsNoFurtherPiece) {
    serve();
    std::vector<std::string> paths;
    paths.reserve(1200);
    for (int i = 0; i < 1200; ++i)
        paths.push_back("C:\\Gone\\" + std::string(120, 'g') + std::to_string(i));
    killServer();
    ui.onProcessEvents = [this] { state.work.requestStop(); };
    const PeerDeleteResult result = deleteOnPeer(state, paths, DeleteOutright);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.orders, 1);
}

TEST_F(PeerChangesTest, ANewFolderOnThePeer) {
    serve();
    const QString exists = ErrorText(state, 183);
    const QString folderText = GetText(state, "Text", "Folder name");
    struct Case {
        int linkMode;
        const char* name;
        PeerFolderResult result;
        const char* made;  // the folder on the peer afterwards, or ""
        QString box;       // the one box shown, or none
        bool sent;         // whether an order 74 went
    };
    const Case cases[] = {
        {32, "New Folder", PeerFolderResult::Created, "Data/New Folder", {}, true},
        {32, "new folder", PeerFolderResult::Exists, "Data/New Folder", exists, true},
        {32, "a?b", PeerFolderResult::Refused, "", folderText, false},
        {32, "  ", PeerFolderResult::Refused, "", folderText, false},
        {16, "LONGNAME12", PeerFolderResult::Refused, "", QStringLiteral("Not a legal DOS name"),
         false},
        {16, "TWO WORDS", PeerFolderResult::Refused, "", folderText, false},
        {16, "NEW.DIR", PeerFolderResult::Created, "Data/NEW.DIR", {}, true},
    };
    fs::create_directories(server("Data"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.linkMode == 16 && state.LinkMode != 16) {
            ASSERT_TRUE(RemoteRequest(state, MessageCode::Hello, " 16").ok());
            state.LinkMode = 16;
        }
        ui.boxes.clear();
        const qsizetype before = ordersInLog("74");
        EXPECT_EQ(makeFolderOnPeer(state, "C:\\Data", c.name), c.result);
        if (*c.made) {
            EXPECT_TRUE(fs::is_directory(server(c.made)));
        }
        ASSERT_EQ(ui.boxes.size(), c.box.isEmpty() ? 0u : 1u);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(ui.boxes[0].text, c.box);
        }
        if (c.sent) {
            EXPECT_EQ(ordersInLog("74", before + 1), before + 1);
        } else {
            EXPECT_EQ(ordersInLog("74"), before);
        }
    }
    // Only the two created ones are there.
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(server("Data")))
        folders += entry.is_directory();
    EXPECT_EQ(folders, 2);
}

}  // namespace
}  // namespace tandrel::test
