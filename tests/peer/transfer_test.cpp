// Files between two instances over a virtual cable, both ways, in both modes,
// on a clean cable and on one that damages blocks.

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/catalogue/message_catalogue.h"
#include "app/link/request_reply.h"
#include "app/transfer/file_copy.h"
#include "peer/peer_fixture.h"
#include "platform/file_time.h"
#include "platform/windows_errors.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

struct Times {
    uint64_t access = 0;
    uint64_t write = 0;
};

Times timesOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return {fileTimeFromTimespec(st.st_atim), fileTimeFromTimespec(st.st_mtim)};
}

// Gives a file old, distinct times so that copying them is visible.
void ageFile(const std::string& path) {
    const timespec times[2] = {{1500000000, 123456700}, {1400000000, 987654300}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

class TransferTest : public PeerTest {
  protected:
    std::string server(const std::string& name) const { return serverDrive() + "/" + name; }
    std::string local(const std::string& name) const { return localDrive() + "/" + name; }

    // The copy has the source's bytes and the times the source had when the
    // transfer opened it (reading it may have moved its access time since).
    void expectCopy(const std::string& source, const Times& before, const std::string& copy) {
        const Times times = timesOf(copy);  // before reading it moves the access time
        EXPECT_EQ(times.write, before.write) << copy;
        EXPECT_EQ(times.access, before.access) << copy;
        EXPECT_EQ(firstDifference(source, copy), "");
    }
    // Sizes at the block edges and a few million bytes.
    const std::vector<size_t> sizes{0, 1, 52000, 52001, 2'500'000};
};

// g++ 12 takes "text" + std::string for an overlapping copy: a false -Wrestrict.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
TEST_F(TransferTest, FilesGoBothWaysWithTheirTimes) {
    startServer();
    for (size_t size : sizes) {
        const std::string name = "f" + std::to_string(size) + ".bin";
        writeRandomFile(server(name), size, static_cast<unsigned>(size));
        ageFile(server(name));
        const Times original = timesOf(server(name));
        const CopyResult fetched = fetchFile(state, "C:\\" + name, "C:\\" + name);
        EXPECT_EQ(fetched.error, 0) << name;
        EXPECT_EQ(fetched.bytes, static_cast<int64_t>(size));
        expectCopy(server(name), original, local(name));

        const Times beforeSend = timesOf(local(name));
        const CopyResult sent = sendFile(state, "C:\\" + name, "C:\\back-" + name);
        EXPECT_EQ(sent.error, 0) << name;
        expectCopy(local(name), beforeSend, server("back-" + name));
    }
    EXPECT_TRUE(ui.boxes.empty());
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST_F(TransferTest, ASixteenModePeerCountsFromOneAndGetsDosTimes) {
    startServer();
    const RemoteReply hello = RemoteRequest(state, 32, " 16");
    ASSERT_EQ(hello.text.rfind("5.04*32*C5*", 0), 0u) << hello.text;
    state.LinkMode = 16;

    writeRandomFile(server("sixteen.bin"), 70000, 16);
    ageFile(server("sixteen.bin"));
    const RemoteReply listing = RemoteRequest(state, 38, "C:\\");
    std::vector<FileItem> files;
    ASSERT_TRUE(readFileListing(listing.text, files));
    ASSERT_EQ(files.size(), 1u);
    uint16_t date = 0, time = 0;
    dosDateTimeFromFileTime(localFileTime(timesOf(server("sixteen.bin")).write), date, time);
    EXPECT_EQ(static_cast<uint16_t>(files[0].t1), date);
    EXPECT_EQ(static_cast<uint16_t>(files[0].t2), time);

    EXPECT_EQ(fetchFile(state, "C:\\sixteen.bin", "C:\\sixteen.bin").error, 0);
    EXPECT_EQ(readFile(server("sixteen.bin")), readFile(local("sixteen.bin")));
    // DOS times have two-second steps.
    EXPECT_LE(timesOf(server("sixteen.bin")).write - timesOf(local("sixteen.bin")).write,
              20000000u);
    EXPECT_EQ(sendFile(state, "C:\\sixteen.bin", "C:\\back.bin").error, 0);
    EXPECT_EQ(readFile(server("back.bin")), readFile(local("sixteen.bin")));

    // Positions count from 1 and blocks hold 32000 bytes: the reads at 32001
    // and 64001 ask for the last 38000 bytes, the writes after the first
    // carry them.
    EXPECT_TRUE(waitForLog("order 66 ReadBlock 1\n"));
    EXPECT_TRUE(waitForLog("... 2 more ReadBlock orders, 38000 bytes asked for\n"));
    EXPECT_TRUE(waitForLog("order 60 WriteBlock 1 (32000 bytes)\n"));
    EXPECT_TRUE(waitForLog("... 2 more WriteBlock orders, 38000 bytes\n"));
}

TEST_F(TransferTest, AFailedReadOnTheServingSideFailsTheFetchAndKeepsTheOldCopy) {
    startServer();
    writeRandomFile(server("shrinks.bin"), 300000, 1);
    std::ofstream(local("shrinks.bin")) << "the old copy";
    const CopyResult result =
        fetchFile(state, "C:\\shrinks.bin", "C:\\shrinks.bin", [&](int64_t done, int64_t) {
            if (done == 52000) fs::resize_file(server("shrinks.bin"), 60000);
        });
    EXPECT_NE(result.error, 0);
    EXPECT_EQ(readFile(local("shrinks.bin")), "the old copy");
    EXPECT_EQ(std::distance(fs::directory_iterator(localDrive()), fs::directory_iterator()), 1);

    // A last block shorter than a whole one is no failure.
    writeRandomFile(server("short.bin"), 60000, 2);
    EXPECT_EQ(fetchFile(state, "C:\\short.bin", "C:\\short.bin").error, 0);
    EXPECT_EQ(readFile(server("short.bin")), readFile(local("short.bin")));
}

TEST_F(TransferTest, AFailedLocalReadStopsTheSendAndThePeerKeepsItsOldCopy) {
    startServer();
    writeRandomFile(local("shrinks.bin"), 300000, 3);
    std::ofstream(server("shrinks.bin")) << "the old copy";
    const CopyResult result =
        sendFile(state, "C:\\shrinks.bin", "C:\\shrinks.bin", [&](int64_t done, int64_t) {
            if (done == 52000) fs::resize_file(local("shrinks.bin"), 60000);
        });
    EXPECT_NE(result.error, 0);
    EXPECT_TRUE(waitForLog("order 6 CloseFile"));
    EXPECT_EQ(readFile(server("shrinks.bin")), "the old copy");
    EXPECT_EQ(std::distance(fs::directory_iterator(serverDrive()), fs::directory_iterator()), 1);
}

TEST_F(TransferTest, PeerErrorsReachTheUserWithRetryAndCancel) {
    startServer();
    // Renaming what does not exist: the peer's shell reports it.
    const RemoteReply missing = RemoteRequest(state, 84, "C:\\none.txt*C:\\other.txt");
    EXPECT_EQ(missing.outcome.status, ReplyStatus::Failed);
    EXPECT_NE(missing.outcome.error, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "Error On Drive C (Remote PC)");

    // Opening a missing file for reading, retried once, then cancelled.
    ui.answers = {MsgAnswer::Retry, MsgAnswer::Cancel};
    const RemoteReply open = RemoteRequest(state, 64, "C:\\none.txt");
    EXPECT_EQ(open.outcome.status, ReplyStatus::Failed);
    EXPECT_EQ(open.outcome.error, 2);
    EXPECT_EQ(ui.boxes.size(), 3u);
    EXPECT_TRUE(waitForLog("order 64 OpenForRead C:\\none.txt"));
}

TEST_F(TransferTest, ADamagingCableStillDeliversEveryByte) {
    // The serving instance flips a bit of what it writes now and then: data of
    // its replies and its acknowledges. The seed makes the damage the same
    // in every run (PEER_FLIP and PEER_SEED try other rates and seeds). Two
    // flips of one bit in opposite directions within one block pass the
    // block's 16-bit sum; the end-to-end check then fetches the file again
    // (PairedFlips below makes such damage on purpose).
    startServer({"TDLINK_FAULTS=flip=" + qEnvironmentVariable("PEER_FLIP", "0.000002") +
                 ",seed=" + qEnvironmentVariable("PEER_SEED", "12")});
    ASSERT_TRUE(takePeersInfo());
    EXPECT_TRUE(state.peerChecksFiles);
    writeRandomFile(server("noisy.bin"), 2'000'000, 5);
    const CopyResult fetched = fetchFile(state, "C:\\noisy.bin", "C:\\noisy.bin");
    ASSERT_EQ(fetched.error, 0);
    EXPECT_TRUE(fetched.verified);
    EXPECT_EQ(firstDifference(server("noisy.bin"), local("noisy.bin")), "");
    EXPECT_TRUE(views.sawStatus("Corrupt packet - Resending"));

    const CopyResult sent = sendFile(state, "C:\\noisy.bin", "C:\\back.bin");
    ASSERT_EQ(sent.error, 0);
    EXPECT_TRUE(sent.verified);
    EXPECT_EQ(firstDifference(server("back.bin"), local("noisy.bin")), "");
}

// ---- damage the block's sum cannot see ----

// The knob's pairs: one bit flipped and flipped back the other way a few
// nibbles on, inside one block, which then passes its sum with other bytes.
// They go on the end that writes the data blocks: the serving instance's for a
// fetch, this instance's for a send. At this rate most copies of the file arrive
// damaged; the seeds make each case the same in every run.
struct PairCase {
    bool send;
    int seed;
    bool oldCopy;  // the destination holds an older file of the name
    // What this seed's damage comes to: -1 every copy arrived damaged, else
    // the try that arrived whole.
    int wholeAt;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << (c.send ? "send" : "fetch") << " seed " << c.seed;
}

class PairedFlips : public TransferTest, public ::testing::WithParamInterface<PairCase> {
  protected:
    static constexpr size_t Size = 300'001;
    // The fault knob for `seed`; PAIR_RATE tries another rate.
    static QString faults(int seed) {
        return "pair=" + qEnvironmentVariable("PAIR_RATE", "0.000003") +
               ",seed=" + QString::number(seed);
    }
};

TEST_P(PairedFlips, AFileArrivesWholeOrNotAtAll) {
    const PairCase& c = GetParam();
    if (c.send) {
        startServer({}, useFaultyPort(faults(c.seed), 0x1000 + c.seed, "paired"));
    } else {
        startServer({"TDLINK_FAULTS=" + faults(c.seed)});
    }
    ASSERT_TRUE(takePeersInfo());
    ASSERT_TRUE(state.peerChecksFiles);
    const std::string source = c.send ? local("paired.bin") : server("paired.bin");
    const std::string destination = c.send ? server("paired.bin") : local("paired.bin");
    writeRandomFile(source, Size, 21);
    if (c.oldCopy) std::ofstream(destination) << "the old copy";

    const CopyResult result = c.send ? sendFile(state, "C:\\paired.bin", "C:\\paired.bin")
                                     : fetchFile(state, "C:\\paired.bin", "C:\\paired.bin");
    SCOPED_TRACE("error " + std::to_string(result.error) + " after " +
                 std::to_string(result.tries) + " tries");
    // Never a copy that says it arrived and holds other bytes.
    if (result.error == 0) {
        EXPECT_EQ(firstDifference(source, destination), "");
        EXPECT_TRUE(result.verified);
        EXPECT_EQ(result.bytes, static_cast<int64_t>(Size));
    } else {
        EXPECT_EQ(result.error, WinError::Crc);
        EXPECT_FALSE(result.verified);
        EXPECT_EQ(result.tries, DamagedFileTries);
        if (c.oldCopy) {
            EXPECT_EQ(readFile(destination), "the old copy");
        } else {
            EXPECT_FALSE(fs::exists(destination));
        }
    }
    // Nothing half written is left beside it.
    const std::string folder = c.send ? serverDrive() : localDrive();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              result.error == 0 || c.oldCopy ? 1 : 0);
    // This seed's damage: the check caught every damaged copy, and the
    // retry brought a whole one at the try it names.
    if (c.wholeAt > 0) {
        EXPECT_EQ(result.error, 0);
        EXPECT_EQ(result.tries, c.wholeAt);
    } else {
        EXPECT_EQ(result.error, WinError::Crc);
    }
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, PairedFlips,
    ::testing::Values(PairCase{false, 1, true, 2}, PairCase{false, 2, true, -1},
                      PairCase{false, 3, false, -1}, PairCase{false, 5, false, 1},
                      PairCase{true, 1, true, 2}, PairCase{true, 4, true, -1},
                      PairCase{true, 5, false, -1}, PairCase{true, 3, false, 1}),
    [](const auto& info) {
        return std::string(info.param.send ? "send" : "fetch") + "_seed" +
               std::to_string(info.param.seed);
    });

// ---- a cable that flips bits at random, at the rates of a bad cable ----

// Random flips on both ends: most damage is caught by the block's sum and
// sent again, a pair of flips the sum cannot see by the file's digest; at the
// higher rate few blocks get through, and a copy nobody attends may give up.
// In no case does a copy that says it arrived hold other bytes.
struct NoisyCase {
    bool send;
    const char* rate;
    size_t size;  // at the higher rate a block of 30 KB still gets through now and then
};

void PrintTo(const NoisyCase& c, std::ostream* out) {
    *out << (c.send ? "send" : "fetch") << " at " << c.rate;
}

class NoisyCable : public TransferTest, public ::testing::WithParamInterface<NoisyCase> {};

TEST_P(NoisyCable, EndsWithTheRightBytesOrAClearError) {
    const NoisyCase& c = GetParam();
    const QString faults = QStringLiteral("flip=") + QLatin1String(c.rate) + ",seed=9";
    startServer({"TDLINK_FAULTS=" + faults}, useFaultyPort(faults, 0x1100, "noisy"));
    ASSERT_TRUE(takePeersInfo());
    ui.present = false;  // nobody to press Stop: a hopeless cable is given up
    const std::string source = c.send ? local("noisy.bin") : server("noisy.bin");
    const std::string destination = c.send ? server("noisy.bin") : local("noisy.bin");
    writeRandomFile(source, c.size, 31);
    std::ofstream(destination) << "the old copy";

    const CopyResult result = c.send ? sendFile(state, "C:\\noisy.bin", "C:\\noisy.bin")
                                     : fetchFile(state, "C:\\noisy.bin", "C:\\noisy.bin");
    SCOPED_TRACE("error " + std::to_string(result.error) + ", " + std::to_string(result.tries) +
                 " tries, " + std::to_string(state.damagedBlocksResent) + " blocks sent again");
    EXPECT_GT(state.damagedBlocksResent, 0u) << "the cable did no damage: the case tests nothing";
    if (result.error == 0) {
        EXPECT_TRUE(result.verified);
        EXPECT_EQ(firstDifference(source, destination), "");
    } else {
        // Given up, or every copy damaged: the old file is as it was.
        EXPECT_TRUE(result.stopped || result.error == WinError::Crc);
        EXPECT_EQ(readFile(destination), "the old copy");
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, NoisyCable,
                         ::testing::Values(NoisyCase{false, "0.00001", 160'001},
                                           NoisyCase{true, "0.00001", 160'001},
                                           NoisyCase{false, "0.00003", 30'001},
                                           NoisyCase{true, "0.00003", 30'001}),
                         [](const auto& info) {
                             return std::string(info.param.send ? "send" : "fetch") + "_at_" +
                                    (std::string(info.param.rate) == "0.00001" ? "1e5" : "3e5");
                         });

}  // namespace
}  // namespace tandrel::test
