#pragma once
// One line for every order the serving instance carries out, on standard error
// unless told otherwise. A run of data blocks of one kind (WriteBlock or
// ReadBlock) shows its first block, then one line for the rest once the run
// ends (another order, a pause, the end of the log), so that a large file is
// a few lines instead of one per block.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include <QTime>
#include <QTimer>

namespace tandrel {

struct AppState;

class OrderLog {
  public:
    explicit OrderLog(const AppState& state, std::FILE* out = stderr,
                      std::chrono::milliseconds pause = std::chrono::seconds(1));
    // The summary of a run still open is not lost.
    ~OrderLog() { endRun(); }
    OrderLog(const OrderLog&) = delete;
    OrderLog& operator=(const OrderLog&) = delete;

    void order(int code, const std::string& payload);
    // Writes the summary of the run of blocks in progress, if there is one.
    void endRun();

  private:
    struct Run {
        int code = 0;        // 0: no run
        long more = 0;       // blocks after the first
        uint64_t bytes = 0;  // their data
        QTime last;          // when the last of them came
    };

    uint64_t blockBytes(int code, const std::string& payload) const;

    const AppState& m_state;
    std::FILE* m_out;
    Run m_run;
    QTimer m_pause;  // ends a run that no block followed for a while
};

}  // namespace tandrel
