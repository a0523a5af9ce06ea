/*
 * Slows down reads of a line that stays unchanged: they yield the processor for the first 20 ms,
 * then sleep 50 microseconds each.
 */
#include "ports/cable_port.h"

#include <sched.h>
#include <time.h>

namespace tandrel {
namespace {

int64_t monotonicNanos() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

void CablePort::waitPolitely() {
    const int64_t now = monotonicNanos();
    // Equality holds on the first call of a quiet stretch, which starts its clock.
    if (m_unchanged == YieldAfter) m_yieldingSince = now;
    if (now - m_yieldingSince < SleepAfterNanos) {
        sched_yield();
        return;
    }
    const timespec pause{0, SleepNanos};
    nanosleep(&pause, nullptr);
}

}  // namespace tandrel
