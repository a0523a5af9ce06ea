#pragma once
// Scripted peers for the block workers. Time is counted in status reads:
// a Timeline advances one poll per read and one tick every pollsPerTick
// polls, so waits and their limits run without real seconds.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ports/cable_layout.h"

namespace tandrel::test {

struct Timeline {
    uint64_t polls = 0;
    uint64_t pollsPerTick = 100;
    uint64_t ticks() const { return polls / pollsPerTick; }
};

struct TimelineClock {
    Timeline& time;
    uint8_t tick() const { return static_cast<uint8_t>(time.ticks()); }
};

// Nobody on the other end: the quiet line reads 0x87 for ever.
struct QuietLine {
    explicit QuietLine(Timeline& t) : time(t) {}

    Timeline& time;
    std::vector<uint8_t> writes;

    uint8_t status() {
        ++time.polls;
        return cable::statusFromPeerData(0);
    }
    void data(uint8_t value) { writes.push_back(value); }
};

// A receiver that acknowledges each write by mirroring its bit 4, after
// `delayPolls` status reads.
struct EchoReceiver {
    explicit EchoReceiver(Timeline& t, uint64_t delay = 0) : time(t), delayPolls(delay) {}

    Timeline& time;
    uint64_t delayPolls = 0;
    std::vector<uint8_t> writes;
    uint8_t ack = 0;
    uint8_t pendingAck = 0;
    uint64_t ackAt = 0;

    uint8_t status() {
        ++time.polls;
        if (time.polls >= ackAt) ack = pendingAck;
        return cable::statusFromPeerData(ack);
    }
    void data(uint8_t value) {
        writes.push_back(value);
        pendingAck = value & 0x10;
        ackAt = time.polls + delayPolls;
    }
};

// A sender that puts the scripted nibbles on the line one at a time, each
// `delayPolls` reads after the receiver acknowledged the one before, and
// holds the line still once the script runs out.
struct ScriptedSender {
    ScriptedSender(Timeline& t, std::vector<uint8_t> script, uint64_t delay = 0)
        : time(t), nibbles(std::move(script)), delayPolls(delay) {}

    Timeline& time;
    std::vector<uint8_t> nibbles;
    uint64_t delayPolls = 0;
    std::vector<uint8_t> acks;
    size_t next = 0;   // the nibble being offered
    uint8_t line = 0;  // the sender's data register now
    uint64_t readyAt = 0;

    static uint8_t strobe(size_t index) { return index % 2 == 0 ? 0x10 : 0x00; }

    uint8_t status() {
        ++time.polls;
        if (next < nibbles.size() && time.polls >= readyAt) {
            line = static_cast<uint8_t>(nibbles[next] | strobe(next));
        }
        return cable::statusFromPeerData(line);
    }
    void data(uint8_t value) {
        acks.push_back(value);
        if (next < nibbles.size() && (value & 0x10) == strobe(next)) {
            ++next;
            readyAt = time.polls + delayPolls;
        }
    }
};

inline void appendField(std::vector<uint8_t>& nibbles, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) nibbles.push_back((value >> (4 * i)) & 0x0F);
}

inline uint16_t byteSum(const std::string& text) {
    uint16_t sum = 0;
    for (const char c : text) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

// The nibbles of a block as a sender puts them on the line.
inline std::vector<uint8_t> blockNibbles(uint8_t code, uint16_t length, const std::string& text,
                                         uint16_t checksum) {
    std::vector<uint8_t> nibbles;
    appendField(nibbles, code, 2);
    appendField(nibbles, length, 4);
    for (const char c : text) appendField(nibbles, static_cast<uint8_t>(c), 2);
    appendField(nibbles, checksum, 4);
    return nibbles;
}

inline std::vector<uint8_t> blockNibbles(uint8_t code, const std::string& text) {
    return blockNibbles(code, static_cast<uint16_t>(text.size()), text, byteSum(text));
}

// A temporary folder, removed with its files.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern =
            std::filesystem::temp_directory_path().string() + "/tdlink-test-XXXXXX";
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

}  // namespace tandrel::test
