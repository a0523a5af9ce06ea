// tdclient as a script uses it: the real program against a real serving
// copy, each with its own program folder, on a cable of the test's own.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "peer/peer_fixture.h"
#include "ports/cable_end.h"

namespace tandrel::test {
namespace {

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

class ClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* pc : {"server", "client"}) {
            QDir(m_dir.path()).mkpath(QString::fromLatin1(pc) + "/C");
            std::ofstream(folder(pc) + "/Tandrel.Ini", std::ios::binary)
                << "[Drives]\r\nC=5," << drive(pc) << "\r\n";
        }
    }
    void TearDown() override {
        if (m_server) {
            m_server->kill();
            m_server->waitForFinished();
        }
    }

    std::string folder(const char* pc) const {
        return QDir(m_dir.path()).filePath(QString::fromLatin1(pc)).toStdString();
    }
    std::string drive(const char* pc) const { return folder(pc) + "/C"; }
    QString cable() const { return QDir(m_dir.path()).filePath(QStringLiteral("cable")); }

    // The serving instance; with `search` it looks for the client through the
    // connection search, else it serves the port as given at once.
    void startServer(const QString& faults = {}, bool search = false) {
        m_server = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TDLINK_PORTS"));
        if (!faults.isEmpty()) env.insert(QStringLiteral("TDLINK_FAULTS"), faults);
        m_server->setProcessEnvironment(env);
        m_server->setReadChannel(QProcess::StandardError);  // where its log goes
        QStringList arguments{QStringLiteral("--serve"), QStringLiteral("--folder"),
                              QString::fromStdString(folder("server")), QStringLiteral("--cable"),
                              cable() + QStringLiteral("#A")};
        if (!search) arguments << QStringLiteral("--no-search");
        m_server->start(QStringLiteral(TANDREL_BIN_DIR "/Tandrel"), arguments);
        ASSERT_TRUE(m_server->waitForStarted(10000));
        m_log.clear();
        while (!m_log.contains(QStringLiteral("serving")) && m_server->waitForReadyRead(10000))
            m_log += QString::fromLocal8Bit(m_server->readAllStandardError());
        ASSERT_TRUE(m_log.contains(QStringLiteral("serving"))) << m_log.toStdString();
    }

    // tdclient's options before the command, then the command's words;
    // without the search unless `search`; with the fault knob `faults` on
    // its writes.
    Finished client(const QStringList& words, const QStringList& options = {}, bool search = false,
                    const QString& faults = {}) {
        QStringList arguments{QStringLiteral("--folder"), QString::fromStdString(folder("client")),
                              QStringLiteral("--cable"), cable() + QStringLiteral("#B")};
        if (!search) arguments << QStringLiteral("--no-search");
        return program(QStringLiteral("tdclient"), arguments + options + words, faults);
    }
    QString serverLog() {
        m_log += QString::fromLocal8Bit(m_server->readAllStandardError());
        return m_log;
    }

    static Finished program(const QString& name, const QStringList& arguments,
                            const QString& faults = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TDLINK_PORTS"));
        env.remove(QStringLiteral("TDLINK_FAULTS"));
        if (!faults.isEmpty()) env.insert(QStringLiteral("TDLINK_FAULTS"), faults);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TANDREL_BIN_DIR "/") + name, arguments);
        EXPECT_TRUE(p.waitForFinished(120000)) << name.toStdString() << " did not end";
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    std::unique_ptr<QProcess> m_server;
    QString m_log;

  private:
    QTemporaryDir m_dir;
};

TEST_F(ClientTest, HelpAndVersionAnswerAndSucceed) {
    struct Case {
        const char* program;
        const char* option;
        const char* says;
    } cases[] = {{"Tandrel", "--help", "usage: Tandrel"},
                 {"Tandrel", "--version", "Tandrel 5.04"},
                 {"tdclient", "--help", "usage: tdclient"},
                 {"tdclient", "--version", "tdclient 5.04"}};
    for (const Case& c : cases) {
        const Finished run =
            program(QString::fromLatin1(c.program), {QString::fromLatin1(c.option)});
        EXPECT_EQ(run.exitCode, 0) << c.program << " " << c.option << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QString::fromLatin1(c.says))) << run.out.toStdString();
    }
}

// The peer drops an order whose path breaks its rule without a word; the
// client must not wait minutes for that.
TEST_F(ClientTest, APathTheLinkCannotCarryIsRefusedBeforeSending) {
    startServer();
    for (const char* path : {"C:\\*", "C:\\a|b", "C:\\x?.txt", "C:", "Data"}) {
        const Finished run = client({QStringLiteral("files"), QString::fromLatin1(path)});
        EXPECT_EQ(run.exitCode, 2) << path;
        EXPECT_TRUE(
            run.err.contains(QStringLiteral("not a path of the other PC the link can carry")))
            << path << ": " << run.err.toStdString();
    }
    const Finished get = client({QStringLiteral("get"), QStringLiteral("C:\\a*b"),
                                 QString::fromStdString(drive("client") + "/a")});
    EXPECT_EQ(get.exitCode, 2);
    const QString log = serverLog();
    EXPECT_FALSE(log.contains(QStringLiteral(" order "))) << log.toStdString();
}

