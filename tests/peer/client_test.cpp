// tdclient as a script uses it: the real program against a real serving
// copy, each with its own program folder, on a cable of the test's own.

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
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

    // The serving copy; with `search` it looks for the client through the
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
    // without the search unless `search`.
    Finished client(const QStringList& words, const QStringList& options = {},
                    bool search = false) {
        QStringList arguments{QStringLiteral("--folder"), QString::fromStdString(folder("client")),
                              QStringLiteral("--cable"), cable() + QStringLiteral("#B")};
        if (!search) arguments << QStringLiteral("--no-search");
        return program(QStringLiteral("tdclient"), arguments + options + words);
    }
    QString serverLog() {
        m_log += QString::fromLocal8Bit(m_server->readAllStandardError());
        return m_log;
    }

    static Finished program(const QString& name, const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TDLINK_PORTS"));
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

    // A serving copy killed without a chance to quiet its port.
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

// Two copies that know nothing of each other's port find each other: the
// serving copy looks for the client, the client for the serving copy, each
// by the cable test, and exactly one of them asks for the other's info.
// A second client later finds the serving copy in normal work: its Test
// makes the serving copy search again.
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
// sides sending at once until the silence limit ends it. Either way it ends.
TEST_F(ClientTest, AClientGivesUpOnACableThatDamagesEveryBlock) {
    writeRandomFile(drive("server") + "/big.bin", 300000, 4);
    startServer(QStringLiteral("flip=0.0002,seed=5"));
    const Finished run = client({QStringLiteral("get"), QStringLiteral("C:\\big.bin"),
                                 QString::fromStdString(drive("client") + "/big.bin")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("gave up after 30 damaged replies")) ||
                run.err.contains(QStringLiteral("no answer from the other PC")))
        << run.err.toStdString();
    EXPECT_TRUE(QDir(QString::fromStdString(drive("client")))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

}  // namespace
}  // namespace tandrel::test
