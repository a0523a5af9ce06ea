// The start-up that the windowed program, the serving instance and tdclient
// share, seen from outside as each of them runs: what a killed instance left is
// removed, the search is told on standard error, and the end signals end
// each instance in order.

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "app/core/part_file_journal.h"
#include "app/core/transfer_file_handle.h"
#include "core/gone_process.h"
#include "support/program_process.h"

namespace tandrel {
namespace {

class InstanceStartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("pc/C/Old"));
        std::ofstream(folder() + "/Tandrel.Ini", std::ios::binary)
            << "[Tandrel]\r\nNewUsers=0\r\n[Drives]\r\nC=5," << folder() << "/C\r\n";
    }

    std::string folder() const { return m_dir.filePath(QStringLiteral("pc")).toStdString(); }
    std::string journal() const { return folder() + "/" + PartFileJournalName; }
    // A cable of its own for each instance: two instances on one would find each other.
    QString cable(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    // The options come first: tdclient reads its commands after them.
    QStringList common(const char* cableName) const {
        return {QStringLiteral("--folder"), QString::fromStdString(folder()),
                QStringLiteral("--cable"), cable(cableName)};
    }

    // What a copy killed while it received C:\Old\big.bin leaves: its
    // partial file, and its record in the journal.
    std::string killedWhileReceiving() {
        return test::partialFileOfAKilledReceiver(journal(), folder() + "/C/Old/big.bin");
    }

    QTemporaryDir m_dir;
};

// The window instance once did its own start-up without the journal: a partial
// file of a window instance killed while receiving stayed for ever.
TEST_F(InstanceStartupTest, EveryKindOfInstanceRemovesAtItsStartWhatAKilledInstanceLeft) {
    struct Kind {
        const char* name;
        const char* program;
        QStringList arguments;
        // Written once the start-up is over; none for a copy that ends.
        const char* running;
    } kinds[] = {
        {"window", "Tandrel", {}, "Tandrel: looking for the other PC on ports 378, 278, 3BC"},
        {"serving", "Tandrel", {"--serve"}, "serving on port 378"},
        // A command it refuses ends it right after the start-up.
        {"client", "tdclient", {"files", "C:\\*"}, nullptr},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string left = killedWhileReceiving();
        ASSERT_TRUE(QFile::exists(QString::fromStdString(left)));
        test::ProgramProcess copy(m_dir.path());
        ASSERT_TRUE(copy.start(QLatin1String(kind.program), common(kind.name) + kind.arguments));
        if (kind.running) {
            ASSERT_TRUE(copy.waitForLog(QLatin1String(kind.running))) << copy.log().toStdString();
        } else {
            ASSERT_TRUE(copy.waitForEnd()) << copy.log().toStdString();
        }
        EXPECT_FALSE(QFile::exists(QString::fromStdString(left))) << copy.log().toStdString();
        EXPECT_TRUE(PartFileJournal(journal()).records().empty());
        if (!kind.running) continue;
        // Still looking for its peer, it ends at the signal all the same.
        copy.signal(SIGTERM);
        ASSERT_TRUE(copy.waitForEnd()) << "it did not end";
        EXPECT_EQ(copy.exitCode(), 0) << copy.log().toStdString();
    }
}

// A terminal that closes (SIGHUP) ends a copy as Ctrl+C (SIGINT) and a
// service manager's stop (SIGTERM) do: the serving instance leaves its port
// quiet and succeeds; tdclient stops looking for its peer and fails, without
// waiting out its time limit.
TEST_F(InstanceStartupTest, TheEndSignalsEndAnInstanceInOrderEachTheSameWay) {
    struct Kind {
        const char* program;
        QStringList arguments;
        const char* running;
        int status;
        const char* ended;  // its last words
    } kinds[] = {
        {"Tandrel", {"--serve"}, "serving on port", 0, "port 378 left quiet"},
        {"tdclient", {"--timeout", "600", "info"}, "tdclient: looking for", 1, nullptr},
    };
    for (const Kind& kind : kinds) {
        for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(kind.program) + " " + strsignal(number));
            test::ProgramProcess copy(m_dir.path());
            ASSERT_TRUE(copy.start(QLatin1String(kind.program), common("cable") + kind.arguments));
            ASSERT_TRUE(copy.waitForLog(QLatin1String(kind.running))) << copy.log().toStdString();
            copy.signal(number);
            ASSERT_TRUE(copy.waitForEnd()) << "it did not end";
            EXPECT_TRUE(copy.endedNormally());
            EXPECT_EQ(copy.exitCode(), kind.status) << copy.log().toStdString();
            if (kind.ended) {
                EXPECT_TRUE(copy.log().contains(QLatin1String(kind.ended)));
            }
            EXPECT_FALSE(copy.log().contains(QStringLiteral("no answer"))) << "it waited";
        }
    }
}

}  // namespace
}  // namespace tandrel
