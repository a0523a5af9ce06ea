#pragma once
// A copy of the program itself (Tandrel) in a child process: its standard
// error in a log file, its end when the object goes, and also when this
// process ends without going through its exits.

#include <sys/types.h>

#include <string>

#include <QProcess>
#include <QStringList>

namespace tandrel::bench {

class ProgramCopy {
  public:
    ProgramCopy() = default;
    ~ProgramCopy() { stop(); }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    // Starts Tandrel (`program`) with `arguments` and the variables
    // `environment` ("NAME=value") added to this process's own; false with
    // `error`. A log of the same path is started afresh.
    bool start(const std::string& program, const QStringList& arguments,
               const QStringList& environment, const std::string& logPath, std::string& error);
    void stop();

    pid_t pid() const { return pid_t(m_process.processId()); }
    bool running() const { return m_process.state() == QProcess::Running; }

    // The log so far.
    std::string log() const;
    // Waits up to `seconds` for `text` in the log from `from` on; false when
    // it did not come, the copy ended or a stop was requested.
    bool waitForLog(const std::string& text, double seconds, size_t from = 0) const;

  private:
    QProcess m_process;
    std::string m_logPath;
};

// The longest event loop gap, in milliseconds, that a window copy reported
// in `log` from `from` on (TANDREL_LOOP_GAPS), and the number of its reports
// there.
struct LoopGaps {
    long longestMs = -1;
    int reports = 0;
};
LoopGaps loopGaps(const std::string& log, size_t from);

// The orders a serving copy logged in `log` from `from` on.
int loggedOrders(const std::string& log, size_t from);

}  // namespace tandrel::bench
