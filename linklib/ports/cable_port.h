#pragma once
// The registers of an attached cable end as the block workers see them.
// The status read yields the processor while the line stays unchanged, so
// that two spinning peers on few cores do not starve each other; what it
// returns is never affected, and the time limits run on the real clock.

#include <cstdint>

#include "ports/cable_faults.h"
#include "ports/cable_layout.h"

namespace tandrel {

class CablePort {
  public:
    CablePort(uint8_t* ownData, const uint8_t* peerData, CableFaults* faults)
        : m_ownData(ownData), m_peerData(peerData), m_faults(faults) {}

    uint8_t status() {
        const uint8_t data = __atomic_load_n(m_peerData, __ATOMIC_ACQUIRE);
        if (data != m_seen) {
            m_seen = data;
            m_unchanged = 0;
        } else if (++m_unchanged >= YieldAfter) {
            waitPolitely();
        }
        return cable::statusFromPeerData(data);
    }

    void data(uint8_t value) {
        if (m_faults) value = m_faults->onWrite(value);
        __atomic_store_n(m_ownData, value, __ATOMIC_RELEASE);
    }

    // Unchanged reads before the reads start to yield. A peer that is only
    // waiting for a processor answers within a scheduler period; one silent
    // for longer than SleepAfterNanos is idle or gone, and short sleeps free
    // the processor for everyone else.
    static constexpr uint32_t YieldAfter = 256;
    static constexpr int64_t SleepAfterNanos = 20'000'000;
    static constexpr long SleepNanos = 50'000;

  private:
    void waitPolitely();

    uint8_t* m_ownData;
    const uint8_t* m_peerData;
    CableFaults* m_faults;
    uint8_t m_seen = 0;
    uint32_t m_unchanged = 0;
    int64_t m_yieldingSince = 0;
};

}  // namespace tandrel