TEST_F(ClientTest, ASilentOrDeadPeerEndsWithNoAnswerAfterTheTimeout) {
    const Finished nobody = client({QStringLiteral("info")}, {QStringLiteral("--timeout"), "2"});
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_TRUE(nobody.err.contains(QStringLiteral("no answer from the other PC")))
        << nobody.err.toStdString();

    // A serving instance killed without a chance to quiet its port.
    startServer();
    ASSERT_EQ(client({QStringLiteral("info")}).exitCode, 0);
    m_server->kill();
    m_server->waitForFinished();
    const Finished dead = client({QStringLiteral("files"), QStringLiteral("C:\\")},
                                 {QStringLiteral("--timeout"), "2"});
    EXPECT_EQ(dead.exitCode, 1);
    EXPECT_TRUE(dead.err.contains(QStringLiteral("no answer from the other PC")))
        << dead.err.toStdString();
}

TEST_F(ClientTest, ATakenCableEndFailsAtOnce) {
    std::unique_ptr<CableEnd> a, b;
    std::string why;
    const std::string path = cable().toStdString();
    ASSERT_EQ(CableEnd::attach(path, cable::End::A, a, why), 0) << why;
    ASSERT_EQ(CableEnd::attach(path, cable::End::B, b, why), 0) << why;
    const Finished run =
        program(QStringLiteral("tdclient"),
                {QStringLiteral("--folder"), QString::fromStdString(folder("client")),
                 QStringLiteral("--cable"), cable(), QStringLiteral("info")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("both ends are taken"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("no answer"))) << "it waited";
}

TEST_F(ClientTest, FreeSpaceOfADriveThePeerDoesNotHaveFails) {
    startServer();
    const Finished known = client({QStringLiteral("space"), QStringLiteral("C")});
    EXPECT_EQ(known.exitCode, 0) << known.err.toStdString();
    EXPECT_TRUE(known.out.contains(QStringLiteral("B"))) << known.out.toStdString();
    const Finished unknown = client({QStringLiteral("space"), QStringLiteral("Z")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("error 3"))) << unknown.err.toStdString();
}

// A failed transfer names what failed in words of its own: the fetch or
// the send, with this side's error.
TEST_F(ClientTest, AFailedTransferSaysWhichFailed) {
    startServer();
    std::ofstream(drive("server") + "/there.txt") << "there";
    const Finished fetch =
        client({QStringLiteral("get"), QStringLiteral("C:\\there.txt"),
                QString::fromStdString(drive("client") + "/No Such Folder/there.txt")});
    EXPECT_EQ(fetch.exitCode, 1);
    EXPECT_TRUE(fetch.err.contains(QStringLiteral("tdclient: the fetch failed: error 3:")))
        << fetch.err.toStdString();
    const Finished send =
        client({QStringLiteral("put"), QString::fromStdString(drive("client") + "/missing.txt"),
                QStringLiteral("C:\\missing.txt")});
    EXPECT_EQ(send.exitCode, 1);
    EXPECT_TRUE(send.err.contains(QStringLiteral("tdclient: the send failed: error 2:")))
        << send.err.toStdString();
}

// Two instances that know nothing of each other's port find each other: the
// serving instance looks for the client, the client for the serving instance, each
// by the cable test, and exactly one of them asks for the other's info.
// A second client later finds the serving instance in normal work: its Test
// makes the serving instance search again.
TEST_F(ClientTest, CopiesFindEachOtherThroughTheConnectionSearch) {
    startServer({}, true);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const Finished found = client({QStringLiteral("info"), QStringLiteral(";"),
                                       QStringLiteral("folders"), QStringLiteral("C:\\")},
                                      {}, true);
        ASSERT_EQ(found.exitCode, 0) << found.err.toStdString() << serverLog().toStdString();
        EXPECT_TRUE(found.out.startsWith(QStringLiteral("version 5.04, mode 32, drives C5\n")))
            << found.out.toStdString();
        // The client's cable end is plugged in at 378 as well: the search
        // found it on the first of the fixed ports.
        EXPECT_TRUE(found.err.contains(QStringLiteral("tdclient: the cable is on port 378")))
            << found.err.toStdString();
        EXPECT_TRUE(found.err.contains(QStringLiteral("tdclient: connected to Tandrel 5.04")));
    }
    // One handshake per connection, asked by exactly one side each time.
    QString log = serverLog();
    for (int i = 0; i < 50 && log.count(QStringLiteral("Tandrel: connected")) < 2; ++i) {
        m_server->waitForReadyRead(100);
        log = serverLog();
    }
    EXPECT_EQ(log.count(QStringLiteral("Tandrel: connected")), 2) << log.toStdString();
}

