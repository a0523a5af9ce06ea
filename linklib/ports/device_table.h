#pragma once
// The driver path: each port address is backed by a device from the port
// map (TDLINK_PORTS), else by the ppdev port whose base address it is, else
// by nothing. A device is opened on the first use of its address and kept
// for the life of the process, so a cable end stays ours between blocks.
// Registers are found by base + 0, 1, 2.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "port_paths.h"
#include "ports/port_device.h"

namespace tandrel {

class DeviceTable : public PortPath {
  public:
    // `procRoot` is where the ppdev base addresses are looked up.
    explicit DeviceTable(std::string procRoot = "/proc");

    int32_t read(int32_t address) override;
    void write(int32_t address, int32_t value) override;
    void runSend(const TdLinkArgs& args) override;
    void runReceive(const TdLinkArgs& args) override;

    // Opens the device of `base` now: 0, or a Windows error number with
    // `message` (2 when nothing is mapped at that address).
    int open(int32_t base, std::string& message) override;
    // What `base` is plugged into now.
    std::string describe(int32_t base);

  private:
    enum class Lookup { Found, Failed, Unmapped };
    struct Register {
        PortDevice* device;
        PortRegister reg;
    };

    Register locate(int32_t address);
    PortDevice& deviceForBlock(int32_t base);
    // Under m_mutex.
    Lookup find(int32_t base, PortDevice*& device, int& error, std::string& message);
    Lookup findAndReport(int32_t base, PortDevice*& device);

    std::string m_procRoot;
    std::mutex m_mutex;
    std::map<int32_t, std::unique_ptr<PortDevice>> m_devices;
    std::set<std::string> m_reported;
    NullDevice m_none;
};

// The process's table, created on first use.
DeviceTable& driverTable();

}  // namespace tandrel
