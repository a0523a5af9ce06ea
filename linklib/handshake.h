#pragma once
// The toggle handshake of one block: each side keeps the level of its data
// bit 4 and the idle level of its status bit 7, and flips both after every
// nibble. The peer's bit 4 arrives inverted in status bit 7.

#include <cstdint>

#include "block_status.h"

namespace tandrel {

template <class Port, class Clock>
class Handshake {
  public:
    Handshake(Port& port, Clock& clock, int32_t timeout)
        : m_port(port),
          m_clock(clock),
          m_timeout(static_cast<uint8_t>(timeout)),
          m_lastTick(clock.tick()) {}

    bool sendNibble(uint8_t nibble) {
        m_port.data(static_cast<uint8_t>(nibble | m_level));
        if (!waitForPeer()) return false;
        flip();
        return true;
    }

    // The block's last nibble. Its acknowledge is the one level change that
    // nothing follows, and a peer that answers at once may replace it with
    // the first nibble of its own block before a busy (or preempted) sender
    // has seen it. Acknowledges carry no nibble, so nibble lines that are
    // no longer zero mean the peer took ours and has moved on.
    bool sendLastNibble(uint8_t nibble) {
        m_port.data(static_cast<uint8_t>(nibble | m_level));
        if (!waitForPeer(true)) return false;
        flip();
        return true;
    }

    bool receiveNibble(uint8_t& nibble) {
        if (!waitForPeer()) return false;
        // Read again: the nibble lines settle after the strobe has been seen.
        const uint8_t status = m_port.status();
        m_port.data(m_level);
        flip();
        nibble = static_cast<uint8_t>((status >> 3) & 0x0F);
        return true;
    }

    bool budgetExceeded() const { return m_blockTicks > BlockTickBudget; }

  private:
    // The clock is read once per batch of polls: a tick lasts 64 ms, far
    // longer than a batch, so the counts come out the same.
    static constexpr int PollsPerTickRead = 32;

    bool waitForPeer(bool orPeerSending = false) {
        int waitTicks = 0;
        for (;;) {
            for (int i = 0; i < PollsPerTickRead; ++i) {
                const uint8_t status = m_port.status();
                if ((status & 0x80) != m_idle) return true;
                if (orPeerSending && (status & 0x78) != 0) return true;
            }
            if (waitTicks > m_timeout || m_blockTicks > BlockTickBudget) return false;
            const uint8_t tick = m_clock.tick();
            if (tick != m_lastTick) {
                m_lastTick = tick;
                ++waitTicks;
                ++m_blockTicks;
            }
        }
    }

    void flip() {
        m_level ^= 0x10;
        m_idle ^= 0x80;
    }

    Port& m_port;
    Clock& m_clock;
    const uint8_t m_timeout;
    uint8_t m_lastTick;
    uint8_t m_level = 0x10;  // our data bit 4
    uint8_t m_idle = 0x80;   // status bit 7 while the peer has not moved
    int m_blockTicks = 0;
};

}  // namespace tandrel
