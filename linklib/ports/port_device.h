#pragma once
// One printer port (real or virtual) behind the driver path. Single register
// accesses go through virtual calls; a whole block is one virtual call that
// runs the worker instantiated on the device's own port type.

#include <time.h>

#include <cstdint>
#include <string>

#include "tdlink32.h"

namespace tandrel {

enum PortRegister : int { DataRegister = 0, StatusRegister = 1, ControlRegister = 2 };

class PortDevice {
  public:
    virtual ~PortDevice() = default;
    virtual int32_t read(PortRegister reg) = 0;
    virtual void write(PortRegister reg, int32_t value) = 0;
    virtual void runSend(const TdLinkArgs& args) = 0;
    virtual void runReceive(const TdLinkArgs& args) = 0;
    // What the address is plugged into, for people.
    virtual std::string describe() const = 0;
};

// An address with no device: the status register reads all ones (nothing
// attached), writes are ignored, so blocks run into their time-outs.
class NullDevice : public PortDevice {
  public:
    int32_t read(PortRegister) override { return 0xFF; }
    void write(PortRegister, int32_t) override {}
    void runSend(const TdLinkArgs& args) override;
    void runReceive(const TdLinkArgs& args) override;
    std::string describe() const override { return "nothing attached"; }
};

// Nothing will ever change on it, so a block that waits on it (a search
// notice on a port without a cable) lets the processor go between reads
// instead of spinning to its time-out; the reads and the time-out stay
// as they are.
struct NullPort {
    uint8_t status() const {
        const timespec pause{0, ReadPauseNanos};
        nanosleep(&pause, nullptr);
        return 0xFF;
    }
    void data(uint8_t) {}
    static constexpr long ReadPauseNanos = 200'000;
};

}  // namespace tandrel
