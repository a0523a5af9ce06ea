// Our program against a plain peer: a second party on the virtual cable
// that follows the documented protocol literally and knows nothing of our
// program's own refinements. The real `Tandrel --serve` runs as a child
// process. The cases, each with a fast and with a slow plain peer: both
// start together; one starts two seconds after the other, either way; ours
// is ended with SIGTERM and started again while the plain peer works on;
// the plain peer shuts down as documented and starts again while ours runs
// on. Each connection must be reported by both sides, with exactly one
// handshake on the plain peer's side and exactly one side that asked, and
// the link must then carry an order.
//
// The plain peer also serves files to our client (tdclient), which must
// then speak only the documented transfer orders, and our serving instance must
// answer it as documented, its connection info aside.

#include "peer/plain_peer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/core/part_file_journal.h"

namespace tandrel::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Generous liveness limits: a connection normally takes two to four seconds.
constexpr auto ConnectLimit = 15s;
constexpr auto ReplyLimit = 10s;

const QString Connected = QStringLiteral("Tandrel: connected to Tandrel ");

// Polls `condition` until it holds or `limit` has passed.
bool waitFor(const std::function<bool()>& condition, Clock::duration limit) {
    const Clock::time_point end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= end) return condition();
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The cable's two data registers (bytes 8 and 9 of the file) as they
// change, sampled from a thread of their own, for the failure report. A
// sample now and then misses a nibble of a block; the search's values and a
// line that stays stuck show.
class LineTrace {
  public:
    explicit LineTrace(std::string path) : m_path(std::move(path)) {
        m_thread = std::thread([this] { run(); });
    }
    ~LineTrace() {
        m_quit = true;
        m_thread.join();
    }

    // The last `count` changes, one a line: milliseconds, end A, end B.
    std::string tail(size_t count) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::string text;
        const size_t from = m_changes.size() > count ? m_changes.size() - count : 0;
        for (size_t i = from; i < m_changes.size(); ++i) text += m_changes[i] + "\n";
        return text;
    }

  private:
    void run() {
        const Clock::time_point start = Clock::now();
        const uint8_t* map = nullptr;
        int fd = -1;
        int last = -1;
        while (!m_quit) {
            if (!map) {
                map = attach(fd);
                if (!map) {
                    std::this_thread::sleep_for(1ms);
                    continue;
                }
            }
            const int a = __atomic_load_n(map + 8, __ATOMIC_ACQUIRE);
            const int b = __atomic_load_n(map + 9, __ATOMIC_ACQUIRE);
            if ((a << 8 | b) != last) {
                last = a << 8 | b;
                const auto ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                char line[64];
                std::snprintf(line, sizeof line, "%7lld ms  A=%02X B=%02X",
                              static_cast<long long>(ms.count()), a, b);
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_changes.emplace_back(line);
                if (m_changes.size() > Kept) m_changes.pop_front();
            }
            std::this_thread::sleep_for(50us);
        }
        if (map) munmap(const_cast<uint8_t*>(map), FileSize);
        if (fd >= 0) close(fd);
    }

    const uint8_t* attach(int& fd) const {
        fd = open(m_path.c_str(), O_RDONLY);
        if (fd < 0) return nullptr;
        struct stat info;
        if (fstat(fd, &info) != 0 || info.st_size < static_cast<off_t>(FileSize)) {
            close(fd);
            fd = -1;
            return nullptr;
        }
        void* map = mmap(nullptr, FileSize, PROT_READ, MAP_SHARED, fd, 0);
        if (map == MAP_FAILED) {
            close(fd);
            fd = -1;
            return nullptr;
        }
        return static_cast<const uint8_t*>(map);
    }

    static constexpr size_t FileSize = 4096;
    static constexpr size_t Kept = 5000;
    std::string m_path;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::deque<std::string> m_changes;
};

// Our program, `Tandrel --serve`, in a child process with its own program
// folder; its standard error goes to a file.
class OurInstance {
  public:
    OurInstance(QString folder, QString cable)
        : m_folder(std::move(folder)),
          m_cable(std::move(cable)),
          m_logPath(QDir(m_folder).filePath(QStringLiteral("stderr.log"))) {}

    ~OurInstance() {
        if (m_process) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }

