#include "peer/peer_fixture.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include <QDir>
#include <QFile>
#include <QThread>

#include "app/catalogue/connection_info.h"
#include "app/dispatch/peer_connection.h"
#include "app/frame/command_line.h"
#include "app/frame/startup.h"
#include "app/link/request_reply.h"

namespace tandrel::test {

std::unique_ptr<QTemporaryDir> PeerTest::s_cableFolder;
TdLink32Library* PeerTest::s_library = nullptr;

namespace {

constexpr int32_t ActingPort = 0x278;

void writeProfile(const QString& folder, const std::string& driveC) {
    std::ofstream(QDir(folder).filePath("Tandrel.Ini").toStdString(), std::ios::binary)
        << "[Drives]\r\nC=5," << driveC << "\r\n";
}

}  // namespace

std::string PeerTest::cableName() {
    return QDir(s_cableFolder->path()).filePath(QStringLiteral("cable")).toStdString();
}

void PeerTest::SetUpTestSuite() {
    // The port library reads its port map once, at its first use, so one
    // cable serves the whole process; its folder goes when the process ends.
    // The acting instance holds end B, so every serving instance gets end A: a seeded
    // fault knob then damages the same nibbles in every run.
    if (!s_library) {
        s_cableFolder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_cableFolder->isValid());
        plugPortIntoCable(ActingPort, cableName() + "#B");
        s_library = new TdLink32Library(TANDREL_BIN_DIR);
    }
    ASSERT_TRUE(s_library->load()) << s_library->error();
}

void PeerTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    const QDir root(m_dir.path());
    for (const char* sub : {"server", "server/C", "local", "local/C"}) root.mkpath(sub);
    m_serverC = root.filePath("server/C").toStdString();
    m_localC = root.filePath("local/C").toStdString();
    writeProfile(root.filePath("server"), m_serverC);
    writeProfile(root.filePath("local"), m_localC);

    state.programFolder = root.filePath("local");
    state.link = s_library;
    state.setPrompts(&ui);
    state.PortBase = ActingPort;
    // The serving instance is one of ours, and the handshake between two of
    // them would have said that it checks files end to end.
    state.peerChecksFiles = true;
    std::string error;
    ASSERT_TRUE(loadProgramSettings(state, error)) << error;
}

void PeerTest::startServer(const QStringList& environment, const std::string& cable) {
    // A copy started again says "serving" anew.
    const qsizetype from = serverLog().size();
    m_server = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TDLINK_PORTS"));
    for (const QString& entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    m_server->setProcessEnvironment(env);
    // Its log goes to a file: a pipe that nobody reads while the test waits
    // on the link would fill and stop the serving instance in mid-order.
    m_server->setStandardErrorFile(logPath(), QIODevice::Append);
    m_server->start(
        QStringLiteral(TANDREL_BIN_DIR "/Tandrel"),
        {QStringLiteral("--serve"), QStringLiteral("--no-search"), QStringLiteral("--folder"),
         QDir(m_dir.path()).filePath(QStringLiteral("server")), QStringLiteral("--cable"),
         QString::fromStdString(cable.empty() ? cableName() : cable)});
    ASSERT_TRUE(m_server->waitForStarted(10000));
    // The copy says so once its listener runs.
    ASSERT_TRUE(waitForLog(QStringLiteral("serving"), from)) << serverLog().toStdString();
}

bool PeerTest::takePeersInfo() {
    const RemoteReply reply =
        RemoteRequest(state, MessageCode::Hello, helloPayload(AppState::LocalMode));
    return reply.ok() && takePeerConnectionInfo(state, reply.text);
}

std::string PeerTest::useFaultyPort(const QString& faults, int32_t port, const std::string& tag) {
    std::string cable = cableName() + "-" + tag;
    plugPortIntoCable(port, cable + "#B");
    qputenv("TDLINK_FAULTS", faults.toLatin1());
    std::string why;
    const int error = state.link->openPort(port, state.NtPlatform, why);
    qunsetenv("TDLINK_FAULTS");
    EXPECT_EQ(error, 0) << why;
    state.PortBase = port;
    return cable;
}

QString PeerTest::logPath() const {
    return QDir(m_dir.path()).filePath(QStringLiteral("server.log"));
}

QString PeerTest::serverLog() {
    QFile file(logPath());
    if (file.open(QIODevice::ReadOnly)) m_log = QString::fromLocal8Bit(file.readAll());
    return m_log;
}

bool PeerTest::waitForLog(const QString& text, qsizetype from) {
    for (int i = 0; i < 100 && serverLog().indexOf(text, from) < 0; ++i) {
        QThread::msleep(50);
    }
    return serverLog().indexOf(text, from) >= 0;
}

void PeerTest::stopServer() {
    if (!m_server) return;
    m_server->terminate();
    if (m_server->waitForFinished(10000)) {
        EXPECT_EQ(m_server->exitStatus(), QProcess::NormalExit) << "the serving copy crashed";
        EXPECT_EQ(m_server->exitCode(), 0) << "the serving copy failed at its end";
    } else {
        ADD_FAILURE() << "the serving copy did not end on SIGTERM";
        m_server->kill();
        m_server->waitForFinished();
    }
    serverLog();
    m_server.reset();
}

void PeerTest::killServer() {
    if (!m_server) return;
    m_server->kill();
    m_server->waitForFinished();
    serverLog();
    m_server.reset();
}

void PeerTest::TearDown() {
    stopServer();
    // The serving instance's own account, for a failing test.
    if (HasFailure()) std::fprintf(stderr, "--- serving copy:\n%s", qPrintable(m_log));
}

void writeRandomFile(const std::string& path, size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(random());
    std::ofstream(path, std::ios::binary) << data;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string firstDifference(const std::string& a, const std::string& b) {
    const std::string x = readFile(a), y = readFile(b);
    if (x == y) return {};
    size_t at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
    return "sizes " + std::to_string(x.size()) + " and " + std::to_string(y.size()) +
           ", first difference at byte " + std::to_string(at);
}

}  // namespace tandrel::test
