/*
 * Asks the kernel whether a process is alive and, on top of that, polls until it is gone or the
 * time is up.
 */
#include "process_wait.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace tandrel {

// A pid of 1 or less is answered with false at once: kill() gives 0 and negative numbers the
// meaning of process groups.
bool processRuns(pid_t pid) {
    if (pid <= 1) return false;
    // Only ESRCH means there is no such process; EPERM means it exists but belongs to someone
    // else.
    if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
    // The state letter follows the command name in parentheses.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    // The name may itself hold a ")", so the last one is sought: in "7 (a) b) Z 1" the state is Z,
    // two places after it.
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return true;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

bool waitForProcessEnd(pid_t pid, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (processRuns(pid)) {
        // The process is asked before the clock, so a limit of 0 still makes one check.
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace tandrel
