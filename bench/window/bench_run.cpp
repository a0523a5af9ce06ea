/*
 * Steady-clock timing, interruptible waiting and the paired folder set-up on which the
 * measurements rest.
 */
#include "bench_run.h"

#include <thread>

#include "stop_signals.h"

namespace tandrel::bench {

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sleeps in 20 ms steps, so a stop request cuts a long wait short; a request that comes during the
// last step still gives false.
bool pause(double seconds) {
    const Clock::time_point start = Clock::now();
    while (since(start) < seconds) {
        if (stopRequested()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !stopRequested();
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

// `server` and `window` are overwritten even when making the files then fails.
bool makeCopyFolders(const Run& run, const std::string& serverName, const std::string& windowName,
                     CopyFolder& server, CopyFolder& window) {
    server = run.folders.copyFolder(serverName);
    window = run.folders.copyFolder(windowName, ManyFolder, ManyFolder);
    return makeManyFiles(server.driveC + "/Many", run.options.files) &&
           makeManyFiles(window.driveC + "/Many", run.options.files);
}

}  // namespace tandrel::bench
