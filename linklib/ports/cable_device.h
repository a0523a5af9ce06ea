#pragma once
// A port address plugged into one end of a virtual cable.

#include <memory>

#include "ports/cable_end.h"
#include "ports/cable_faults.h"
#include "ports/port_device.h"

namespace tandrel {

class CableDevice : public PortDevice {
  public:
    // `faults` may be null: a perfect cable.
    CableDevice(std::unique_ptr<CableEnd> end, std::unique_ptr<CableFaults> faults);

    // Attaches with the fault settings of TDLINK_FAULTS; 0 or a Windows
    // error number with `message`.
    static int open(const std::string& path, cable::End end, std::unique_ptr<PortDevice>& result,
                    std::string& message);

    int32_t read(PortRegister reg) override;
    void write(PortRegister reg, int32_t value) override;
    void runSend(const TdLinkArgs& args) override;
    void runReceive(const TdLinkArgs& args) override;
    std::string describe() const override;

    const CableEnd& end() const { return *m_end; }

  private:
    std::unique_ptr<CableEnd> m_end;
    std::unique_ptr<CableFaults> m_faults;
};

}  // namespace tandrel
