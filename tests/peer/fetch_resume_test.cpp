// A fetch that the link broke off, against a real serving instance killed in
// the middle of the file: what it keeps, and how the next fetch goes on
// from there or, when the source is another file by then, starts afresh.

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/core/part_file_journal.h"
#include "app/transfer/file_copy.h"
#include "peer/dead_line.h"
#include "peer/peer_fixture.h"
#include "platform/file_names.h"

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

constexpr size_t FileSize = 3'000'000;
constexpr int64_t Block = 52000;

int64_t blocksFor(int64_t bytes) {
    return (bytes + Block - 1) / Block;
}

// The ReadBlock orders in a serving instance's log: how many, and the position
// the first one asked for (-1 when there was none).
struct ReadOrders {
    int64_t count = 0;
    int64_t first = -1;
};

ReadOrders readOrdersIn(const std::string& log) {
    ReadOrders orders;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t one = line.find(" order 66 ReadBlock ");
        const size_t more = line.find(" more ReadBlock order");
        if (one != std::string::npos) {
            if (orders.first < 0)
                orders.first = std::stoll(line.substr(one + sizeof " order 66 ReadBlock " - 1));
            ++orders.count;
        } else if (more != std::string::npos) {
            orders.count += std::stoll(line.substr(line.find("... ") + 4));
        }
    }
    return orders;
}

class FetchResumeTest : public PeerTest {
  protected:
    void SetUp() override {
        PeerTest::SetUp();
        // The journal of the program folder, as a start-up opens it.
        startPartFileJournal(state);
        // Nobody watches: a silent peer ends the wait after a while, on the
        // dead line's clock.
        state.NoAnswerSeconds = 3;
        ui.present = false;
        m_line = std::make_unique<DeadLine>(*state.link);
        state.link = m_line.get();
        state.setClock(&m_line->clock());
    }
    void TearDown() override {
        state.setClock(nullptr);
        PeerTest::TearDown();
    }

    std::string server(const std::string& name) const { return serverDrive() + "/" + name; }
    std::string local(const std::string& name) const { return localDrive() + "/" + name; }

    // Fetches `name`; the serving instance is killed once `share` of the file
    // came over. Returns the result; `killedAt` is the bytes here by then.
    CopyResult fetchKilledAt(const std::string& name, double share, int64_t& killedAt) {
        killedAt = 0;
        const CopyResult result =
            fetchFile(state, "C:\\" + name, "C:\\" + name, [&](int64_t done, int64_t size) {
                if (killedAt > 0 || done < static_cast<int64_t>(share * double(size))) return;
                killServer();
                m_line->die();
                killedAt = done;
            });
        EXPECT_GT(killedAt, 0) << "the serving copy was never killed";
        m_line->revive();
        return result;
    }
    // A new serving instance, and where its log starts.
    qsizetype restartServer() {
        const qsizetype from = serverLog().size();
        startServer();
        return from;
    }
    ReadOrders readOrdersSince(qsizetype from) {
        // The run of block orders is summed up once the digest is asked for.
        EXPECT_TRUE(waitForLog(QStringLiteral("order 92 "), from));
        return readOrdersIn(serverLog().mid(from).toStdString());
    }

    // The hidden files in drive C of this side.
    std::set<std::string> hiddenHere() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(localDrive())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(TransferTempPrefix, 0) == 0) names.insert(name);
        }
        return names;
    }

    std::unique_ptr<DeadLine> m_line;
};

