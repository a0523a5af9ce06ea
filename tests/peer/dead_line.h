#pragma once
// The cable to a peer that died: every block fails as it does on a dead
// line (the peer's register keeps its latch, nobody answers), but at once,
// with the link's clock moved on by the wait the block would have spent.
// What such tests check is the counting of tries and seconds, not the
// cable, so they run in no real time.

#include <chrono>
#include <cstdint>

#include "app/link/port_link.h"
#include "support/virtual_clock.h"

namespace tandrel::test {

class DeadLine : public PortLink {
  public:
    explicit DeadLine(PortLink& cable) : m_cable(cable) {}
    // From now on the peer is dead; until then the cable serves.
    void die() { m_dead = true; }
    void revive() { m_dead = false; }
    VirtualClock& clock() { return m_clock; }

    int32_t inp32(int32_t port, int32_t flag) override { return m_cable.inp32(port, flag); }
    void out32(int32_t port, int32_t value, int32_t flag) override {
        m_cable.out32(port, value, flag);
    }
    int16_t sendBlock32(int32_t code, int32_t length, const char* text, int32_t flag,
                        int32_t timeout, int32_t port) override {
        if (!m_dead) return m_cable.sendBlock32(code, length, text, flag, timeout, port);
        spend(timeout);
        return 1;
    }
    void receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t flag, int32_t timeout,
                        int32_t port, int32_t& status) override {
        if (!m_dead) return m_cable.receiveBlock32(code, length, text, flag, timeout, port, status);
        spend(timeout);
        status = 1;
    }

  private:
    void spend(int32_t wait) { m_clock.advance(std::chrono::milliseconds(64 * (wait + 1))); }

    PortLink& m_cable;
    VirtualClock m_clock;
    bool m_dead = false;
};

}  // namespace tandrel::test
