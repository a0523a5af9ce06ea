/*
 * Runs a copy of the program as a child process and watches it from outside, through its log file
 * and /proc. start() sets the log path and the pid that the other methods rely on. The waits then
 * poll until the awaited text or end, the time limit or a stop request comes. stop() lets QProcess
 * reap the child, and end() finishes with it. startServing() joins start() and waitForLog() for a
 * serving instance.
 */
#include "program_instance.h"

#include <signal.h>
#include <sys/prctl.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <QProcessEnvironment>

#include "bench_clock.h"
#include "process_figures.h"
#include "stop_signals.h"

namespace tandrel::bench {
namespace {

// A child that has ended but is not reaped yet is a zombie: ended all the
// same. Nothing here runs the event loop that would tell QProcess.
bool zombie(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // A stat file that cannot be read is taken to mean that the process is gone.
    if (!std::getline(in, line)) return true;
    // The state letter stands two characters after the last ')': in "42 (a) b) Z 1" that is Z,
    // whatever the name holds.
    const size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z';
}

}  // namespace

bool ProgramInstance::start(const std::string& program, const QStringList& arguments,
                            const QStringList& environment, const std::string& logPath,
                            std::string& error) {
    m_logPath = logPath;
    // The port goes into the cable the options name, and no faults are made.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // Both are removed before the caller's entries go in, so a caller can still set either one.
    variables.remove("TDLINK_PORTS");
    variables.remove("TDLINK_FAULTS");
    for (const QString& entry : environment)
        variables.insert(entry.section('=', 0, 0), entry.section('=', 1));
    m_process.setProcessEnvironment(variables);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QString::fromStdString(logPath));
    // A benchmark killed outright takes its instances with it.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(QString::fromStdString(program), arguments);
    if (m_process.waitForStarted()) {
        m_pid = pid_t(m_process.processId());
        return true;
    }
    error = "cannot start " + program;
    return false;
}

void ProgramInstance::stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool ProgramInstance::end(int signal, double seconds) {
    if (running()) ::kill(m_pid, signal);
    const bool ended = waitForEnd(seconds);
    // Reaps an instance that has ended and stops one that has not; a forced end still returns
    // false, as the result is already taken.
    stop();
    return ended;
}

bool ProgramInstance::waitForEnd(double seconds) const {
    const Clock::time_point start = Clock::now();
    while (running()) {
        if (stopRequested() || since(start) > seconds) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool ProgramInstance::running() const {
    // m_pid is 0 before the first start, and end() relies on this check: kill() with 0 would
    // signal this process's whole group.
    return m_pid > 0 && m_process.state() == QProcess::Running && !zombie(m_pid);
}

std::string ProgramInstance::log() const {
    std::ifstream in(m_logPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ProgramInstance::waitForLog(const std::string& text, double seconds, size_t from,
                                 std::chrono::milliseconds step) const {
    const Clock::time_point start = Clock::now();
    while (!stopRequested()) {
        const std::string now = log();
        // The log is searched before running() is asked, so text left by an instance that has
        // already ended is still found.
        if (now.size() > from && now.find(text, from) != std::string::npos) return true;
        if (!running() || since(start) > seconds) return false;
        std::this_thread::sleep_for(step);
    }
    return false;
}

bool waitUntilCalm(const ProgramInstance& instance, double share, double seconds) {
    const Clock::time_point start = Clock::now();
    while (instance.running() && since(start) < seconds) {
        const double before = processorSeconds(instance.pid());
        if (!pause(0.5)) return false;
        const double after = processorSeconds(instance.pid());
        // With a share of 0.1 the instance must use less than 0.05 s in the half second. A reading
        // of -1 is no figure: as the second one it would otherwise pass as calm.
        if (instance.running() && before >= 0 && after >= 0 && after - before < share * 0.5)
            return true;
    }
    return false;
}

QStringList instanceArguments(const std::string& programFolder, const std::string& cable,
                              bool serve, bool search) {
    QStringList arguments{"--folder", QString::fromStdString(programFolder), "--cable",
                          QString::fromStdString(cable)};
    if (!search) arguments.prepend("--no-search");
    if (serve) arguments.prepend("--serve");
    return arguments;
}

bool startServing(ProgramInstance& instance, const std::string& program,
                  const std::string& programFolder, const std::string& cable,
                  const std::string& logPath, std::string& error, double seconds) {
    if (!instance.start(program, instanceArguments(programFolder, cable, true, false), {}, logPath,
                        error))
        return false;
    // It announces itself once its port is plugged into the cable.
    if (instance.waitForLog("serving", seconds)) return true;
    // The instance is not stopped here; that is left to the caller or the destructor.
    error = "the serving copy did not start serving:\n" + instance.log();
    return false;
}

}  // namespace tandrel::bench
