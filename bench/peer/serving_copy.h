#pragma once
// The serving copy: the program itself (Tandrel --serve) in a child process,
// its standard error in a log file, stopped when the object goes.

#include <string>

#include <QProcess>

namespace tandrel::bench {

class ServingCopy {
  public:
    ServingCopy() = default;
    ~ServingCopy() { stop(); }
    ServingCopy(const ServingCopy&) = delete;
    ServingCopy& operator=(const ServingCopy&) = delete;

    // Starts `program` serving `programFolder` on `cable` and waits until it
    // says so; false with `error` (and the log's end) when it does not.
    bool start(const std::string& program, const std::string& programFolder,
               const std::string& cable, const std::string& logPath, std::string& error);
    void stop();
    long long pid() const { return m_process.processId(); }

  private:
    QProcess m_process;
    std::string m_logPath;
};

}  // namespace tandrel::bench
