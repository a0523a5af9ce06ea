/*
 * Counts the outcome of each block and turns the counts into progress lines and a closing line.
 * add() does the counting, and progress() and summary() read what it left, so a block must pass
 * through add() before it shows in either. The throughput rests on two times and a byte count that
 * add() moves on good blocks alone, which keeps failed blocks from adding bytes.
 */
#include "block_tally.h"

#include <cstdio>

namespace tandrel::tdcable {
namespace {

const char* meaning(int32_t status) {
    switch (status) {
        case 0:
            return "went through";
        case 1:
            return "the peer did not answer in time";
        case 2:
            return "damaged";
        case 3:
            return "the block's time budget ran out";
        default:
            return "unknown";
    }
}

double seconds(BlockTally::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

BlockTally::BlockTally(std::string verb) : m_verb(std::move(verb)) {}

void BlockTally::add(int32_t status, int32_t code, int32_t length, bool mismatched, bool verbose) {
    const Clock::time_point now = Clock::now();
    ++m_blocks;
    m_lastBlock = now;
    // The range test keeps the index inside the four counters. Another value, such as the -1 a
    // sender starts from, goes to m_other and still counts as a block.
    if (status >= 0 && status <= 3) {
        ++m_statuses[status];
    } else {
        ++m_other;
    }
    if (mismatched) ++m_mismatched;
    if (status == 0) {
        // The first good block includes the wait for the peer to start, so
        // the rate is measured from its end.
        if (m_bytes == 0) {
            m_firstGood = now;
        } else {
            // Three good blocks of 1000 bytes ending at 5 s, 6 s and 7 s leave 2000 here and 3000
            // in m_bytes, so the rate is 2000 / 2 s = 1000 bytes/s.
            m_bytesAfterFirst += length;
        }
        m_bytes += length;
        m_lastGood = now;
    }
    if (verbose || status != 0 || mismatched) {
        std::printf("block %ld: status %d (%s), code %d, %d bytes%s\n", m_blocks, status,
                    meaning(status), code, length, mismatched ? ", bytes differ" : "");
    }
}

void BlockTally::progress() {
    const Clock::time_point now = Clock::now();
    if (now - m_lastProgress < std::chrono::seconds(1)) return;
    m_lastProgress = now;
    std::printf("%6.1f s: %ld blocks, %lld bytes, %.0f bytes/s\n", secondsSinceStart(), m_blocks,
                m_bytes, bytesPerSecond());
    std::fflush(stdout);
}

double BlockTally::bytesPerSecond() const {
    const double span = seconds(m_lastGood - m_firstGood);
    // With no good block, or just one, both times are equal and the rate is 0 instead of a
    // division by zero.
    return span > 0 ? static_cast<double>(m_bytesAfterFirst) / span : 0;
}

void BlockTally::summary() const {
    std::printf("%s %ld blocks (status 0: %ld, 1: %ld, 2: %ld, 3: %ld", m_verb.c_str(), m_blocks,
                m_statuses[0], m_statuses[1], m_statuses[2], m_statuses[3]);
    if (m_other) std::printf(", other: %ld", m_other);
    std::printf("), %lld bytes in %.2f s, %.0f bytes/s", m_bytes, secondsSinceStart(),
                bytesPerSecond());
    if (m_verb == "received") std::printf(", %ld with wrong bytes", m_mismatched);
    std::printf("\n");
}

double BlockTally::secondsSinceStart() const {
    return seconds(Clock::now() - m_start);
}

double BlockTally::secondsSinceLastBlock() const {
    return seconds(Clock::now() - m_lastBlock);
}

}  // namespace tandrel::tdcable
