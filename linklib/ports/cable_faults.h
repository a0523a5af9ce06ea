#pragma once
// Fault injection on a cable end's data register, for tests of the layers
// above. Set TDLINK_FAULTS before the end is attached, for example
//   TDLINK_FAULTS=flip=0.001,stall=0.0002,hold=1300,seed=7
// flip   probability per data write of flipping one of the nibble bits 0-3
// pair   probability per data write of a flip that the block's sum cannot
//        see: one bit flipped here and the same bit flipped the other way in
//        a later nibble of the same half of a byte (2, 4, ... writes on)
// stall  probability per data write of holding the line still for `hold`
//        milliseconds first (default 1300, past the longest usual wait)
// seed   seed of the random sequence (default: from the clock and pid)
// Unset or empty, the cable behaves perfectly.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace tandrel {

struct FaultSettings {
    double flip = 0;
    double pair = 0;
    double stall = 0;
    int holdMs = 1300;
    uint64_t seed = 0;
    bool seeded = false;

    bool active() const { return flip > 0 || pair > 0 || stall > 0; }
};

// 0, or 87 (invalid parameter) with `message` naming the bad item.
int parseFaultSettings(std::string_view text, FaultSettings& settings, std::string& message);

class CableFaults {
  public:
    // `salt` tells the two ends of one process apart when a seed is given.
    CableFaults(const FaultSettings& settings, uint64_t salt);

    // The value that goes on the line instead of `value`; may sleep first.
    uint8_t onWrite(uint8_t value);

    uint64_t flips() const { return m_flips; }
    uint64_t pairs() const { return m_pairs; }
    uint64_t stalls() const { return m_stalls; }

  private:
    uint8_t pairFlip(uint8_t value);

    // The second flip of a pair, still to be made.
    struct PendingPair {
        int bit = -1;        // -1: none pending
        int wanted = 0;      // the bit's value it must find, to flip it back the other way
        int writesLeft = 0;  // gives up after this many writes
        int sinceFirst = 0;
    };

    FaultSettings m_settings;
    PendingPair m_pending;
    uint64_t m_pairs = 0;
    std::mt19937_64 m_random;
    std::uniform_real_distribution<double> m_chance{0.0, 1.0};
    uint64_t m_flips = 0;
    uint64_t m_stalls = 0;
};

}  // namespace tandrel
