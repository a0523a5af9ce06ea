// The windowed program as its own process, receiving a file from this test
// process over the cable, ended by a signal: it ends as File, Exit ends it.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>

#include "app/catalogue/message_catalogue.h"
#include "app/core/part_file_journal.h"
#include "app/core/part_files.h"
#include "app/core/transfer_file_handle.h"
#include "app/files/transfer_file.h"
#include "app/link/request_reply.h"
#include "core/gone_process.h"
#include "peer/peer_fixture.h"
#include "support/program_process.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

// The data register of end A of the cable file, watched from outside while
// the copy on that end ends: every value it takes, in order.
class DataLinesWatch {
  public:
    explicit DataLinesWatch(const std::string& cable) {
        const int fd = ::open(cable.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) m_map = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
        if (fd >= 0) ::close(fd);
        if (m_map == MAP_FAILED) m_map = nullptr;
        if (!m_map) return;
        m_watcher = std::thread([this] {
            int last = -1;
            while (m_watching) {
                const int value = now();
                if (value != last) m_seen.push_back(last = value);
            }
        });
    }
    ~DataLinesWatch() {
        stop();
        if (m_map) ::munmap(m_map, 4096);
    }
    void stop() {
        m_watching = false;
        if (m_watcher.joinable()) m_watcher.join();
    }
    int now() const {
        return m_map ? __atomic_load_n(static_cast<const uint8_t*>(m_map) + 8, __ATOMIC_ACQUIRE)
                     : -1;
    }
    // The quieting of the shutdown: 24, then 0 at the last.
    bool quieted() const {
        const auto at24 = std::find(m_seen.begin(), m_seen.end(), 24);
        return at24 != m_seen.end() && std::find(at24, m_seen.end(), 0) != m_seen.end() &&
               m_seen.back() == 0;
    }

  private:
    void* m_map = nullptr;
    std::atomic<bool> m_watching{true};
    std::vector<int> m_seen;
    std::thread m_watcher;
};

class WindowInstanceEndTest : public PeerTest {
  protected:
    void SetUp() override {
        PeerTest::SetUp();
        ASSERT_TRUE(m_windowDir.isValid());
        fs::create_directories(windowDrive() + "/In");
        fs::create_directories(windowDrive() + "/Old");
        // The test acts alone: a silent copy ends its requests soon.
        state.NoAnswerSeconds = 20;
        writeRandomFile(localDrive() + "/big.bin", size_t{3} * 52000, 7);
    }

    std::string windowFolder() const {
        return m_windowDir.filePath(QStringLiteral("window")).toStdString();
    }
    std::string windowDrive() const { return windowFolder() + "/C"; }
    std::string journal() const { return windowFolder() + "/" + PartFileJournalName; }
    std::string settings() const { return windowFolder() + "/Tandrel.Ini"; }
    void writeSettings() const {
        std::ofstream(settings(), std::ios::binary)
            << "[Tandrel]\r\nNewUsers=0\r\n[Drives]\r\nC=5," << windowDrive() << "\r\n";
    }

    // What a window instance killed while it received C:\Old\old.bin left.
    std::string killedWhileReceiving() {
        return test::partialFileOfAKilledReceiver(journal(), windowDrive() + "/Old/old.bin");
    }

    // The window instance on end A, serving the port as given: its listener
    // runs as soon as its window shows.
    void startWindowInstance(ProgramProcess& copy) {
        ASSERT_TRUE(copy.start(QStringLiteral("Tandrel"),
                               {QStringLiteral("--no-search"), QStringLiteral("--folder"),
                                QString::fromStdString(windowFolder()), QStringLiteral("--cable"),
                                QString::fromStdString(cableName() + "#A")}));
        // The first order waits until the listener takes it.
        const RemoteReply reply = RemoteRequest(state, MessageCode::FolderExists, "C:\\In");
        ASSERT_TRUE(reply.ok()) << copy.log().toStdString();
        ASSERT_TRUE(readFolderExistsReply(reply.text));
    }

    // C:\big.bin of this side goes to C:\In\big.bin of the window instance, and
    // stops after its first block, as a transfer does in the middle.
    void sendFirstBlock() {
        const ReadOpening source = OpenForRead(state, "C:\\big.bin");
        ASSERT_EQ(source.error, 0);
        const RemoteReply opened = RemoteRequest(
            state, MessageCode::OpenForWrite,
            openForWritePayload("C:\\In\\big.bin", int64_t(source.size), source.attributeText));
        ASSERT_TRUE(opened.ok());
        const ReadOutcome block = ReadBlockAt(state, source.size, 0);
        ASSERT_EQ(block.error, 0);
        const RemoteReply written = RemoteRequest(state, MessageCode::WriteBlock,
                                                  writeBlockPayload(0, block.data, state.LinkMode));
        ASSERT_TRUE(written.ok());
        CloseTransferFile(state);
    }

    std::vector<std::string> partialFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(windowDrive() + "/In"))
            if (partFileOwner(entry.path().filename().string())) found.push_back(entry.path());
        return found;
    }

    QTemporaryDir m_windowDir;
};

// Every end signal, one after another in the same folder, each while the
// copy holds a partial file: each instance saves its settings, drops its partial
// file and its record, leaves the data lines quiet and gives the folder up
// for the next. The journal works in the window instance from its start.
TEST_F(WindowInstanceEndTest, AnEndSignalEndsAReceivingWindowInstanceAsFileExitDoes) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        writeSettings();
        const std::string left = killedWhileReceiving();
        ProgramProcess copy(m_windowDir.path());
        startWindowInstance(copy);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(fs::exists(left)) << "what a killed copy left stayed";
        EXPECT_TRUE(PartFileJournal(journal()).records().empty());

        sendFirstBlock();
        if (HasFatalFailure()) return;
        const std::vector<std::string> partial = partialFiles();
        ASSERT_EQ(partial.size(), 1u);
        const auto owner = runningProcess(int(copy.pid()));
        ASSERT_TRUE(owner);
        EXPECT_EQ(PartFileJournal(journal()).records(),
                  (std::vector<PartRecord>{{*owner, partial[0]}}));

        DataLinesWatch lines(cableName());
        copy.signal(number);
        ASSERT_TRUE(copy.waitForEnd()) << "it did not end: " << copy.log().toStdString();
        lines.stop();
        EXPECT_TRUE(copy.endedNormally());
        EXPECT_EQ(copy.exitCode(), 0) << copy.log().toStdString();
        EXPECT_TRUE(lines.quieted()) << "the data lines were not quieted";
        EXPECT_EQ(lines.now(), 0);
        EXPECT_TRUE(fs::is_empty(windowDrive() + "/In"));
        EXPECT_FALSE(fs::exists(journal()));
        EXPECT_FALSE(fs::exists(windowFolder() + "/Tandrel.lock"));
        std::ifstream saved(settings(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(saved), {}};
        EXPECT_NE(text.find("Width="), std::string::npos) << text;
        EXPECT_NE(text.find("C=5," + windowDrive()), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace tandrel::test
