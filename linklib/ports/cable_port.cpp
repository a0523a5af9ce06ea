#include "ports/cable_port.h"

#include <sched.h>
#include <time.h>

namespace tandrel {

void CablePort::waitPolitely() {
    if (m_unchanged < SleepAfter) {
        sched_yield();
        return;
    }
    // A peer that has been silent this long is not in the middle of a block.
    const timespec pause{0, 20'000};
    nanosleep(&pause, nullptr);
}

}  // namespace tandrel