    bool start(std::string& error) {
        m_from = log().size();
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TDLINK_PORTS"));
        m_process->setProcessEnvironment(env);
        m_process->setStandardErrorFile(m_logPath, QIODevice::Append);
        m_process->start(QStringLiteral(TANDREL_BIN_DIR "/Tandrel"),
                         {QStringLiteral("--serve"), QStringLiteral("--folder"), m_folder,
                          QStringLiteral("--cable"), m_cable});
        if (!m_process->waitForStarted(10000)) {
            error = m_process->errorString().toStdString();
            return false;
        }
        return true;
    }

    // SIGTERM; false unless it ends cleanly with status 0.
    bool terminate(std::string& error) {
        if (!m_process) return true;
        m_process->terminate();
        bool clean = true;
        if (!m_process->waitForFinished(10000)) {
            error = "did not end on SIGTERM";
            m_process->kill();
            m_process->waitForFinished();
            clean = false;
        } else if (m_process->exitStatus() != QProcess::NormalExit || m_process->exitCode() != 0) {
            error = "ended with status " + std::to_string(m_process->exitCode());
            clean = false;
        }
        m_process.reset();
        return clean;
    }

    QString log() const {
        QFile file(m_logPath);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromLocal8Bit(file.readAll());
    }

    // The "connected" lines of the copy running now.
    QStringList connections() const {
        QStringList lines;
        for (const QString& line : log().mid(m_from).split(QLatin1Char('\n')))
            if (line.startsWith(Connected)) lines.append(line);
        return lines;
    }

  private:
    QString m_folder;
    QString m_cable;
    QString m_logPath;
    qsizetype m_from = 0;
    std::unique_ptr<QProcess> m_process;
};

enum class Step {
    StartOurs,
    StartPlain,
    WaitTwoSeconds,
    // Ours ends on SIGTERM and starts again; the plain peer stays in normal work.
    RestartOurs,
    // The plain peer ends by its documented shutdown and starts again.
    RestartPlain,
    BothConnected,
    // Longer than our program waits, as the side that was asked, before it
    // would ask by itself: nobody asks again.
    WatchThirteenSeconds,
    // The plain peer asks ours for its time: the link is in normal work.
    TimeAnswered,
};