// A client dies in the middle of a fetch: the serving instance is left waiting
// for it to take a reply. The next client's search reaches it all the same
// (the serving instance sees the cable test on its lines and searches too), in
// the time of a connection, not after the reply's minutes of tries.
TEST_F(ClientTest, AClientKilledInAFetchLeavesTheServerReachable) {
    writeRandomFile(drive("server") + "/big.bin", 40'000'000, 9);
    startServer({}, true);
    QProcess dying;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TDLINK_PORTS"));
    dying.setProcessEnvironment(env);
    dying.start(
        QStringLiteral(TANDREL_BIN_DIR "/tdclient"),
        {QStringLiteral("--folder"), QString::fromStdString(folder("client")),
         QStringLiteral("--cable"), cable() + QStringLiteral("#B"), QStringLiteral("get"),
         QStringLiteral("C:\\big.bin"), QString::fromStdString(drive("client") + "/big.bin")});
    ASSERT_TRUE(dying.waitForStarted(10000));
    QString log;
    for (int i = 0; i < 300 && !log.contains(QStringLiteral("ReadBlock")); ++i) {
        m_server->waitForReadyRead(100);
        log = serverLog();
    }
    ASSERT_TRUE(log.contains(QStringLiteral("ReadBlock"))) << log.toStdString();
    dying.kill();
    ASSERT_TRUE(dying.waitForFinished(10000));

    const Finished next =
        client({QStringLiteral("info")}, {QStringLiteral("--timeout"), "20"}, true);
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString() << serverLog().toStdString();
    EXPECT_TRUE(next.out.startsWith(QStringLiteral("version 5.04"))) << next.out.toStdString();
}

// The serving instance dies at about 40% of a get: the next get, once it is
// back, goes on from the bytes the first one kept and says so.
TEST_F(ClientTest, AGetTheLinkBrokeOffGoesOnAfterARestart) {
    constexpr uintmax_t Size = 6'000'000;
    const std::string source = drive("server") + "/big.bin";
    const std::string destination = drive("client") + "/big.bin";
    writeRandomFile(source, Size, 12);
    const QStringList get{QStringLiteral("get"), QStringLiteral("C:\\big.bin"),
                          QString::fromStdString(destination)};
    const QStringList timeout{QStringLiteral("--timeout"), QStringLiteral("3")};
    startServer();
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TDLINK_PORTS"));
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(TANDREL_BIN_DIR "/tdclient"),
                QStringList{QStringLiteral("--folder"), QString::fromStdString(folder("client")),
                            QStringLiteral("--cable"), cable() + QStringLiteral("#B"),
                            QStringLiteral("--no-search")} +
                    timeout + get);
    ASSERT_TRUE(first.waitForStarted(10000));
    // The partial file grows in the destination's folder.
    const auto partialSize = [&]() -> uintmax_t {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(drive("client"), error))
            if (entry.path().filename().string().rfind(".tandrel-part-", 0) == 0)
                return entry.file_size(error);
        return 0;
    };
    bool reached = false;
    for (int i = 0; i < 1000 && !(reached = partialSize() >= Size * 2 / 5); ++i)
        first.waitForFinished(10);
    // The client holds still while its peer dies, however late this side
    // saw the 40%: it cannot finish the file first.
    ::kill(static_cast<pid_t>(first.processId()), SIGSTOP);
    m_server->kill();
    m_server->waitForFinished();
    ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
    ASSERT_TRUE(reached) << serverLog().toStdString();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_NE(first.exitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(destination));

    startServer();
    const Finished again = client(get, timeout);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString() << serverLog().toStdString();
    EXPECT_TRUE(again.out.startsWith(QStringLiteral("resumed at "))) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("fetched 6000000 bytes in ")));
    EXPECT_TRUE(again.out.endsWith(QStringLiteral(", verified\n"))) << again.out.toStdString();
    EXPECT_EQ(firstDifference(source, destination), "");
    // Nothing stays beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive("client")),
                            std::filesystem::directory_iterator()),
              1);
}

