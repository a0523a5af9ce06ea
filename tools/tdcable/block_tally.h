#pragma once
// What tdcable counts and prints: statuses, bytes and the throughput.

#include <chrono>
#include <cstdint>
#include <string>

namespace tandrel::tdcable {

class BlockTally {
  public:
    using Clock = std::chrono::steady_clock;

    explicit BlockTally(std::string verb);

    // One block that ended with `status`; `mismatched` when a received
    // block's bytes are not the pattern of its code.
    void add(int32_t status, int32_t code, int32_t length, bool mismatched, bool verbose);
    // Prints a progress line when a second has passed since the last one.
    void progress();
    void summary() const;

    long blocks() const { return m_blocks; }
    bool allWentThrough() const { return m_blocks == m_statuses[0] && m_mismatched == 0; }
    double secondsSinceStart() const;
    double secondsSinceLastBlock() const;

  private:
    double bytesPerSecond() const;

    std::string m_verb;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastBlock = m_start;
    Clock::time_point m_lastProgress = m_start;
    Clock::time_point m_firstGood{};
    Clock::time_point m_lastGood{};
    long m_blocks = 0;
    long m_statuses[4] = {};
    long m_other = 0;
    long m_mismatched = 0;
    long long m_bytes = 0;
    long long m_bytesAfterFirst = 0;
};

}  // namespace tandrel::tdcable