struct Scenario {
    std::string name;
    // How long the plain peer's window events take while its cable test
    // lets them run. A fast PC finds the port first and asks; on a slow
    // one our program finds it first and asks.
    std::chrono::milliseconds events;
    std::vector<Step> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

std::vector<Scenario> scenarios() {
    using enum Step;
    const std::pair<const char*, std::chrono::milliseconds> peers[] = {{"FastPeer", 0ms},
                                                                       {"SlowPeer", 8ms}};
    struct Case {
        const char* name;
        int runs;  // the same case again, for a case whose course is not always the same
        std::vector<Step> steps;
        const char* onlyWith = nullptr;  // one kind of plain peer only
    };
    const Case cases[] = {
        {"BothStartTogether", 2, {StartOurs, StartPlain, BothConnected, TimeAnswered}},
        {"PlainPeerStartsLater",
         1,
         {StartOurs, WaitTwoSeconds, StartPlain, BothConnected, TimeAnswered}},
        {"OursStartsLater",
         1,
         {StartPlain, WaitTwoSeconds, StartOurs, BothConnected, TimeAnswered}},
        {"OursRestarted",
         1,
         {StartOurs, StartPlain, BothConnected, RestartOurs, BothConnected, TimeAnswered}},
        {"PlainPeerRestarted",
         1,
         {StartOurs, StartPlain, BothConnected, RestartPlain, BothConnected, TimeAnswered}},
        // The fast peer asks, so ours is the side that waits.
        {"NobodyAsksAgain",
         1,
         {StartOurs, StartPlain, BothConnected, WatchThirteenSeconds, TimeAnswered},
         "FastPeer"},
    };
    std::vector<Scenario> list;
    for (const auto& [peer, events] : peers) {
        for (const Case& c : cases) {
            if (c.onlyWith && std::string(c.onlyWith) != peer) continue;
            for (int run = 1; run <= c.runs; ++run) {
                const std::string number = c.runs > 1 ? std::to_string(run) : "";
                list.push_back({c.name + number + "_" + peer, events, c.steps});
            }
        }
    }
    return list;
}

class PlainPeerTest : public ::testing::TestWithParam<Scenario> {
  protected:
    static void TearDownTestSuite() {
        std::fprintf(stderr, "who asked over the connections: ours %d, the plain peer %d\n",
                     s_oursAsked, s_plainAsked);
    }

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("ours/C")));
        m_oursFolder = root.filePath(QStringLiteral("ours"));
        std::ofstream(QDir(m_oursFolder).filePath(QStringLiteral("Tandrel.Ini")).toStdString(),
                      std::ios::binary)
            << "[Drives]\r\nC=5," << QDir(m_oursFolder).filePath(QStringLiteral("C")).toStdString()
            << "\r\n";
        m_cable = root.filePath(QStringLiteral("cable")).toStdString();
        m_trace = std::make_unique<LineTrace>(m_cable);
        m_ours = std::make_unique<OurInstance>(m_oursFolder, QString::fromStdString(m_cable));
    }

    void TearDown() override {
        if (m_plain) m_plain->stop();
        std::string error;
        EXPECT_TRUE(m_ours->terminate(error)) << "our copy " << error;
        if (HasFailure()) {
            std::fprintf(stderr, "--- our copy:\n%s", qPrintable(m_ours->log()));
            for (const std::string& log : m_plainLogs)
                std::fprintf(stderr, "--- an earlier plain peer:\n%s", log.c_str());
            if (m_plain) std::fprintf(stderr, "--- the plain peer:\n%s", m_plain->log().c_str());
            std::fprintf(stderr, "--- the line, last changes:\n%s", m_trace->tail(1000).c_str());
        }
        m_plain.reset();
        m_ours.reset();
        m_trace.reset();
    }

    void startPlain() {
        if (m_plain) {
            m_plain->stop();
            m_plainLogs.push_back(m_plain->log());
        }
        PlainPeer::Options options;
        options.cablePath = m_cable;
        options.eventsTake = GetParam().events;
        m_plain = std::make_unique<PlainPeer>(options);
        m_plainConnections = 0;
        std::string error;
        ASSERT_TRUE(m_plain->start(error)) << error;
    }

    void startOurs() {
        m_oursConnections = 0;
        std::string error;
        ASSERT_TRUE(m_ours->start(error)) << error;
    }

    void restartOurs() {
        std::string error;
        ASSERT_TRUE(m_ours->terminate(error)) << "our copy " << error;
        // The plain peer stays in normal work until our Test reaches its listener.
        m_plainTakesTest = true;
        m_plainLogMark = m_plain->log().size();
        startOurs();
    }

    // Both sides report the next connection; each side counts it once, and
    // exactly one of them asked.
    void bothConnected() {
        const int ours = m_oursConnections + 1, plain = m_plainConnections + 1;
        const bool both = waitFor(
            [&] {
                return m_ours->connections().size() >= ours && m_plain->handshakes() >= plain &&
                       m_plain->connected();
            },
            ConnectLimit);
        ASSERT_TRUE(both) << "not connected within the limit: our copy logged "
                          << m_ours->connections().size() << " of " << ours
                          << " connections, the plain peer " << m_plain->handshakes() << " of "
                          << plain << " handshakes (connected: " << m_plain->connected() << ")";
        m_oursConnections = ours;
        m_plainConnections = plain;
        const QStringList lines = m_ours->connections();
        EXPECT_EQ(lines.size(), qsizetype(ours))
            << "our copy connected more often than the plain peer saw";
        EXPECT_EQ(m_plain->handshakes(), plain) << "a handshake too many on the plain peer's side";
        const QString& line = lines.back();
        EXPECT_TRUE(line.contains(QStringLiteral("5.04 (mode 32) with drives C5")))
            << line.toStdString();
        const bool oursAsked = line.contains(QStringLiteral("this side asked"));
        EXPECT_NE(oursAsked, m_plain->asked())
            << "both or neither side asked: " << line.toStdString();
        (oursAsked ? s_oursAsked : s_plainAsked)++;
        if (m_plainTakesTest) {
            EXPECT_NE(m_plain->log().find("order 10 Test", m_plainLogMark), std::string::npos)
                << "the plain peer's listener never took our Test";
            m_plainTakesTest = false;
        }
    }

    void timeAnswered() {
        const std::optional<std::string> reply = m_plain->askTime(ReplyLimit);
        ASSERT_TRUE(reply.has_value()) << "our copy did not answer order 72";
        EXPECT_NE(reply->find('*'), std::string::npos) << *reply;
        // No late second handshake on either side.
        EXPECT_EQ(m_plain->handshakes(), m_plainConnections);
        EXPECT_EQ(m_ours->connections().size(), qsizetype(m_oursConnections));
        EXPECT_TRUE(m_plain->connected());
    }

    static inline int s_oursAsked = 0;
    static inline int s_plainAsked = 0;

    QTemporaryDir m_dir;
    QString m_oursFolder;
    std::string m_cable;
    std::unique_ptr<LineTrace> m_trace;
    std::unique_ptr<OurInstance> m_ours;
    std::unique_ptr<PlainPeer> m_plain;
    std::vector<std::string> m_plainLogs;
    int m_oursConnections = 0;
    int m_plainConnections = 0;
    bool m_plainTakesTest = false;
    size_t m_plainLogMark = 0;
};