// With nobody on the cable the search does not go on for ever.
TEST_F(ClientTest, ASearchWithNobodyOnTheCableEndsAtTheTimeout) {
    const Finished run = client({QStringLiteral("info")}, {QStringLiteral("--timeout"), "2"}, true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no answer from the other PC")))
        << run.err.toStdString();
}

// Commands can come from standard input, a line each, and stop at the
// first that fails.
TEST_F(ClientTest, CommandsFromInputRunInTurnAndStopAtAFailure) {
    startServer();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TDLINK_PORTS"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TANDREL_BIN_DIR "/tdclient"),
            {QStringLiteral("--folder"), QString::fromStdString(folder("client")),
             QStringLiteral("--cable"), cable() + QStringLiteral("#B"),
             QStringLiteral("--no-search"), QStringLiteral("-")});
    p.write("# a script\nmkdir \"C:\\New Folder\"\nspace Z\nmkdir C:\\Never\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QDir(QString::fromStdString(drive("server") + "/New Folder")).exists());
    EXPECT_FALSE(QDir(QString::fromStdString(drive("server") + "/Never")).exists());
}

// Local paths are native text, remote ones go in the link's code page.
TEST_F(ClientTest, NamesWithAccentsGoBothWays) {
    startServer();
    const QString local =
        QString::fromStdString(drive("client")) + QStringLiteral("/r\u00e9sum\u00e9.txt");
    { std::ofstream(local.toStdString(), std::ios::binary) << "curriculum"; }
    const Finished put =
        client({QStringLiteral("put"), local, QStringLiteral("C:\\caf\u00e9.txt")});
    ASSERT_EQ(put.exitCode, 0) << put.err.toStdString();
    EXPECT_EQ(readFile(drive("server") + "/caf\xC3\xA9.txt"), "curriculum");
    const Finished get =
        client({QStringLiteral("get"), QStringLiteral("C:\\caf\u00e9.txt"),
                QString::fromStdString(drive("client")) + QStringLiteral("/back\u00e9")});
    ASSERT_EQ(get.exitCode, 0) << get.err.toStdString();
    EXPECT_EQ(readFile(drive("client") + "/back\xC3\xA9"), "curriculum");
}

// Nobody is there to press Stop: a cable that damages every data block ends
// the fetch on its own, and no partial file is left. Mostly the 30 damaged
// replies in a row end it; a damaged block header can instead leave both
// sides sending at once until the silence limit ends it (a short one here:
// its length is not what is tested). Either way it ends.
TEST_F(ClientTest, AClientGivesUpOnACableThatDamagesEveryBlock) {
    writeRandomFile(drive("server") + "/big.bin", 300000, 4);
    startServer(QStringLiteral("flip=0.0002,seed=5"));
    const Finished run = client({QStringLiteral("get"), QStringLiteral("C:\\big.bin"),
                                 QString::fromStdString(drive("client") + "/big.bin")},
                                {QStringLiteral("--timeout"), QStringLiteral("5")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("gave up after 30 damaged replies")) ||
                run.err.contains(QStringLiteral("no answer from the other PC")))
        << run.err.toStdString();
    EXPECT_TRUE(QDir(QString::fromStdString(drive("client")))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// ---- Folders: put -r, get -r, sync ----

namespace fs = std::filesystem;

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file's bytes as a failure can show them.
std::string fingerprint(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes, hash " +
           std::to_string(std::hash<std::string>()(bytes));
}

// Every folder and file below `root`: folders map to "/", files to their
// bytes' fingerprint.
std::map<std::string, std::string> treeOf(const std::string& root) {
    std::map<std::string, std::string> tree;
    if (!fs::is_directory(root)) return {{"(no folder)", root}};
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(e.path(), root).string();
        tree[relative] = e.is_directory() ? "/" : fingerprint(readFile(e.path().string()));
    }
    return tree;
}

// Three levels below the top, an empty folder, and files of no bytes, a
// few bytes and more than one data block.
void writeTree(const std::string& top) {
    for (const char* folder : {"", "/empty", "/a", "/a/b", "/a/b/c"})
        fs::create_directories(top + folder);
    writeText(top + "/small.txt", "a few bytes\r\n");
    writeText(top + "/a/zero.dat", "");
    writeRandomFile(top + "/a/b/big.bin", 120000, 7);
    writeText(top + "/a/b/c/deep.txt", "three levels down");
}

// The folder lines of a copy ("folder 2 of 5: C:\tree\a"): how many there
// were, and whether every folder came after all folders nearer the top.
struct FolderLinesSeen {
    int count = 0;
    bool breadthFirst = true;
};
FolderLinesSeen folderLines(const QString& out, int total) {
    FolderLinesSeen seen;
    qsizetype depth = 0;
    const QString prefix = QStringLiteral("folder %1 of %2: ");
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (!line.startsWith(prefix.arg(seen.count + 1).arg(total))) continue;
        ++seen.count;
        const qsizetype d = line.count(QLatin1Char('\\'));
        seen.breadthFirst = seen.breadthFirst && d >= depth;
        depth = d;
    }
    return seen;
}

// Between two instances of this program every file is checked end to end,
// and the client says so; also without the search, which would have told.
TEST_F(ClientTest, FilesMovedWithAServingCopyAreVerified) {
    writeRandomFile(drive("server") + "/a.bin", 120000, 8);
    startServer();
    const QString local = QString::fromStdString(drive("client") + "/a.bin");
    const Finished get = client({QStringLiteral("get"), QStringLiteral("C:\\a.bin"), local});
    ASSERT_EQ(get.exitCode, 0) << get.err.toStdString();
    EXPECT_TRUE(get.out.contains(
        QRegularExpression(QStringLiteral("^fetched 120000 bytes in .* s \\(.*/s\\), verified$"),
                           QRegularExpression::MultilineOption)))
        << get.out.toStdString();
    const Finished put = client({QStringLiteral("put"), local, QStringLiteral("C:\\b.bin")});
    ASSERT_EQ(put.exitCode, 0) << put.err.toStdString();
    EXPECT_TRUE(put.out.contains(
        QRegularExpression(QStringLiteral("^sent 120000 bytes in .* s \\(.*/s\\), verified$"),
                           QRegularExpression::MultilineOption)))
        << put.out.toStdString();
    EXPECT_EQ(firstDifference(drive("server") + "/a.bin", drive("server") + "/b.bin"), "");
}

// Pairs of flips that every block's sum lets through, so many that no copy
// arrives whole: after its tries the client says so and keeps nothing; an
// older file of the name stays as it was. The knob goes on the end that
// writes the data: the serving instance's for get, the client's for put.
TEST_F(ClientTest, AFileThatArrivesDamagedEveryTimeIsNotKept) {
    const QString faults = QStringLiteral("pair=0.00003,seed=2");
    writeRandomFile(drive("server") + "/a.bin", 100000, 9);
    writeRandomFile(drive("client") + "/b.bin", 100000, 10);
    writeText(drive("server") + "/b.bin", "the old copy");
    startServer(faults);
    const Finished get = client({QStringLiteral("get"), QStringLiteral("C:\\a.bin"),
                                 QString::fromStdString(drive("client") + "/a.bin")});
    m_server->kill();
    m_server->waitForFinished();
    startServer();
    const Finished put =
        client({QStringLiteral("put"), QString::fromStdString(drive("client") + "/b.bin"),
                QStringLiteral("C:\\b.bin")},
               {}, false, faults);
    for (const Finished* run : {&get, &put}) {
        EXPECT_EQ(run->exitCode, 1);
        EXPECT_TRUE(run->err.contains(
            QStringLiteral("the file arrived damaged 3 times (its digest differed from the "
                           "sender's); no damaged copy was kept")))
            << run->err.toStdString() << run->out.toStdString();
    }
    EXPECT_EQ(treeOf(drive("client")).count("a.bin"), 0u);
    EXPECT_EQ(treeOf(drive("client")).size(), 1u);  // b.bin, the source of put
    EXPECT_EQ(readFile(drive("server") + "/b.bin"), "the old copy");
    EXPECT_EQ(treeOf(drive("server")).size(), 2u);
}

TEST_F(ClientTest, AFolderTreeArrivesWholeEitherWay) {
    writeTree(drive("client") + "/tree");
    writeTree(drive("server") + "/tree");
    fs::create_directories(drive("client") + "/into");
    fs::create_directories(drive("server") + "/into");
    startServer();
    struct Case {
        const char* command;
        std::string source, destination;  // the words
        std::string from, to;             // the trees compared
    } cases[] = {{"put", drive("client") + "/tree", "C:\\into", drive("client") + "/tree",
                  drive("server") + "/into/tree"},
                 {"get", "C:\\tree\\", drive("client") + "/into", drive("server") + "/tree",
                  drive("client") + "/into/tree"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Finished run =
            client({QString::fromLatin1(c.command), QStringLiteral("-r"),
                    QString::fromStdString(c.source), QString::fromStdString(c.destination)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        EXPECT_EQ(treeOf(c.to), treeOf(c.from));
        EXPECT_TRUE(
            run.out.contains(QStringLiteral("4 of 4 files in 5 folders: 4 transferred, "
                                            "0 overwritten, 0 skipped")))
            << run.out.toStdString();
        const FolderLinesSeen seen = folderLines(run.out, 5);
        EXPECT_EQ(seen.count, 5) << run.out.toStdString();
        EXPECT_TRUE(seen.breadthFirst) << run.out.toStdString();
    }
}

// The copy's folder exists already in other letter case, with a file of
// its own and an older copy of one being sent: the folders take the
// source's case, the old copy is overwritten without a question, and the
// file of its own stays.
TEST_F(ClientTest, AFolderSentOverOneInOtherCaseTakesTheSourcesCase) {
    writeTree(drive("client") + "/tree");
    fs::create_directories(drive("server") + "/into/TREE/A");
    writeText(drive("server") + "/into/TREE/small.txt", "an older copy");
    writeText(drive("server") + "/into/TREE/own.txt", "kept");
    startServer();
    const Finished run =
        client({QStringLiteral("put"), QStringLiteral("-r"),
                QString::fromStdString(drive("client") + "/tree"), QStringLiteral("C:\\into")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("3 transferred, 1 overwritten, 0 skipped")))
        << run.out.toStdString();
    std::map<std::string, std::string> expected = treeOf(drive("client") + "/tree");
    expected["own.txt"] = fingerprint("kept");
    EXPECT_EQ(treeOf(drive("server") + "/into/tree"), expected);
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(drive("server") + "/into"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"tree"});
}

// What the folder copy cannot go ahead with ends it with a reason, and
// nothing is copied: a question nobody is there to answer counts as No.
TEST_F(ClientTest, AFolderCopyThatCannotGoAheadSaysWhy) {
    writeTree(drive("client") + "/tree");
    fs::create_directories(drive("server") + "/into");
    startServer();
    const std::string here = drive("client");
    struct Case {
        QStringList words;
        const char* says;
    } cases[] = {
        {{"put", "-r", QString::fromStdString(here), "C:\\into"},
         "the entire drive C?\" (taken as No)"},
        {{"put", "-r", QString::fromStdString(here + "/nothing"), "C:\\into"},
         "C:\\nothing is not a folder of this PC"},
        {{"get", "-r", "C:\\nothing", QString::fromStdString(here)},
         "C:\\nothing is not a folder of the other PC"},
        {{"put", "-r", QString::fromStdString(here + "/tree"), "C:\\missing"},
         "the folder copy is not complete: it ended in folder 1 of 5 (C:\\tree to "
         "C:\\missing\\tree)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(QLatin1Char(' ')).toStdString());
        const Finished run = client(c.words);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
        EXPECT_TRUE(fs::is_empty(drive("server") + "/into"));
        EXPECT_FALSE(fs::exists(drive("server") + "/missing"));
    }
    EXPECT_EQ(treeOf(here).size(), treeOf(here + "/tree").size() + 1) << "something was fetched";
}

TEST_F(ClientTest, AFolderCommandWithAPathItCannotUseIsNotUnderstood) {
    startServer();
    const QString here = QString::fromStdString(drive("client"));
    const QString outside = QString::fromStdString(folder("client"));  // under no drive
    const QStringList cases[] = {
        {"put", "-r", outside, "C:\\"},
        {"put", "-r", here, "C:\\a*b"},
        {"put", "-r", here},
        {"get", "-r", "Data", here},
        {"get", "-r", "C:\\", outside},
        {"sync", here, "C:\\a|b"},
        {"sync", outside, "C:\\"},
        {"sync", "--preview", outside, "C:\\"},
        {"sync", "--preview", here},
    };
    for (const QStringList& words : cases) {
        const Finished run = client(words);
        EXPECT_EQ(run.exitCode, 2)
            << words.join(QLatin1Char(' ')).toStdString() << ": " << run.err.toStdString();
    }
    const QString log = serverLog();
    EXPECT_FALSE(log.contains(QStringLiteral(" order "))) << log.toStdString();
}

// One file of each kind a synchronization tells apart, with the side it
// ends up from. Times are seconds after the base; two seconds apart count
// as the same time (FAT keeps times in two-second steps), three do not.
struct SyncFile {
    const char* name;  // the local name; the remote one is `remoteName` when set
    const char* local;
    int localTime;
    const char* remote;
    int remoteTime;
    const char* direction;  // the preview's "->", "<-", or "" for none
    const char* remoteName = nullptr;
};
const SyncFile syncFiles[] = {
    {"only here.txt", "here", 0, nullptr, 0, "->"},
    {"only there.txt", nullptr, 0, "there", 0, "<-"},
    {"newer here.txt", "new here", 3600, "old there", 0, "->"},
    {"newer there.txt", "old here", 0, "new there", 3600, "<-"},
    {"same time.txt", "here", 0, "there", 0, ""},
    {"two apart.txt", "here", 2, "there", 0, ""},
    {"three apart.txt", "here", 0, "there", 3, "<-"},
    {"Letter Case.TXT", "here", 0, "there", 0, "", "letter case.txt"},
};
constexpr time_t SyncBaseTime = 1577880000;  // 2020-01-01 12:00:00 UTC

void writeTimed(const std::string& path, const char* text, int seconds) {
    writeText(path, text);
    const timespec times[2] = {{SyncBaseTime + seconds, 0}, {SyncBaseTime + seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Both sides' files and their times.
std::map<std::string, std::string> withTimes(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] =
            readFile(e.path().string()) + " @" +
            std::to_string(e.last_write_time().time_since_epoch().count());
    return files;
}

class ClientSyncTest : public ClientTest {
  protected:
    void SetUp() override {
        ClientTest::SetUp();
        m_here = drive("client") + "/s";
        m_there = drive("server") + "/s";
        fs::create_directories(m_here);
        fs::create_directories(m_there);
        for (const SyncFile& f : syncFiles) {
            if (f.local) writeTimed(m_here + "/" + f.name, f.local, f.localTime);
            if (f.remote)
                writeTimed(m_there + "/" + (f.remoteName ? f.remoteName : f.name), f.remote,
                           f.remoteTime);
        }
        startServer();
    }
    Finished sync(bool preview, const QString& remote = QStringLiteral("C:\\s")) {
        QStringList words{QStringLiteral("sync")};
        if (preview) words << QStringLiteral("--preview");
        return client(words << QString::fromStdString(m_here) << remote);
    }

    std::string m_here, m_there;
};

TEST_F(ClientSyncTest, APreviewListsWhatWouldGoWhereAndCopiesNothing) {
    const auto here = withTimes(m_here), there = withTimes(m_there);
    const Finished run = sync(true);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    std::set<std::string> expected, listed;
    for (const SyncFile& f : syncFiles)
        if (*f.direction) expected.insert(std::string(f.direction) + " " + f.name);
    for (const QString& line : run.out.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("->")) && !line.startsWith(QLatin1String("<-")))
            continue;
        // The arrow and the name, then two blanks and the verdict.
        listed.insert(line.section(QStringLiteral("  "), 0, 0).toStdString());
    }
    EXPECT_EQ(listed, expected) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("-> newer here.txt  Newer file. It will overwrite the Remote file.\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("To Remote PC: 2, To Local PC: 3\n")))
        << run.out.toStdString();
    EXPECT_EQ(withTimes(m_here), here);
    EXPECT_EQ(withTimes(m_there), there);
}

TEST_F(ClientSyncTest, ASynchronizationCopiesTheNewerSideAndThenHasNothingLeftToDo) {
    const Finished run = sync(false);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("To Remote PC: 2, To Local PC: 3\n")))
        << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("copied 5 files: 2 transferred, 3 overwritten, 0 skipped")))
        << run.out.toStdString();
    for (const SyncFile& f : syncFiles) {
        SCOPED_TRACE(f.name);
        const std::string direction = f.direction;
        const char* kept = direction == "->" ? f.local : direction == "<-" ? f.remote : nullptr;
        const std::string local = m_here + "/" + f.name;
        const std::string remote = m_there + "/" + (f.remoteName ? f.remoteName : f.name);
        EXPECT_EQ(readFile(local), kept ? kept : f.local);
        EXPECT_EQ(readFile(remote), kept ? kept : f.remote);
    }
    EXPECT_EQ(withTimes(m_here).size(), std::size(syncFiles));
    EXPECT_EQ(withTimes(m_there).size(), std::size(syncFiles));

    // The copies keep their sources' times, so a second run finds nothing.
    const Finished again = sync(false);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("To Remote PC: 0, To Local PC: 0\n")))
        << again.out.toStdString();
}

