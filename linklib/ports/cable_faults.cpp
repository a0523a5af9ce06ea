/*
 * Turns a settings text into fault probabilities and applies them to the values written to a data
 * register. Each write passes through the stall, the single flip and the paired flip in that
 * order, all drawing from one random generator. The same seed, salt, settings and written values
 * therefore give the same faults again.
 */
#include "ports/cable_faults.h"

#include <time.h>
#include <unistd.h>

#include <charconv>

#include "platform/windows_errors.h"

namespace tandrel {
namespace {

bool parseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "0.5x".
    return error == std::errc() && end == text.data() + text.size();
}

template <class T>
bool parseInteger(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseItem(std::string_view key, std::string_view value, FaultSettings& s) {
    // The range test also refuses "nan", which parses as a number but fails every comparison.
    if (key == "flip") return parseNumber(value, s.flip) && s.flip >= 0 && s.flip <= 1;
    if (key == "pair") return parseNumber(value, s.pair) && s.pair >= 0 && s.pair <= 1;
    if (key == "stall") return parseNumber(value, s.stall) && s.stall >= 0 && s.stall <= 1;
    if (key == "hold") return parseInteger(value, s.holdMs) && s.holdMs >= 0;
    if (key == "seed") return s.seeded = parseInteger(value, s.seed);
    return false;
}

}  // namespace

int parseFaultSettings(std::string_view text, FaultSettings& settings, std::string& message) {
    // Filled as a local copy, so the caller's settings stay unchanged when an item is refused.
    FaultSettings s;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Doubled or trailing commas are harmless.
        if (item.empty()) continue;
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos ||
            !parseItem(item.substr(0, equals), item.substr(equals + 1), s)) {
            message = "TDLINK_FAULTS: cannot use \"" + std::string(item) +
                      "\" (expected flip=P, pair=P, stall=P, hold=MS or seed=N)";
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
    // Doubling leaves the lowest bit to the salt: seed 7 gives 14 with salt 0 and 15 with salt 1.
    m_random.seed(seed * 2 + salt);
}

uint8_t CableFaults::onWrite(uint8_t value) {
    if (m_settings.stall > 0 && m_chance(m_random) < m_settings.stall) {
        ++m_stalls;
        // tv_nsec must stay below one billion, so 1300 ms is split into 1 s and 300,000,000 ns.
        const timespec hold{m_settings.holdMs / 1000, (m_settings.holdMs % 1000) * 1000000L};
        nanosleep(&hold, nullptr);
    }
    if (m_settings.flip > 0 && m_chance(m_random) < m_settings.flip) {
        ++m_flips;
        // Only bits 0-3 can be hit; the handshake level in bit 4 gets through intact.
        value ^= static_cast<uint8_t>(1u << (m_random() % 4));
    }
    return pairFlip(value);
}

// A byte's two nibbles go out one after the other, so a later nibble of the
// same half is an even number of writes away. The pair ends the search after
// 64 writes: a second flip that lands beyond the block's text damages its
// sum, which the receiver sees.
uint8_t CableFaults::pairFlip(uint8_t value) {
    if (m_pending.bit >= 0) {
        ++m_pending.sinceFirst;
        const int bit = m_pending.bit;
        // The 64th write can still complete the pair, because the match is tested before
        // writesLeft is counted down. Until the pair completes or lapses, no new one starts.
        if (m_pending.sinceFirst % 2 == 0 && ((value >> bit) & 1) == m_pending.wanted) {
            value ^= static_cast<uint8_t>(1u << bit);
            m_pending.bit = -1;
            ++m_pairs;
        } else if (--m_pending.writesLeft == 0) {
            m_pending.bit = -1;
        }
        return value;
    }
    if (m_settings.pair > 0 && m_chance(m_random) < m_settings.pair) {
        const int bit = static_cast<int>(m_random() % 4);
        // Example for bit 0: 0x05 goes out as 0x04 and wanted becomes 0. Two writes later 0x02 has
        // that bit clear and goes out as 0x03, so the sum loses 1 and gains 1.
        m_pending = {bit, (value >> bit) & 1 ? 0 : 1, 64, 0};
        value ^= static_cast<uint8_t>(1u << bit);
    }
    return value;
}

}  // namespace tandrel
