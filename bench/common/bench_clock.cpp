#include "bench_clock.h"

#include <thread>

#include "stop_signals.h"

namespace tandrel::bench {

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool pause(double seconds) {
    // Short steps: the start gaps of the connect benchmark are timed by them.
    const Clock::time_point start = Clock::now();
    while (since(start) < seconds) {
        if (stopRequested()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stopRequested();
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace tandrel::bench