TEST_P(PlainPeerTest, EndsConnected) {
    for (const Step step : GetParam().steps) {
        switch (step) {
            case Step::StartOurs:
                ASSERT_NO_FATAL_FAILURE(startOurs());
                break;
            case Step::StartPlain:
            case Step::RestartPlain:
                ASSERT_NO_FATAL_FAILURE(startPlain());
                break;
            case Step::WaitTwoSeconds:
                std::this_thread::sleep_for(2s);
                break;
            case Step::WatchThirteenSeconds:
                std::this_thread::sleep_for(13s);
                break;
            case Step::RestartOurs:
                ASSERT_NO_FATAL_FAILURE(restartOurs());
                break;
            case Step::BothConnected:
                ASSERT_NO_FATAL_FAILURE(bothConnected());
                break;
            case Step::TimeAnswered:
                ASSERT_NO_FATAL_FAILURE(timeAnswered());
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OurProgram, PlainPeerTest, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return info.param.name;
                         });

// ---- the end-to-end file check with a peer that knows nothing of it ----

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, size_t size, unsigned seed) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 131 + seed) ^ (i >> 9));
    std::ofstream(path, std::ios::binary) << data;
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class PlainPeerFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const QDir root(m_dir.path());
        for (const char* sub : {"plain/C", "client/C", "ours/C"})
            ASSERT_TRUE(root.mkpath(QString::fromLatin1(sub)));
        m_cable = root.filePath(QStringLiteral("cable")).toStdString();
        profile("client", "");
        profile("ours", "");
    }
    void TearDown() override {
        if (m_plain) m_plain->stop();
        if (m_ours) {
            std::string error;
            EXPECT_TRUE(m_ours->terminate(error)) << "our copy " << error;
        }
        if (HasFailure() && m_plain)
            std::fprintf(stderr, "--- the plain peer:\n%s", m_plain->log().c_str());
        if (HasFailure() && m_ours)
            std::fprintf(stderr, "--- our copy:\n%s", qPrintable(m_ours->log()));
    }

    std::string folder(const char* pc) const {
        return QDir(m_dir.path()).filePath(QString::fromLatin1(pc)).toStdString();
    }
    std::string drive(const char* pc) const { return folder(pc) + "/C"; }
    void profile(const char* pc, const std::string& more) const {
        std::ofstream(folder(pc) + "/Tandrel.Ini", std::ios::binary)
            << "[Drives]\r\nC=5," << drive(pc) << "\r\n"
            << more;
    }

    void startPlain(bool servesFiles, uint64_t silentFrom = UINT64_MAX) {
        PlainPeer::Options options;
        options.cablePath = m_cable;
        options.end = cable::End::A;
        options.silentFrom = silentFrom;
        if (servesFiles) options.driveC = drive("plain");
        m_plain = std::make_unique<PlainPeer>(options);
        std::string error;
        ASSERT_TRUE(m_plain->start(error)) << error;
    }

    void startClient(QProcess& p, const QStringList& words) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TDLINK_PORTS"));
        env.remove(QStringLiteral("TDLINK_FAULTS"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TANDREL_BIN_DIR "/tdclient"),
                QStringList{QStringLiteral("--folder"), QString::fromStdString(folder("client")),
                            QStringLiteral("--cable"),
                            QString::fromStdString(m_cable) + QStringLiteral("#B")} +
                    words);
    }

    // tdclient finds the plain peer by the connection search, then runs
    // the commands.
    Finished client(const QStringList& words) {
        QProcess p;
        startClient(p, words);
        EXPECT_TRUE(p.waitForFinished(60000)) << "tdclient did not end";
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    // A get and a put in one run: one search for both.
    Finished getAndPut() {
        writeBytes(drive("plain") + "/a.bin", 120001, 1);
        writeBytes(drive("client") + "/b.bin", 60000, 2);
        return client({QStringLiteral("get"), QStringLiteral("C:\\a.bin"),
                       QString::fromStdString(drive("client") + "/a.bin"), QStringLiteral(";"),
                       QStringLiteral("put"), QString::fromStdString(drive("client") + "/b.bin"),
                       QStringLiteral("C:\\b.bin")});
    }
    void expectBothArrived() {
        EXPECT_EQ(fileBytes(drive("client") + "/a.bin"), fileBytes(drive("plain") + "/a.bin"));
        EXPECT_EQ(fileBytes(drive("plain") + "/b.bin"), fileBytes(drive("client") + "/b.bin"));
    }
    // Orders the plain peer knows no rule for; the digest orders among them.
    void expectOnlyDocumentedOrders() {
        const std::string log = m_plain->log();
        EXPECT_EQ(log.find("dropped"), std::string::npos) << log;
        EXPECT_EQ(log.find("order 90"), std::string::npos);
        EXPECT_EQ(log.find("order 92"), std::string::npos);
    }

    QTemporaryDir m_dir;
    std::string m_cable;
    std::unique_ptr<PlainPeer> m_plain;
    std::unique_ptr<OurInstance> m_ours;
};

