#pragma once
// Two program instances on one virtual cable: this test process acts, a
// `Tandrel --serve` child process serves. Each has its own program folder
// and drive C in a temporary directory.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "app/core/app_state.h"
#include "app/link/port_link.h"
#include "support/scripted_prompts.h"
#include "support/view_recorder.h"

namespace tandrel::test {

class PeerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the serving instance; extra environment entries as "NAME=value";
    // on the cable file `cable`, or on cableName() when empty.
    void startServer(const QStringList& environment = {}, const std::string& cable = {});
    // Ends it with SIGTERM; a failure unless it ends cleanly with status 0
    // (a sanitizer's report at exit makes it fail).
    void stopServer();
    // Ends it with SIGKILL, as a crash or a pulled plug would: it cleans
    // nothing up, and its end of the cable keeps its last value.
    void killServer();
    // Everything the serving instance wrote to standard error so far.
    QString serverLog();
    // Waits up to five seconds for `text` to appear in the serving instance's log
    // after its first `from` characters.
    bool waitForLog(const QString& text, qsizetype from = 0);

    // Native folders of drive C of each side.
    std::string serverDrive() const { return m_serverC; }
    std::string localDrive() const { return m_localC; }

    // The cable file, in a folder of the test process's own.
    static std::string cableName();

    // Asks the serving instance's connection info (Hello) and takes it as the
    // handshake does: the link mode, and whether it checks files end to
    // end. A copy started with --no-search has not said.
    bool takePeersInfo();
    // Makes this instance's writes go through the fault knob `faults` on a
    // cable of their own, `cableName()` + "-" + `tag`, at a port address
    // of their own: the port library reads the knob when it opens a port,
    // once in the process's life. The serving instance then goes on that cable.
    std::string useFaultyPort(const QString& faults, int32_t port, const std::string& tag);

    AppState state;  // the acting instance
    ScriptedPrompts ui;
    ViewRecorder views{state.views};

  private:
    QString logPath() const;

    QTemporaryDir m_dir;
    std::string m_serverC;
    std::string m_localC;
    std::unique_ptr<QProcess> m_server;
    QString m_log;
    static std::unique_ptr<QTemporaryDir> s_cableFolder;
    // Never unloaded: the port library's ports stay open to the process's end.
    static TdLink32Library* s_library;
};

// Writes `size` pseudo-random bytes (seeded) into `path`.
void writeRandomFile(const std::string& path, size_t size, unsigned seed);
std::string readFile(const std::string& path);
// Empty when the two files hold the same bytes, else where they first differ
// (without printing megabytes of binary data).
std::string firstDifference(const std::string& a, const std::string& b);

}  // namespace tandrel::test