// The first fetch breaks off; what it had waits beside the old copy, which
// stays as it was; the second goes on from there.
TEST_F(FetchResumeTest, TheNextFetchGoesOnFromWhatTheBrokenOneKept) {
    startServer();
    writeRandomFile(server("big.bin"), FileSize, 7);
    std::ofstream(local("big.bin")) << "the old big";

    int64_t killedAt = 0;
    const CopyResult broken = fetchKilledAt("big.bin", 0.4, killedAt);
    EXPECT_TRUE(broken.stopped);
    EXPECT_EQ(broken.peer.stop, StopCause::NoAnswer);
    EXPECT_EQ(readFile(local("big.bin")), "the old big");
    const std::set<std::string> hidden = hiddenHere();
    ASSERT_EQ(hidden.size(), 1u);
    const std::string kept = local(*hidden.begin());
    EXPECT_EQ(hidden.begin()->rfind(std::string(TransferTempPrefix) + "resume-", 0), 0u) << kept;
    EXPECT_EQ(fs::file_size(kept), static_cast<uintmax_t>(killedAt));
    EXPECT_EQ(readFile(kept), readFile(server("big.bin")).substr(0, size_t(killedAt)));
    const auto record = state.partFileJournal.resumableFor(local("big.bin"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->path, kept);
    EXPECT_EQ(record->resume->source, "C:\\big.bin");
    EXPECT_EQ(record->resume->size, FileSize);
    EXPECT_EQ(state.partFileJournal.records().size(), 1u);

    const qsizetype from = restartServer();
    int64_t announced = 0;
    const CopyResult resumed =
        fetchFile(state, "C:\\big.bin", "C:\\big.bin", {}, [&](int64_t kept) { announced = kept; });
    EXPECT_EQ(resumed.error, 0);
    EXPECT_EQ(resumed.resumedAt, killedAt);
    EXPECT_EQ(announced, killedAt);
    EXPECT_EQ(resumed.bytes, static_cast<int64_t>(FileSize));
    EXPECT_TRUE(resumed.verified);
    EXPECT_EQ(firstDifference(server("big.bin"), local("big.bin")), "");
    const ReadOrders orders = readOrdersSince(from);
    EXPECT_EQ(orders.first, killedAt) << "the kept bytes are not asked for again";
    EXPECT_LT(orders.count, blocksFor(FileSize));
    EXPECT_TRUE(state.partFileJournal.records().empty());
    EXPECT_EQ(hiddenHere(), std::set<std::string>{});
}

// What changes in the source between the two fetches.
struct SourceChange {
    const char* name;
    void (*change)(const std::string& path);
};

void laterWriteTime(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 3600, st.st_mtim.tv_nsec}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The same bytes up to the kept ones, more after them, the same times.
void grownKeepingItsTime(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    std::ofstream(path, std::ios::binary | std::ios::app) << "a few bytes more";
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void PrintTo(const SourceChange& c, std::ostream* out) {
    *out << c.name;
}

class ChangedSource : public FetchResumeTest, public ::testing::WithParamInterface<SourceChange> {};

TEST_P(ChangedSource, GetsAFullCopyAndTheKeptPartGoes) {
    startServer();
    writeRandomFile(server("big.bin"), FileSize, 8);
    int64_t killedAt = 0;
    fetchKilledAt("big.bin", 0.4, killedAt);
    ASSERT_EQ(hiddenHere().size(), 1u);

    GetParam().change(server("big.bin"));
    const qsizetype from = restartServer();
    const CopyResult fetched = fetchFile(state, "C:\\big.bin", "C:\\big.bin");
    EXPECT_EQ(fetched.error, 0);
    EXPECT_EQ(fetched.resumedAt, 0);
    EXPECT_TRUE(fetched.verified);
    EXPECT_EQ(firstDifference(server("big.bin"), local("big.bin")), "");
    EXPECT_EQ(readOrdersSince(from).first, 0);
    EXPECT_TRUE(state.partFileJournal.records().empty());
    EXPECT_EQ(hiddenHere(), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(InBetween, ChangedSource,
                         ::testing::Values(SourceChange{"ItsLastWriteTime", laterWriteTime},
                                           SourceChange{"ItsSize", grownKeepingItsTime}),
                         [](const auto& info) { return std::string(info.param.name); });

// The person's Stop is no broken link: nothing of the file stays.
TEST_F(FetchResumeTest, APersonsStopKeepsNothing) {
    startServer();
    writeRandomFile(server("big.bin"), FileSize, 9);
    std::ofstream(local("big.bin")) << "the old big";
    const CopyResult stopped =
        fetchFile(state, "C:\\big.bin", "C:\\big.bin", [&](int64_t done, int64_t size) {
            if (done >= size * 2 / 5) state.work.requestStop();
        });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.peer.stop, StopCause::User);
    EXPECT_EQ(readFile(local("big.bin")), "the old big");
    EXPECT_EQ(hiddenHere(), std::set<std::string>{});
    EXPECT_TRUE(state.partFileJournal.records().empty());

    const CopyResult fetched = fetchFile(state, "C:\\big.bin", "C:\\big.bin");
    EXPECT_EQ(fetched.error, 0);
    EXPECT_EQ(fetched.resumedAt, 0);
    EXPECT_EQ(firstDifference(server("big.bin"), local("big.bin")), "");
}

// ---- a send the link broke off, while the serving instance lives on ----

// The cable goes dead in the middle of a send and comes back: the serving
// copy still holds the file open, says how much of it it has (order 94),
// and the next send of the same file goes on from there. Its digest then
// covers the whole file.
TEST_F(FetchResumeTest, ASendTheLinkBrokeOffGoesOnFromWhatThePeerHolds) {
    startServer();
    writeRandomFile(local("big.bin"), FileSize, 11);
    std::ofstream(server("big.bin")) << "the old big";
    int64_t brokenAt = 0;
    const CopyResult broken =
        sendFile(state, "C:\\big.bin", "C:\\big.bin", [&](int64_t done, int64_t size) {
            if (brokenAt > 0 || done < size * 2 / 5) return;
            m_line->die();
            brokenAt = done;
        });
    EXPECT_TRUE(broken.stopped);
    EXPECT_EQ(broken.peer.stop, StopCause::NoAnswer);
    m_line->revive();
    EXPECT_EQ(readFile(server("big.bin")), "the old big");

    const qsizetype from = serverLog().size();
    int64_t resumedAt = -1;
    const CopyResult sent =
        sendFile(state, "C:\\big.bin", "C:\\big.bin", {}, [&](int64_t kept) { resumedAt = kept; });
    ASSERT_EQ(sent.error, 0);
    EXPECT_TRUE(sent.verified);
    EXPECT_EQ(sent.resumedAt, brokenAt);
    EXPECT_EQ(resumedAt, brokenAt);
    EXPECT_EQ(firstDifference(local("big.bin"), server("big.bin")), "");
    EXPECT_TRUE(waitForLog(QStringLiteral("order 90 "), from));
    const QString log = serverLog().mid(from);
    EXPECT_TRUE(log.contains(QStringLiteral("order 94 "))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("order 58 "))) << log.toStdString();
}

// A peer that holds nothing of the file (another one was opened since) gets
// the whole file again.
TEST_F(FetchResumeTest, ASendAfterTheBrokenOneWasClosedStartsAgain) {
    startServer();
    writeRandomFile(local("big.bin"), FileSize, 12);
    int64_t brokenAt = 0;
    sendFile(state, "C:\\big.bin", "C:\\big.bin", [&](int64_t done, int64_t size) {
        if (brokenAt > 0 || done < size * 2 / 5) return;
        m_line->die();
        brokenAt = done;
    });
    m_line->revive();
    writeRandomFile(server("other.bin"), 100, 13);
    ASSERT_EQ(fetchFile(state, "C:\\other.bin", "C:\\other.bin").error, 0);

    const CopyResult sent = sendFile(state, "C:\\big.bin", "C:\\big.bin");
    ASSERT_EQ(sent.error, 0);
    EXPECT_EQ(sent.resumedAt, 0);
    EXPECT_EQ(firstDifference(local("big.bin"), server("big.bin")), "");
}

}  // namespace
}  // namespace tandrel::test