// Its info offers no digests: our client sends none of its own orders, and
// says that the files were not checked.
TEST_F(PlainPeerFiles, OurClientMovesFilesUncheckedWithTheDocumentedOrdersOnly) {
    ASSERT_NO_FATAL_FAILURE(startPlain(true));
    const Finished run = getAndPut();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << m_plain->log();
    EXPECT_TRUE(run.out.contains(QStringLiteral("fetched 120001 bytes in ")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("sent 60000 bytes in ")));
    EXPECT_EQ(run.out.count(QStringLiteral(", not verified\n")), 2) << run.out.toStdString();
    expectBothArrived();
    expectOnlyDocumentedOrders();
    EXPECT_EQ(countOf(m_plain->log(), "order 64 "), 1u);
}

// "Verify By Reading Back" on: each file is read back from the plain peer
// with its documented orders and compared.
TEST_F(PlainPeerFiles, ReadingBackChecksEachFileWithThePlainPeer) {
    profile("client", "[Tandrel]\r\nVerify By Reading Back=-1\r\n");
    ASSERT_NO_FATAL_FAILURE(startPlain(true));
    const Finished run = getAndPut();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << m_plain->log();
    EXPECT_EQ(run.out.count(QStringLiteral(", verified\n")), 2) << run.out.toStdString();
    expectBothArrived();
    expectOnlyDocumentedOrders();
    // The fetched file is opened twice, the sent one once to read it back.
    const std::string log = m_plain->log();
    EXPECT_EQ(countOf(log, "order 64 C:\\a.bin"), 2u) << log;
    EXPECT_EQ(countOf(log, "order 64 C:\\b.bin"), 1u) << log;
}

// Our serving instance's connection info carries one field more than the
// documented one, after the drives, where the plain peer does not look.
TEST_F(PlainPeerFiles, OurServingCopyOffersDigestsAfterTheDrives) {
    m_ours = std::make_unique<OurInstance>(QString::fromStdString(folder("ours")),
                                           QString::fromStdString(m_cable));
    std::string error;
    ASSERT_TRUE(m_ours->start(error)) << error;
    ASSERT_NO_FATAL_FAILURE(startPlain(false));
    ASSERT_TRUE(waitFor([&] { return m_plain->connected(); }, ConnectLimit));
    EXPECT_EQ(m_plain->peerInfo(), "5.04*32*C5*C5*0*SHA256*");
    EXPECT_NE(m_plain->log().find("the peer's info: version 5.04, mode 32, drives C5"),
              std::string::npos)
        << m_plain->log();
    const std::optional<std::string> time = m_plain->askTime(ReplyLimit);
    ASSERT_TRUE(time.has_value());
    EXPECT_NE(time->find('*'), std::string::npos);
    EXPECT_EQ(m_plain->handshakes(), 1);
}

// ---- a fetch broken off and taken up again with the plain peer ----

// The positions of the ReadBlock orders in the plain peer's log, in turn.
std::vector<uint64_t> readPositions(const std::string& log) {
    std::vector<uint64_t> positions;
    const std::string order = "  order 66 ";
    for (size_t at = log.find(order); at != std::string::npos; at = log.find(order, at + 1))
        positions.push_back(std::stoull(log.substr(at + order.size())));
    return positions;
}

