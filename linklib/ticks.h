#pragma once
// The link's clock: CLOCK_MONOTONIC in milliseconds shifted right by 6, of
// which the workers compare the low 8 bits.

#include <time.h>

#include <cstdint>

namespace tandrel {

struct SteadyTicks {
    uint8_t tick() const {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u +
                            static_cast<uint64_t>(now.tv_nsec) / 1000000u;
        return static_cast<uint8_t>(ms >> 6);
    }
};

}  // namespace tandrel