// A list that cannot be read is not an empty one: everything would be sent.
TEST_F(ClientSyncTest, AFolderThatCannotBeListedSynchronizesNothing) {
    const auto here = withTimes(m_here);
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "run");
        const Finished run = sync(preview, QStringLiteral("C:\\nothing"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("C:\\nothing: Path Not Found")))
            << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("->"))) << run.out.toStdString();
        EXPECT_EQ(withTimes(m_here), here);
        EXPECT_FALSE(fs::exists(drive("server") + "/nothing"));
    }
}

// ---- Names one side cannot hold ----

// The transfer log of the client's last copy, its bytes as Latin-1 text
// (what is checked of it is plain ASCII).
QString clientLog(const std::string& programFolder) {
    return QString::fromLatin1(readFile(programFolder + "/~Tandrel.Log"));
}

// This PC's names that the other PC cannot hold, each with the name the
// log writes for it (the log's code page has "?" for what it lacks).
struct UnholdableName {
    const char* onDisk;  // UTF-8
    const char* inLog;
};
const UnholdableName unholdableNames[] = {
    {"a:b.txt", "a:b.txt"},
    {"q?.txt", "q?.txt"},
    {"pipe|.txt", "pipe|.txt"},
    {"\u65e5\u672c.txt", "??.txt"},
    {"\u041f\u0440\u0438\u0432\u0435\u0442.txt", "??????.txt"},
};
constexpr const char* NotHeld = "Skipped (a name the other PC cannot hold)";

