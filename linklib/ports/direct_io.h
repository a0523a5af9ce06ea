#pragma once
// Flag 0: the processor's port instructions. The process needs the I/O
// permission (ioperm, CAP_SYS_RAWIO); without it a read gives 0 and a write
// does nothing. The instructions are a template parameter so that tests
// never touch real ports.

#include <cstdint>

#include "block_exchange.h"
#include "platform/windows_errors.h"
#include "port_paths.h"

namespace tandrel {

// The real instructions. permit() asks the kernel for the calling thread's
// permission (I/O permissions belong to a thread) and says whether it holds.
struct SystemIo {
    bool permit(int32_t address, int32_t count);
    uint8_t inb(uint16_t address);
    void outb(uint16_t address, uint8_t value);
};

template <class Io>
class DirectPort {
  public:
    DirectPort(Io& io, int32_t base) : m_io(io), m_base(static_cast<uint16_t>(base)) {
        m_permitted = io.permit(base, 2);
    }
    uint8_t status() { return m_permitted ? m_io.inb(static_cast<uint16_t>(m_base + 1)) : 0; }
    void data(uint8_t value) {
        if (m_permitted) m_io.outb(m_base, value);
    }

  private:
    Io& m_io;
    uint16_t m_base;
    bool m_permitted;
};

template <class Io, class Clock>
class DirectPath : public PortPath {
  public:
    DirectPath() = default;
    DirectPath(Io io, Clock clock) : m_io(io), m_clock(clock) {}

    int32_t read(int32_t address) override {
        return m_io.permit(address, 1) ? m_io.inb(static_cast<uint16_t>(address)) : 0;
    }
    void write(int32_t address, int32_t value) override {
        if (m_io.permit(address, 1)) {
            m_io.outb(static_cast<uint16_t>(address), static_cast<uint8_t>(value & 0xFF));
        }
    }
    void runSend(const TdLinkArgs& args) override {
        DirectPort<Io> port(m_io, args.port);
        runSendList(port, m_clock, args);
    }
    void runReceive(const TdLinkArgs& args) override {
        DirectPort<Io> port(m_io, args.port);
        runReceiveList(port, m_clock, args);
    }

    int open(int32_t base, std::string& message) override {
        if (m_io.permit(base, 3)) return 0;
        message = "no permission for the processor's port instructions at this address";
        return WinError::AccessDenied;
    }

    Io& io() { return m_io; }

  private:
    Io m_io;
    Clock m_clock;
};

}  // namespace tandrel