class PlainPeerResume : public PlainPeerFiles {
  protected:
    static constexpr size_t Size = 1'000'000;
    static constexpr uint64_t Block = 52000;

    std::string source() const { return drive("plain") + "/big.bin"; }
    std::string destination() const { return drive("client") + "/big.bin"; }
    // The limit covers tdclient's connection search too, and two instances
    // that ask at once settle it, as the plain peer does, with random waits
    // of up to 9 s; the silence of the cut also ends after it.
    QStringList get() const {
        return {QStringLiteral("--timeout"), QStringLiteral("9"), QStringLiteral("get"),
                QStringLiteral("C:\\big.bin"), QString::fromStdString(destination())};
    }

    // tdclient fetches the file; the plain peer falls silent at the block
    // that holds 40% of it, and then shuts down. Returns the bytes our
    // client kept (0: none).
    uint64_t fetchBrokenOff() {
        writeBytes(source(), Size, 5);
        startPlain(true, Size * 2 / 5 / Block * Block);
        QProcess p;
        startClient(p, get());
        EXPECT_TRUE(p.waitForFinished(60000)) << "tdclient did not end";
        m_plain->stop();
        EXPECT_NE(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
        const auto record =
            PartFileJournal(folder("client") + "/Tandrel.Parts").resumableFor(destination());
        if (!record) {
            ADD_FAILURE() << "no resumable record";
            return 0;
        }
        EXPECT_EQ(record->resume->source, "C:\\big.bin");
        std::error_code error;
        return std::filesystem::file_size(record->path, error);
    }
    // A plain peer started anew on the same drive.
    void restartPlain() {
        m_plain.reset();
        startPlain(true);
    }
    bool nothingKept() const {
        for (const auto& entry : std::filesystem::directory_iterator(drive("client")))
            if (entry.path().filename() != "big.bin") return false;
        return PartFileJournal(folder("client") + "/Tandrel.Parts").records().empty();
    }
};

// It cannot compare digests: before going on, the last kept block is read
// again and must be the bytes the kept file ends with.
TEST_F(PlainPeerResume, GoesOnAfterReadingTheLastKeptBlockAgain) {
    const uint64_t kept = fetchBrokenOff();
    ASSERT_GT(kept, Block);
    ASSERT_LT(kept, Size);
    restartPlain();
    const Finished run = client(get());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << m_plain->log();
    EXPECT_TRUE(run.out.contains(QStringLiteral("resumed at "))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(", not verified\n"))) << run.out.toStdString();
    EXPECT_EQ(fileBytes(destination()), fileBytes(source()));
    const std::vector<uint64_t> read = readPositions(m_plain->log());
    ASSERT_GE(read.size(), 2u) << m_plain->log();
    EXPECT_EQ(read[0], kept - Block);
    EXPECT_EQ(read[1], kept);
    EXPECT_EQ(read.size(), 1 + (Size - kept + Block - 1) / Block) << m_plain->log();
    EXPECT_TRUE(nothingKept());
    expectOnlyDocumentedOrders();
}

// Same size, same last-write time, other bytes where the kept file ends:
// the kept bytes are no beginning of this file, and it comes over whole.
TEST_F(PlainPeerResume, OtherBytesInTheLastKeptBlockGiveAFullCopy) {
    const uint64_t kept = fetchBrokenOff();
    ASSERT_GT(kept, Block);
    ASSERT_LT(kept, Size);
    struct stat before {};
    ASSERT_EQ(::stat(source().c_str(), &before), 0);
    {
        std::fstream file(source(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(kept - 10));
        file << "changed";
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, source().c_str(), times, 0), 0);
    restartPlain();
    const Finished run = client(get());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << m_plain->log();
    EXPECT_FALSE(run.out.contains(QStringLiteral("resumed at "))) << run.out.toStdString();
    EXPECT_EQ(fileBytes(destination()), fileBytes(source()));
    const std::vector<uint64_t> read = readPositions(m_plain->log());
    ASSERT_GE(read.size(), 2u) << m_plain->log();
    EXPECT_EQ(read[0], kept - Block);
    EXPECT_EQ(read[1], 0u);
    EXPECT_TRUE(nothingKept());
}

}  // namespace
}  // namespace tandrel::test
