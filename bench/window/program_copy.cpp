/*
 * Starts, watches and ends a child process, and reads figures out of its log. The child's standard
 * error goes straight to a file, and that file is the only channel back: waitForLog polls it, and
 * loopGaps and loggedOrders parse text taken from it. Callers note the log's length at some moment
 * and pass it as `from`, to count only what was written later.
 */
#include "program_copy.h"

#include <signal.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <QProcessEnvironment>

#include "stop_signals.h"

namespace tandrel::bench {
namespace {

const char* const GapLine = "Tandrel: longest event loop gap ";

}  // namespace

bool ProgramCopy::start(const std::string& program, const QStringList& arguments,
                        const QStringList& environment, const std::string& logPath,
                        std::string& error) {
    m_logPath = logPath;
    // The copy's port goes into the cable its options name, and no faults are made.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove("TDLINK_PORTS");
    variables.remove("TDLINK_FAULTS");
    // Splits at the first '=' only, so a value may hold more of them: "A=b=c" sets A to "b=c".
    for (const QString& entry : environment)
        variables.insert(entry.section('=', 0, 0), entry.section('=', 1));
    m_process.setProcessEnvironment(variables);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QString::fromStdString(logPath));
    // A benchmark killed outright takes its copies with it.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(QString::fromStdString(program), arguments);
    // True says only that the process runs; waitForLog tells when it is ready.
    if (m_process.waitForStarted()) return true;
    error = "cannot start " + program;
    return false;
}

void ProgramCopy::stop() {
    // Makes a second call harmless, such as the destructor's after an explicit stop.
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    // The copy gets 5 s to end by itself before it is killed.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

std::string ProgramCopy::log() const {
    std::ifstream in(m_logPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ProgramCopy::waitForLog(const std::string& text, double seconds, size_t from) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopRequested()) {
        const std::string now = log();
        // Looked for before the check that the copy runs, so text from a copy that has already
        // ended still counts.
        if (now.size() > from && now.find(text, from) != std::string::npos) return true;
        if (!running() || std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

LoopGaps loopGaps(const std::string& log, size_t from) {
    LoopGaps gaps;
    for (size_t at = log.find(GapLine, from); at != std::string::npos;
         at = log.find(GapLine, at + 1)) {
        // A line still being written counts once it is whole.
        const size_t end = log.find('\n', at);
        if (end == std::string::npos) break;
        // The number ends at the first character that is not a digit. Reports of 12 and 37 give a
        // longest gap of 37 and a count of 2.
        gaps.longestMs = std::max(gaps.longestMs, std::atol(log.c_str() + at + strlen(GapLine)));
        ++gaps.reports;
    }
    return gaps;
}

int loggedOrders(const std::string& log, size_t from) {
    int orders = 0;
    for (size_t at = log.find(" order ", from); at != std::string::npos;
         at = log.find(" order ", at + 1))
        ++orders;
    return orders;
}

}  // namespace tandrel::bench
