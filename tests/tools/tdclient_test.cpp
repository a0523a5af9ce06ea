// tdclient refuses what it would refuse at once, before it looks for the
// other PC, with nobody on the cable: none of these runs may wait for a
// peer. Each is given a time limit it could never reach in the test, so a
// run that searched or sent an order would not end at all.

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "support/program_process.h"
#include "terminal_text.h"

namespace tandrel::test {
namespace {

class TdclientRefusalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("client/C/Data"));
        std::ofstream(folder().toStdString() + "/Tandrel.Ini", std::ios::binary)
            << "[Drives]\r\nC=5," << drive().toStdString() << "\r\n";
    }
    QString folder() const { return m_dir.filePath(QStringLiteral("client")); }
    QString drive() const { return folder() + QStringLiteral("/C"); }

    struct Run {
        bool ended = false;
        int status = -1;
        QString err;
    };
    Run client(const QStringList& words, bool search, const QByteArray& input = {}) {
        ProgramProcess process(m_dir.path());
        QStringList arguments{QStringLiteral("--folder"),  folder(),
                              QStringLiteral("--cable"),   m_dir.filePath(QStringLiteral("cable")),
                              QStringLiteral("--timeout"), QStringLiteral("3600")};
        if (!search) arguments << QStringLiteral("--no-search");
        Run run;
        if (!process.start(QStringLiteral("tdclient"), arguments + words, input)) return run;
        run.ended = process.waitForEnd();
        run.status = process.exitCode();
        run.err = process.log();
        return run;
    }

    QTemporaryDir m_dir;
};

TEST_F(TdclientRefusalTest, WhatItWouldRefuseIsRefusedBeforeItLooksForThePeer) {
    const QString here = drive() + QStringLiteral("/Data");
    const QString outside = folder();  // under no drive of the map
    const QString longName = QString(260, QLatin1Char('a'));
    const QString longPath = QStringLiteral("C:\\") + longName;
    const char* carry = "is not a path of the other PC the link can carry";
    const char* usage = "usage: tdclient";
    const char* underNoDrive = "lies under no drive of the drive map";
    const char* peerRule = "the other PC would refuse this order: error 123";
    struct Case {
        QStringList words;
        int status;
        const char* says;
    } cases[] = {
        {{"files", "C:\\*"}, 2, carry},
        {{"folders", "Data"}, 2, carry},
        {{"get", "C:\\a*b", here + "/a"}, 2, carry},
        {{"put", here + "/a", "C:\\x?.txt"}, 2, carry},
        {{"mkdir", "C:\\a|b"}, 2, carry},
        {{"rm", "C:\\fine", "C:\\not<fine"}, 2, carry},
        {{"mv", "C:\\a", "b"}, 2, carry},
        {{"sync", here, "C:\\a|b"}, 2, carry},
        {{"frobnicate", "C:\\"}, 2, usage},
        {{"get", "C:\\a"}, 2, usage},
        {{"rm", "--outright"}, 2, usage},
        {{"put", "-r", here}, 2, usage},
        {{"sync", "--preview", here}, 2, usage},
        {{"get", "C:\\a.txt", outside + "/a.txt"}, 2, underNoDrive},
        {{"put", outside + "/a.txt", "C:\\a.txt"}, 2, underNoDrive},
        {{"get", "-r", "C:\\Data", outside}, 2, underNoDrive},
        {{"sync", outside, "C:\\"}, 2, underNoDrive},
        {{"space", "CD"}, 2, "space takes a drive letter"},
        // Paths the link carries that the peer's rules for the order take
        // no longer: the peer would drop the order without a word.
        {{"space", "1"}, 1, peerRule},
        {{"folders", longPath}, 1, peerRule},
        {{"files", longPath + longName}, 1, peerRule},
        {{"get", longPath, here + "/a"}, 1, peerRule},
        {{"put", here + "/a", longPath}, 1, peerRule},
        {{"get", "-r", longPath, here}, 1, peerRule},
        {{"mkdir", longPath}, 1, peerRule},
        {{"mv", "C:\\a", longPath + longName}, 1, peerRule},
        // One command refused refuses the script before its first runs.
        {{"mkdir", "C:\\New", ";", "files", "C:\\*"}, 2, carry},
    };
    for (const bool search : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((c.words.join(QLatin1Char(' ')) + (search ? "" : " (--no-search)"))
                             .left(120)
                             .toStdString());
            const Run run = client(c.words, search);
            ASSERT_TRUE(run.ended) << "it waited: " << run.err.toStdString();
            EXPECT_EQ(run.status, c.status) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(QStringLiteral("looking for"))) << "it searched";
        }
    }
    EXPECT_FALSE(QDir(drive() + QStringLiteral("/New")).exists());
}

TEST_F(TdclientRefusalTest, AScriptFromInputIsCheckedWholeBeforeItLooksForThePeer) {
    const Run run = client({QStringLiteral("-")}, true, "info\nmkdir C:\\New\nfiles C:\\*\n");
    ASSERT_TRUE(run.ended) << "it waited: " << run.err.toStdString();
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("C:\\* is not a path"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("looking for"))) << "it searched";
}

// A peer's names reach the terminal as text to read, never as commands to
// it: what a terminal would obey is shown escaped, everything else as is.
TEST(TerminalText, ControlCharactersAndEscapeSequencesAreShownEscaped) {
    struct Case {
        QString peer;
        QString shown;
    } cases[] = {
        {QStringLiteral("Report 2024.txt"), QStringLiteral("Report 2024.txt")},
        {QStringLiteral("C:\\Data\\Gr\u00fc\u00dfe \u20ac.txt"),
         QStringLiteral("C:\\Data\\Gr\u00fc\u00dfe \u20ac.txt")},
        {QStringLiteral("a\x1b[2Jb"), QStringLiteral("a\\x1b[2Jb")},
        {QStringLiteral("\x1b]0;owned\x07"), QStringLiteral("\\x1b]0;owned\\x07")},
        {QStringLiteral("line\r\nnext\tx\x7f"), QStringLiteral("line\\x0d\\x0anext\\x09x\\x7f")},
        {QString(QChar(0x9B)) + QStringLiteral("31m"), QStringLiteral("\\x9b31m")},
        {QStringLiteral("evil\u202etxt.exe"), QStringLiteral("evil\\u202etxt.exe")},
    };
    for (const Case& c : cases) EXPECT_EQ(terminalText(c.peer), c.shown) << c.peer.toStdString();
}

}  // namespace
}  // namespace tandrel::test
