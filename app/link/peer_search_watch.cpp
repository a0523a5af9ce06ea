#include "app/link/peer_search_watch.h"

#include <bitset>

#include "app/core/app_state.h"
#include "app/link/framing.h"

namespace tandrel {
namespace {

// Status bit 7 reads 0 while the peer's data bit 4 is high.
constexpr int PeerBitFourLow = 0x80;
// The cable test's own values; the settling second adds 5 to 8.
constexpr int HighestTestValue = 4;
// Distinct test values that no single held value can fake.
constexpr size_t TestValuesSeen = 3;

}  // namespace

bool peerIsSearching(AppState& state, int32_t port) {
    LinkClock& clock = state.clock();
    const LinkClock::time_point end = clock.now() + std::chrono::milliseconds(PeerSearchWatchMs);
    std::bitset<HighestTestValue + 1> seen;
    // The whole watch, not the first few values: the settling second's
    // 1 to 4 come before its 5 to 8.
    while (clock.now() < end) {
        const int status = ReadPort(state, port + 1) & 0xFF;
        // Bit 4 up is a nibble waiting for an answer: a block of a peer in
        // normal work, or the Test a searching peer sends every second.
        // Neither tells, so it is passed over.
        if ((status & PeerBitFourLow) == 0) {
            clock.sleepFor(std::chrono::milliseconds(1));
            continue;
        }
        const int value = (status >> 3) & 0x0F;
        // A held nibble of a block, or the settling second: not a search.
        if (value > HighestTestValue) return false;
        if (value > 0) seen.set(static_cast<size_t>(value));
        // The test holds each value a few milliseconds.
        clock.sleepFor(std::chrono::milliseconds(1));
    }
    return seen.count() >= TestValuesSeen;
}

}  // namespace tandrel
