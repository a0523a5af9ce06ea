// Transfer sessions when things go wrong between the two instances: a cable
// that damages blocks, a serving instance that dies in the middle of a file,
// and a peer of the 16-bit kind, with its 1-based positions, small blocks
// and DOS names.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/catalogue/listing_payloads.h"
#include "app/catalogue/message_catalogue.h"
#include "app/core/app_state.h"
#include "app/frame/command_line.h"
#include "app/link/request_reply.h"
#include "app/transfer/transfer_display.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_session.h"
#include "peer/dead_line.h"
#include "peer/peer_fixture.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Answers every overwrite question with Yes To All and lets a test act
// after a block.
class QuietDisplay : public TransferDisplay {
  public:
    std::function<void(int64_t done)> onBytes;
    int questions = 0;

    void showFile(const QString&, const QString&) override {}
    void showAction(const QString&) override {}
    void showBytes(const QString&, int64_t done, int64_t) override {
        if (onBytes) onBytes(done);
    }
    void showSpeed(const QString&) override {}
    void showTimeLeft(const QString&) override {}
    void showCounters(int, int, int) override {}
    void setStopEnabled(bool) override {}
    ReplaceAnswer askReplace(const ReplaceQuestion&) override {
        ++questions;
        return ReplaceAnswer::YesToAll;
    }
};

