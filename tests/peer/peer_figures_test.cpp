// What a peer says is checked, not believed: the size and the blocks of a
// file it hands this side, and a version that cannot work with ours sent to
// a serving instance.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/catalogue/message_catalogue.h"
#include "app/link/request_reply.h"
#include "app/transfer/file_copy.h"
#include "peer/peer_fixture.h"
#include "platform/windows_errors.h"
#include "support/scripted_link.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

// The peer's end is scripted: it opens any file with the size a case gives
// and answers every read with the case's block.
class LyingPeerFetch : public PeerTest {
  protected:
    void SetUp() override {
        PeerTest::SetUp();
        state.link = &link;
        state.setClock(&link.ownClock);
        // The scripted peer speaks only the documented orders.
        state.peerChecksFiles = false;
        link.statusRegister = 0x07;
        link.onSent = [this](const Block& b) {
            if (b.status != 0) return;
            orders.push_back(b.code);
            if (b.code == codeOf(MessageCode::OpenForRead))
                link.queueMessage(65, "C 0*" + size + "*32*0*0*0*0*0*0");
            if (b.code == codeOf(MessageCode::ReadBlock)) link.queueMessage(67, block);
        };
    }
    int ordersOf(MessageCode code) const {
        return static_cast<int>(std::count(orders.begin(), orders.end(), codeOf(code)));
    }
    std::set<std::string> localNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(localDrive()))
            names.insert(entry.path().filename().string());
        return names;
    }

    ScriptedLink link;
    std::string size;   // as reply 65 carries it
    std::string block;  // every reply 67
    std::vector<int> orders;
};

TEST_F(LyingPeerFetch, AFigureThatCannotBeTrueFailsTheFetchAndKeepsNothing) {
    struct Case {
        const char* name;
        std::string size;
        size_t blockBytes;
        int error;      // the fetch's own error; -1: the peer's, with `peerError`
        int peerError;  // 13: the peer's figures are invalid data
        int reads;      // ReadBlock orders sent
    } cases[] = {
        {"more bytes than announced", " 100", 52000, -1, WinError::InvalidData, 1},
        {"one byte more than announced", " 100", 101, -1, WinError::InvalidData, 1},
        {"a negative size", "-5", 0, -1, WinError::InvalidData, 0},
        {"more than the drive holds", " 9000000000000000", 52000, WinError::DiskFull, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orders.clear();
        size = c.size;
        block.assign(c.blockBytes, 'x');
        std::ofstream(localDrive() + "/a.bin", std::ios::binary) << "the old copy";

        const CopyResult result = fetchFile(state, "C:\\a.bin", "C:\\a.bin");
        EXPECT_EQ(result.error, c.error);
        if (c.error == -1) {
            EXPECT_EQ(result.peer.status, ReplyStatus::Failed);
            EXPECT_EQ(result.peer.error, c.peerError);
        }
        EXPECT_FALSE(result.stopped);
        EXPECT_EQ(ordersOf(MessageCode::ReadBlock), c.reads);
        EXPECT_EQ(ordersOf(MessageCode::CloseFile), 1) << "the peer is told to close its file";
        EXPECT_TRUE(readFile(localDrive() + "/a.bin") == "the old copy") << "the old copy stays";
        EXPECT_EQ(localNames(), std::set<std::string>{"a.bin"}) << "no part file stays";
        EXPECT_FALSE(state.TransferFileHandle.isOpen());
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// The figures that are true still fetch: a block as long as the size
// leaves, and an empty file.
TEST_F(LyingPeerFetch, TrueFiguresStillFetch) {
    for (const size_t bytes : {size_t(0), size_t(100), size_t(52000)}) {
        SCOPED_TRACE(bytes);
        size = " " + std::to_string(bytes);
        block.assign(bytes, 'y');
        const CopyResult result = fetchFile(state, "C:\\b.bin", "C:\\b.bin");
        EXPECT_EQ(result.error, 0);
        EXPECT_TRUE(readFile(localDrive() + "/b.bin") == block);
    }
}

// A serving instance meets a peer of a version that cannot work with ours: it
// says so in its log and serves on, for this peer or the next.
TEST_F(PeerTest, AServingCopyOutlivesAPeerOfAnotherVersion) {
    startServer();
    std::ofstream(serverDrive() + "/a.txt") << "a";
    const qsizetype from = serverLog().size();
    PostMessageToPeer(state, codeOf(MessageCode::Connected), "5.03*32*C5*C5*0*");
    ASSERT_FALSE(state.work.StopRequested());
    EXPECT_TRUE(waitForLog(QStringLiteral("Remote PC: Version 5.03"), from))
        << serverLog().toStdString();
    EXPECT_TRUE(waitForLog(QStringLiteral("Tandrel: waiting for the next search"), from));

    const RemoteReply listing = RemoteRequest(state, MessageCode::ListFiles, "C:\\");
    EXPECT_TRUE(listing.ok());
    EXPECT_NE(listing.text.find("a.txt"), std::string::npos) << listing.text;
    stopServer();
}

}  // namespace
}  // namespace tandrel::test
