/*
 * Parses the fault settings and applies them to bytes on their way to the data register. The text
 * is a comma-separated list of key=value items, accepted or refused as a whole. A CableFaults then
 * draws from its own random sequence at each write, first to decide on a pause and then on a
 * flipped bit, so a given seed repeats the same faults for the same settings and number of writes.
 */
#include "ports/cable_faults.h"

#include <time.h>
#include <unistd.h>

#include <charconv>

#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// The number must use up the whole text: "0.5x" stops at the x and is refused, as is an empty
// value.
bool parseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

template <class T>
bool parseInteger(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseItem(std::string_view key, std::string_view value, FaultSettings& s) {
    // Both comparisons are false for a NaN, so "nan" is refused although from_chars can read it.
    if (key == "flip") return parseNumber(value, s.flip) && s.flip >= 0 && s.flip <= 1;
    if (key == "stall") return parseNumber(value, s.stall) && s.stall >= 0 && s.stall <= 1;
    if (key == "hold") return parseInteger(value, s.holdMs) && s.holdMs >= 0;
    // The single = is meant: it records that a seed was given, so that seed=0 differs from no
    // seed.
    if (key == "seed") return s.seeded = parseInteger(value, s.seed);
    return false;
}

}  // namespace

int parseFaultSettings(std::string_view text, FaultSettings& settings, std::string& message) {
    // Items collect in a local copy, so a bad one leaves the caller's settings untouched. Empty
    // items are skipped, and a repeated key takes its last value.
    FaultSettings s;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty()) continue;
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos ||
            !parseItem(item.substr(0, equals), item.substr(equals + 1), s)) {
            message = "TDLINK_FAULTS: cannot use \"" + std::string(item) +
                      "\" (expected flip=P, stall=P, hold=MS or seed=N)";
            return WinError::InvalidParameter;
        }
    }
    settings = s;
    return 0;
}

CableFaults::CableFaults(const FaultSettings& settings, uint64_t salt) : m_settings(settings) {
    uint64_t seed = settings.seed;
    if (!settings.seeded) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        seed = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(getpid()) << 32);
    }
    // Doubling leaves room for the salt: with salts 0 and 1, seed 7 gives 14 and 15, and seed 8
    // gives 16 and 17, so no two share a sequence.
    m_random.seed(seed * 2 + salt);
}

uint8_t CableFaults::onWrite(uint8_t value) {
    if (m_settings.stall > 0 && m_chance(m_random) < m_settings.stall) {
        ++m_stalls;
        // Split because tv_nsec must stay below one second: 1300 ms becomes 1 s and 300,000,000
        // ns.
        const timespec hold{m_settings.holdMs / 1000, (m_settings.holdMs % 1000) * 1000000L};
        nanosleep(&hold, nullptr);
    }
    if (m_settings.flip > 0 && m_chance(m_random) < m_settings.flip) {
        ++m_flips;
        // The remainder picks bit 0 to 3, so the handshake level in bit 4 survives: 0x1A with bit
        // 2 flipped goes out as 0x1E.
        value ^= static_cast<uint8_t>(1u << (m_random() % 4));
    }
    return value;
}

}  // namespace tandrel