// The wire is as before (such names are never sent); what changes is that
// the copy and the synchronization say what they left out, and fail.
TEST_F(ClientTest, NamesTheOtherPCCannotHoldAreLeftOutAndNamed) {
    const std::string tree = drive("client") + "/tree";
    fs::create_directories(tree + "/sub");
    fs::create_directories(tree + "/bad:dir");
    fs::create_directories(drive("client") + "/s");
    fs::create_directories(drive("server") + "/into");
    fs::create_directories(drive("server") + "/s");
    writeText(tree + "/fine.txt", "fine");
    writeText(tree + "/sub/ok.txt", "ok");
    writeText(tree + "/bad:dir/inner.txt", "never sent");
    writeText(drive("client") + "/s/fine.txt", "fine");
    for (const UnholdableName& n : unholdableNames) {
        writeText(tree + "/" + n.onDisk, n.onDisk);
        writeText(drive("client") + "/s/" + n.onDisk, n.onDisk);
    }
    startServer();

    const Finished put = client({QStringLiteral("put"), QStringLiteral("-r"),
                                 QString::fromStdString(tree), QStringLiteral("C:\\into")});
    EXPECT_EQ(put.exitCode, 1) << put.err.toStdString();
    EXPECT_TRUE(put.out.contains(QStringLiteral("sent 2 of 2 files in 2 folders")))
        << put.out.toStdString();
    EXPECT_TRUE(put.err.contains(QStringLiteral(
        "the folder copy is not complete: 6 file(s) or folder(s) left out for their names")))
        << put.err.toStdString();
    EXPECT_EQ(
        treeOf(drive("server") + "/into/tree"),
        (std::map<std::string, std::string>{
            {"fine.txt", fingerprint("fine")}, {"sub", "/"}, {"sub/ok.txt", fingerprint("ok")}}));
    const QString copyLog = clientLog(folder("client"));
    for (const UnholdableName& n : unholdableNames) {
        SCOPED_TRACE(n.onDisk);
        EXPECT_TRUE(copyLog.contains(QString::fromLatin1(n.inLog) +
                                     ", To REMOTE PC, C:\\tree to C:\\into\\tree, Skipping, " +
                                     NotHeld))
            << copyLog.toStdString();
    }
    EXPECT_TRUE(copyLog.contains(
        QStringLiteral("bad:dir, To REMOTE PC, C:\\tree to C:\\into\\tree, Skipping, ") + NotHeld))
        << copyLog.toStdString();

    const Finished sync =
        client({QStringLiteral("sync"), QString::fromStdString(drive("client") + "/s"),
                QStringLiteral("C:\\s")});
    EXPECT_EQ(sync.exitCode, 1) << sync.err.toStdString();
    EXPECT_TRUE(sync.out.contains(QStringLiteral(
        "To Remote PC: 1, To Local PC: 0, Not synchronized, names the other PC cannot hold: 5")))
        << sync.out.toStdString();
    EXPECT_TRUE(
        sync.err.contains(QStringLiteral("the synchronization is not complete: 5 file(s) left out: "
                                         "a name the other PC cannot hold")))
        << sync.err.toStdString();
    EXPECT_EQ(withTimes(drive("server") + "/s").size(), 1u);
    const QString syncLog = clientLog(folder("client"));
    EXPECT_TRUE(syncLog.contains(QStringLiteral("fine.txt, To REMOTE PC, C:\\s to C:\\s, ")))
        << syncLog.toStdString();
    for (const UnholdableName& n : unholdableNames) {
        SCOPED_TRACE(n.onDisk);
        EXPECT_TRUE(syncLog.contains(QString::fromLatin1(n.inLog) +
                                     ", To REMOTE PC, C:\\s to C:\\s, Skipping, " + NotHeld))
            << syncLog.toStdString();
    }
}