class SessionFaultTest : public PeerTest {
  protected:
    std::string server(const std::string& name) const { return serverDrive() + "/" + name; }
    std::string local(const std::string& name) const { return localDrive() + "/" + name; }
    // The native file of a session's source or destination side.
    std::string source(bool send, const std::string& name) const {
        return send ? local(name) : server(name);
    }
    std::string destination(bool send, const std::string& name) const {
        return send ? server(name) : local(name);
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static SessionFile fileOf(const std::string& path, const std::string& name) {
        return SessionFile{QString::fromStdString(name), uint64_t(fs::file_size(path)), 0};
    }
    static std::set<std::string> namesIn(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    SessionResult run(bool send, std::vector<SessionFile> files) {
        SessionRequest r;
        r.send = send;
        r.sourceFolder = r.destinationFolder = QStringLiteral("C:\\");
        r.files = std::move(files);
        const QString root = QStringLiteral("C:\\");
        if (!prepareTransferSession(state, r, root, root)) return {};
        return RunTransferSession(state, display, log, r);
    }

    QuietDisplay display;
    TransferLog log{state};
};

std::string directionOf(bool send) {
    return send ? "send" : "fetch";
}

// ---- a cable that damages blocks ----

// The fault knob flips a bit of what one end writes now and then. It goes
// on the end that sends the data blocks: the serving instance's for a fetch,
// this instance's for a send. On the other end it would mostly hit short
// replies, whose unchecked block headers (code and length) damaged leave
// the requester waiting for a reply already sent until the time-out.
struct DamageCase {
    bool send;
    const char* faults;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << directionOf(c.send) << " with " << c.faults;
}

class DamagingCableSession : public SessionFaultTest,
                             public ::testing::WithParamInterface<DamageCase> {
  protected:
    // This instance's end of a cable of its own, with the knob set: the port
    // library reads the knob when it opens a port's device, at the port's
    // first use, and keeps the device for the process's life.
    static constexpr int32_t NoisyPort = 0x3BC;
    static std::string noisyCable() { return cableName() + "-noisy"; }
    void useNoisyPort(const QString& faults) {
        static bool opened = false;
        if (!opened) {
            plugPortIntoCable(NoisyPort, noisyCable() + "#B");
            qputenv("TDLINK_FAULTS", faults.toLatin1());
            std::string why;
            const int error = state.link->openPort(NoisyPort, state.NtPlatform, why);
            qunsetenv("TDLINK_FAULTS");
            ASSERT_EQ(error, 0) << why;
            opened = true;
        }
        state.PortBase = NoisyPort;
    }
};

TEST_P(DamagingCableSession, EveryFileArrivesWholeAndIsCountedOnce) {
    const bool send = GetParam().send;
    // The seed makes the damage much the same in every run; PEER_FAULTS
    // tries other rates and seeds.
    const QString faults = qEnvironmentVariable("PEER_FAULTS", QLatin1String(GetParam().faults));
    if (send) {
        useNoisyPort(faults);
        startServer({}, noisyCable());
    } else {
        startServer({QStringLiteral("TDLINK_FAULTS=") + faults});
    }
    const std::vector<size_t> sizes{0, 1, 52000, 52001, 300001};
    std::vector<SessionFile> files;
    for (size_t size : sizes) {
        const std::string name = "f" + std::to_string(size) + ".bin";
        writeRandomFile(source(send, name), size, unsigned(size) + 7);
        files.push_back(fileOf(source(send, name), name));
    }
    // One destination exists already, so one file is an overwrite.
    write(destination(send, "f52001.bin"), "the old copy");

    const SessionResult result = run(send, files);
    EXPECT_FALSE(result.stopped);
    EXPECT_FALSE(result.cancelled);
    for (const SessionFile& file : files) {
        const std::string name = file.name.toStdString();
        EXPECT_EQ(firstDifference(source(send, name), destination(send, name)), "") << name;
    }
    EXPECT_TRUE(views.sawStatus(QStringLiteral("Corrupt packet - Resending")))
        << "the cable did no damage: the case tests nothing";
    EXPECT_EQ(state.transfer.TransferCount, 4);
    EXPECT_EQ(state.transfer.OverwriteCount, 1);
    EXPECT_EQ(state.transfer.SkipCount, 0);
    EXPECT_EQ(state.transfer.FileCounter, 5);
    EXPECT_EQ(state.transfer.TotalBytes, 404003);
    EXPECT_EQ(state.transfer.BytesDone, state.transfer.TotalBytes);
    EXPECT_EQ(display.questions, 1);
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text.toStdString();
    EXPECT_EQ(state.views.statusText(ViewState::MessagePanel),
              QStringLiteral("Transferred: 5 files"));
}

INSTANTIATE_TEST_SUITE_P(BothWays, DamagingCableSession,
                         ::testing::Values(DamageCase{true, "flip=0.000005,seed=6"},
                                           DamageCase{false, "flip=0.000005,seed=6"}),
                         [](const auto& info) { return directionOf(info.param.send); });

// ---- a serving instance that dies in the middle of a file ----

// Who is at this instance when the peer falls silent: nobody, and the silence
// limit ends the exchange; a person who presses Stop on the slow panel; or
// a person who presses nothing, and the retry counts end it with the
// time-out box.
enum class Watch { Nobody, PersonStops, PersonWaits };

struct DeathCase {
    const char* name;
    bool send;
    bool oldCopy;  // the destination holds an older file of the name
    Watch watch;
};

void PrintTo(const DeathCase& c, std::ostream* out) {
    *out << c.name;
}

class DyingPeerSession : public SessionFaultTest,
                         public ::testing::WithParamInterface<DeathCase> {};

// A person who waits sits through 120 tries of about 1.2 seconds on the
// dead line (dead_line.h), which runs them in its own time.

TEST_P(DyingPeerSession, TheSessionGivesUpAndLeavesNoHalfFile) {
    const DeathCase& c = GetParam();
    const bool send = c.send;
    startServer();
    // How long the exchange may wait at most, as the link sets it, with
    // room to spare: the silence limit or the slow panel's few tries (the
    // 120 tries of a person who waits run in the dead line's time).
    const std::chrono::seconds limit(60);
    if (c.watch == Watch::Nobody) {
        state.NoAnswerSeconds = 3;
        ui.present = false;
    } else if (c.watch == Watch::PersonStops) {
        ui.onProcessEvents = [this] {
            if (ui.slowPanel) state.work.requestStop();
        };
    }
    DeadLine line(*state.link);
    if (c.watch == Watch::PersonWaits) {
        state.link = &line;
        state.setClock(&line.clock());
    }
    writeRandomFile(source(send, "big.bin"), 3'000'000, 41);
    write(source(send, "after.bin"), "the next file");
    if (c.oldCopy) write(destination(send, "big.bin"), "the old big");

    bool killed = false;
    Clock::time_point killedAt;
    display.onBytes = [&](int64_t done) {
        if (killed || done < 1'000'000) return;
        killServer();
        line.die();
        killed = true;
        killedAt = Clock::now();
    };
    const SessionResult result = run(send, {fileOf(source(send, "big.bin"), "big.bin"),
                                            fileOf(source(send, "after.bin"), "after.bin")});
    ASSERT_TRUE(killed);
    EXPECT_LT(Clock::now() - killedAt, limit);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.cancelled);
    // The request layer says what happened: the time-out box after the
    // counts, at most its note about restarting the peer otherwise.
    int timeOuts = 0;
    for (const ShownBox& box : ui.boxes) {
        if (box.title == QStringLiteral("Timed Out")) {
            ++timeOuts;
            EXPECT_TRUE(
                box.text.startsWith(QStringLiteral("This process has timed out.     Code: ")))
                << box.text.toStdString();
        } else {
            EXPECT_EQ(box.text, QStringLiteral("Note - You may need to restart Tandrel 5 on the "
                                               "Remote PC"))
                << box.title.toStdString();
        }
    }
    EXPECT_EQ(timeOuts, c.watch == Watch::PersonWaits ? 1 : 0);
    ui.onProcessEvents = nullptr;
    EXPECT_EQ(state.transfer.SkipCount, 1);
    EXPECT_EQ(state.transfer.TransferCount + state.transfer.OverwriteCount, 0);
    EXPECT_FALSE(state.LinkBusy);
    EXPECT_TRUE(state.work.StopRequested()) << "the session tells its caller it was stopped";
    line.revive();
    state.setClock(nullptr);

    // Nothing half written under a destination's name: this instance drops its
    // half file at once, the dead copy's goes when a new copy starts on its
    // program folder. The new copy serves the next session.
    const std::set<std::string> before =
        c.oldCopy ? std::set<std::string>{"big.bin"} : std::set<std::string>{};
    const std::set<std::string> sources{"big.bin", "after.bin"};
    EXPECT_EQ(namesIn(localDrive()), send ? sources : before);
    startServer();
    EXPECT_EQ(namesIn(serverDrive()), send ? before : sources);
    if (c.oldCopy) {
        EXPECT_EQ(readFile(destination(send, "big.bin")), "the old big");
    }
    const RemoteReply listing = RemoteRequest(state, MessageCode::ListFiles, "C:\\");
    EXPECT_TRUE(listing.ok());
    std::vector<FileItem> items;
    EXPECT_TRUE(readFileListing(listing.text, items));
    EXPECT_EQ(items.size(), send ? before.size() : 2u);

    const SessionResult again = run(send, {fileOf(source(send, "big.bin"), "big.bin")});
    EXPECT_FALSE(again.stopped);
    EXPECT_EQ(firstDifference(source(send, "big.bin"), destination(send, "big.bin")), "");
}

INSTANTIATE_TEST_SUITE_P(
    MidFile, DyingPeerSession,
    ::testing::Values(DeathCase{"SendOverAnOldCopy", true, true, Watch::Nobody},
                      DeathCase{"SendOfANewFile", true, false, Watch::Nobody},
                      DeathCase{"FetchOverAnOldCopy", false, true, Watch::Nobody},
                      DeathCase{"FetchOfANewFile", false, false, Watch::Nobody},
                      DeathCase{"SendWithAPersonStopping", true, false, Watch::PersonStops},
                      DeathCase{"FetchWithAPersonStopping", false, true, Watch::PersonStops},
                      DeathCase{"SendWithAPersonWaiting", true, true, Watch::PersonWaits}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a peer of the 16-bit kind ----

// Its blocks hold 32000 bytes and its positions count from 1. A send names
// the destination by the source's DOS name as this PC's disk spells it
// (here a name that is no 8.3 name is its own short name), not as the list
// item has it: the list may be older than a rename that changed only the
// letter case.
struct SixteenFile {
    const char* diskName;
    const char* itemName;
    size_t size;
    size_t laterBlocks;  // blocks after the first
};

const SixteenFile sixteenFiles[] = {
    {"EMPTY.BIN", "EMPTY.BIN", 0, 0},
    {"edge.bin", "edge.bin", 32000, 0},
    {"Edge1.Bin", "Edge1.Bin", 32001, 1},
    {"A long file name.data", "A long file name.data", 70000, 2},
    {"mixed.txt", "MIXED.TXT", 5, 0},
};

// The serving instance's log of one file's data orders: the first with its
// position, the rest summed up.
std::vector<std::string> dataOrdersOf(bool send, const SixteenFile& file) {
    const size_t first = std::min<size_t>(file.size, 32000);
    std::vector<std::string> lines{send ? "order 60 WriteBlock 1 (" + std::to_string(first) +
                                              " bytes)\n"
                                        : "order 66 ReadBlock 1\n"};
    if (file.laterBlocks > 0) {
        lines.push_back("... " + std::to_string(file.laterBlocks) + " more " +
                        (send ? "WriteBlock" : "ReadBlock") + " order" +
                        (file.laterBlocks == 1 ? "" : "s") + ", " +
                        std::to_string(file.size - first) + " bytes" + (send ? "" : " asked for") +
                        "\n");
    }
    return lines;
}

class SixteenModeSession : public SessionFaultTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SixteenModeSession, PositionsCountFromOneAndNamesAreTheDiskOnes) {
    const bool send = GetParam();
    startServer();
    const RemoteReply hello = RemoteRequest(state, MessageCode::Hello, " 16");
    ASSERT_EQ(hello.text.rfind("5.04*32*C5*", 0), 0u) << hello.text;
    state.LinkMode = 16;

    std::vector<SessionFile> files;
    for (const SixteenFile& file : sixteenFiles) {
        writeRandomFile(source(send, file.diskName), file.size, unsigned(file.size) + 16);
        files.push_back(fileOf(source(send, file.diskName), file.itemName));
    }
    if (!send) {
        // A fetch takes its items from the peer's listing.
        const RemoteReply listing = RemoteRequest(state, MessageCode::ListFiles, "C:\\");
        std::vector<FileItem> items;
        ASSERT_TRUE(readFileListing(listing.text, items)) << listing.text;
        files.clear();
        for (const SixteenFile& file : sixteenFiles) {
            const auto it = std::find_if(items.begin(), items.end(), [&](const FileItem& item) {
                return item.name == file.diskName;
            });
            ASSERT_NE(it, items.end()) << file.diskName << " is not listed";
            EXPECT_EQ(it->size, int64_t(file.size)) << file.diskName;
            files.push_back(SessionFile{QString::fromStdString(it->name), uint64_t(it->size), 0});
        }
    }

    const SessionResult result = run(send, files);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(state.transfer.TransferCount, 5);
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text.toStdString();
    std::set<std::string> arrived;
    for (const SixteenFile& file : sixteenFiles) {
        arrived.insert(file.diskName);
        EXPECT_EQ(firstDifference(source(send, file.diskName), destination(send, file.diskName)),
                  "")
            << file.diskName;
    }
    EXPECT_EQ(namesIn(destination(send, "")), arrived);

    // Each file's orders in turn: its opening under the DOS name, then its
    // blocks from position 1.
    const char* opening = send ? "order 58 OpenForWrite C:\\" : "order 64 OpenForRead C:\\";
    std::vector<std::string> expected;
    for (const SixteenFile& file : sixteenFiles) {
        expected.push_back(opening + std::string(file.diskName) + (send ? "* " : "\n"));
        for (const std::string& line : dataOrdersOf(send, file)) expected.push_back(line);
    }
    EXPECT_TRUE(waitForLog(QString::fromStdString(expected.back())));
    const std::string log = serverLog().toStdString();
    size_t at = 0;
    for (const std::string& line : expected) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing in order: " << line << log;
        at = found + line.size();
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, SixteenModeSession, ::testing::Bool(),
                         [](const auto& info) { return directionOf(info.param); });

}  // namespace
}  // namespace tandrel::test
