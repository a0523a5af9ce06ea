#include "round_trips.h"

#include <chrono>

#include "handshake.h"
#include "stop_signals.h"
#include "ticks.h"

namespace tandrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The handshake gives up after this many 64 ms ticks of silence.
constexpr int SilenceTicks = 16;

bool leadHandshake(CablePort& port, long count) {
    SteadyTicks clock;
    Handshake<CablePort, SteadyTicks> handshake(port, clock, SilenceTicks);
    for (long i = 0; i < count; ++i) {
        if (!handshake.sendNibble(static_cast<uint8_t>(i & 0x0F))) return false;
    }
    return true;
}

bool answerHandshake(CablePort& port, long count) {
    SteadyTicks clock;
    Handshake<CablePort, SteadyTicks> handshake(port, clock, SilenceTicks);
    uint8_t nibble;
    for (long i = 0; i < count; ++i) {
        if (!handshake.receiveNibble(nibble)) return false;
    }
    return true;
}

// Polls between looks at the clock in the plain loop: a few microseconds
// while the peer answers, tens of milliseconds once the reads sleep.
constexpr unsigned PollsPerCheck = 1024;
constexpr auto SilenceLimit = std::chrono::seconds(1);

// Waits until the peer's data bit 4 (status bit 7, inverted) shows `level`.
bool waitForLevel(CablePort& port, uint8_t level) {
    const uint8_t wanted = level ? 0x00 : 0x80;
    Clock::time_point since{};
    for (unsigned polls = 1; (port.status() & 0x80) != wanted; ++polls) {
        if (polls % PollsPerCheck != 0) continue;
        const Clock::time_point now = Clock::now();
        if (polls == PollsPerCheck) since = now;
        if (now - since > SilenceLimit) return false;
    }
    return true;
}

uint8_t levelOf(long trip) {
    return trip % 2 == 0 ? 0x10 : 0x00;
}

bool leadPlain(CablePort& port, long count) {
    for (long i = 0; i < count; ++i) {
        port.data(levelOf(i));
        if (!waitForLevel(port, levelOf(i))) return false;
    }
    return true;
}

bool answerPlain(CablePort& port, long count) {
    for (long i = 0; i < count; ++i) {
        if (!waitForLevel(port, levelOf(i))) return false;
        port.data(levelOf(i));
    }
    return true;
}

}  // namespace

double timeRoundTrips(CablePort& port, long count, TripLoop loop) {
    if (stopRequested()) return -1;
    const Clock::time_point start = Clock::now();
    const bool ok =
        loop == TripLoop::Handshake ? leadHandshake(port, count) : leadPlain(port, count);
    if (!ok) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(count);
}

bool answerRoundTrips(CablePort& port, long count, TripLoop loop) {
    if (stopRequested()) return false;
    return loop == TripLoop::Handshake ? answerHandshake(port, count) : answerPlain(port, count);
}

}  // namespace tandrel::bench