// The peer's names that this PC cannot hold: a serving instance whose code page
// has letters this side's code page lacks (its 0x81 is undefined in 1252),
// or that grow past the longest name here (its 0x80, one letter, is the
// three-byte euro sign here). Each is skipped with its reason, and the rest
// of the copy goes on.
TEST_F(ClientTest, APeersNamesThisPCCannotHoldAreSkippedWithTheReasonAndTheRestComes) {
    std::ofstream(folder("server") + "/Tandrel.Ini", std::ios::binary | std::ios::app)
        << "[Tandrel]\r\nCodePage=1251\r\n";
    const std::string undefinedHere = "\u0403";  // 0x81 in 1251
    std::string tooLongHere;
    for (int i = 0; i < 124; ++i) tooLongHere += "\u0402";  // 0x80 in 1251: 124 bytes there
    const std::string tree = drive("server") + "/tree";
    fs::create_directories(tree + "/sub");
    fs::create_directories(tree + "/" + undefinedHere + "dir");
    fs::create_directories(drive("server") + "/s");
    fs::create_directories(drive("client") + "/into");
    fs::create_directories(drive("client") + "/s");
    writeText(tree + "/fine.txt", "fine");
    writeText(tree + "/sub/ok.txt", "ok");
    writeText(tree + "/" + undefinedHere + ".txt", "x");
    writeText(tree + "/" + tooLongHere + ".txt", "y");
    writeText(tree + "/" + undefinedHere + "dir/inner.txt", "z");
    writeText(drive("server") + "/s/fine.txt", "fine");
    writeText(drive("server") + "/s/" + undefinedHere + ".txt", "x");
    startServer();

    const Finished get =
        client({QStringLiteral("get"), QStringLiteral("-r"), QStringLiteral("C:\\tree"),
                QString::fromStdString(drive("client") + "/into")});
    EXPECT_EQ(get.exitCode, 1) << get.err.toStdString();
    EXPECT_TRUE(
        get.out.contains(QStringLiteral("fetched 2 of 5 files in 3 folders: 2 transferred, "
                                        "0 overwritten, 2 skipped")))
        << get.out.toStdString();
    EXPECT_TRUE(
        get.err.contains(QStringLiteral("1 file(s) or folder(s) left out for their names, "
                                        "such as C:\\tree\\\ufffddir (The name holds a "
                                        "character that cannot be used here.)")))
        << get.err.toStdString();
    EXPECT_FALSE(get.err.contains(QStringLiteral("unexpected"))) << get.err.toStdString();
    EXPECT_EQ(
        treeOf(drive("client") + "/into/tree"),
        (std::map<std::string, std::string>{
            {"fine.txt", fingerprint("fine")}, {"sub", "/"}, {"sub/ok.txt", fingerprint("ok")}}));
    const QString copyLog = clientLog(folder("client"));
    struct Skip {
        const char* reason;
        int lines;
    } skips[] = {{"Skipped (The name holds a character that cannot be used here.)", 2},
                 {"Skipped (The name is too long.)", 1}};
    for (const Skip& skip : skips)
        EXPECT_EQ(copyLog.count(QString::fromLatin1(skip.reason)), skip.lines)
            << skip.reason << "\n"
            << copyLog.toStdString();

    const Finished sync =
        client({QStringLiteral("sync"), QString::fromStdString(drive("client") + "/s"),
                QStringLiteral("C:\\s")});
    EXPECT_EQ(sync.exitCode, 1) << sync.err.toStdString();
    EXPECT_TRUE(sync.err.contains(QStringLiteral(
        "1 of 2 files copied, 1 skipped, such as \ufffd.txt: The name holds a character that "
        "cannot be used here.")))
        << sync.err.toStdString();
    EXPECT_EQ(readFile(drive("client") + "/s/fine.txt"), "fine");
    EXPECT_EQ(withTimes(drive("client") + "/s").size(), 1u);
}

}  // namespace
}  // namespace tandrel::test
