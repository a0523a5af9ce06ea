/*
 * Runs the program as a child process and learns that it is ready by searching its log for a word.
 * The log is the only channel back: it decides when start() succeeds and supplies the text of a
 * late failure.
 */
#include "serving_copy.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <QProcessEnvironment>

namespace tandrel::bench {
namespace {

// A file that cannot be opened reads as empty text, so a log not yet there just means another
// look.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool ServingCopy::start(const std::string& program, const std::string& programFolder,
                        const std::string& cable, const std::string& logPath, std::string& error) {
    m_logPath = logPath;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed from a copy of the environment: the child does not inherit these settings, while
    // this process keeps its own.
    environment.remove("TDLINK_PORTS");
    environment.remove("TDLINK_FAULTS");
    m_process.setProcessEnvironment(environment);
    m_process.setStandardErrorFile(QString::fromStdString(logPath));
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_process.start(QString::fromStdString(program),
                    {"--serve", "--no-search", "--folder", QString::fromStdString(programFolder),
                     "--cable", QString::fromStdString(cable)});
    if (!m_process.waitForStarted()) {
        error = "cannot start " + program;
        return false;
    }
    // It announces itself once its port is plugged into the cable.
    for (int i = 0; i < 200; ++i) {
        // The whole log is read afresh each time, so a word written in two pieces is still found.
        // 200 looks 25 ms apart allow about five seconds.
        if (fileText(logPath).find("serving") != std::string::npos) return true;
        if (m_process.state() != QProcess::Running) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    error = "the serving copy did not start serving:\n" + fileText(logPath);
    return false;
}

void ServingCopy::stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    // A child that ignores the polite request for five seconds is killed, then waited for, so that
    // it has ended before the QProcess goes.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

}  // namespace tandrel::bench
