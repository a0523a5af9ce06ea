#pragma once
// An instance of the program itself (Tandrel, or tdclient) in a child
// process: its standard error in a log file, its end when the object goes,
// and also when this process ends without going through its exits.

#include <sys/types.h>

#include <chrono>
#include <string>

#include <QProcess>
#include <QStringList>

namespace tandrel::bench {

class ProgramInstance {
  public:
    ProgramInstance() = default;
    ~ProgramInstance() { stop(); }
    ProgramInstance(const ProgramInstance&) = delete;
    ProgramInstance& operator=(const ProgramInstance&) = delete;

    // Starts `program` with `arguments` and the variables `environment`
    // ("NAME=value") added to this process's own; false with `error`. A log
    // of the same path is started afresh.
    bool start(const std::string& program, const QStringList& arguments,
               const QStringList& environment, const std::string& logPath, std::string& error);
    // A termination request, and after 5 s a kill.
    void stop();
    // Sends `signal` and waits up to `seconds` for the end, then stops the
    // instance outright; true when it ended within the wait.
    bool end(int signal, double seconds);
    // Waits up to `seconds` for the instance to end by itself.
    bool waitForEnd(double seconds) const;

    // Kept once the process has ended.
    pid_t pid() const { return m_pid; }
    bool running() const;

    // The log so far.
    std::string log() const;
    // Waits up to `seconds` for `text` in the log from `from` on, reading it
    // every `step`; false when it did not come, the instance ended or a stop
    // was requested.
    bool waitForLog(const std::string& text, double seconds, size_t from = 0,
                    std::chrono::milliseconds step = std::chrono::milliseconds(25)) const;

  private:
    QProcess m_process;
    std::string m_logPath;
    pid_t m_pid = 0;
};

// Waits up to `seconds` until the instance uses less than `share` of a
// processor over half a second: its start-up or its replies are over. False
// when that did not come, the instance ended or a stop was requested.
bool waitUntilCalm(const ProgramInstance& instance, double share, double seconds);

// The program's arguments for an instance of `programFolder` on `cable`:
// serving without windows or with its windows, searching for its peer or not.
QStringList instanceArguments(const std::string& programFolder, const std::string& cable,
                              bool serve, bool search = true);

// Starts `program` serving `programFolder` on `cable` without the search and
// waits up to `seconds` until it says it serves; false with `error` and the
// log when it does not.
bool startServing(ProgramInstance& instance, const std::string& program,
                  const std::string& programFolder, const std::string& cable,
                  const std::string& logPath, std::string& error, double seconds = 10);

}  // namespace tandrel::bench
