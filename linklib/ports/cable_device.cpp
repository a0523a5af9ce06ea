/*
 * Serves port register accesses and whole blocks from the shared memory of a virtual cable. What
 * this end writes goes into its own data register, and its status is worked out from the peer's
 * data register, so the two ends see each other without any system call. Data writes are made
 * through a CablePort that carries the optional fault injector, for single writes as well as for
 * blocks.
 */
#include "ports/cable_device.h"

#include <cstdlib>

#include "block_exchange.h"
#include "ports/cable_port.h"
#include "ticks.h"

namespace tandrel {

CableDevice::CableDevice(std::unique_ptr<CableEnd> end, std::unique_ptr<CableFaults> faults)
    : m_end(std::move(end)), m_faults(std::move(faults)) {}

int CableDevice::open(const std::string& path, cable::End end, std::unique_ptr<PortDevice>& result,
                      std::string& message) {
    // The fault settings are parsed before the attach, so a bad item fails the call without
    // creating a cable file or taking an end.
    FaultSettings settings;
    const char* faults = std::getenv("TDLINK_FAULTS");
    if (faults) {
        if (const int error = parseFaultSettings(faults, settings, message)) return error;
    }
    std::unique_ptr<CableEnd> cableEnd;
    if (const int error = CableEnd::attach(path, end, cableEnd, message)) return error;
    std::unique_ptr<CableFaults> injector;
    if (settings.active()) {
        // The salt comes from the end really taken, not from the `end` argument, which may be Any.
        injector = std::make_unique<CableFaults>(settings, static_cast<uint64_t>(cableEnd->end()));
    }
    result = std::make_unique<CableDevice>(std::move(cableEnd), std::move(injector));
    return 0;
}

int32_t CableDevice::read(PortRegister reg) {
    switch (reg) {
        case DataRegister:
            return __atomic_load_n(m_end->dataRegister(), __ATOMIC_ACQUIRE);
        case StatusRegister:
            // The acquire load pairs with the release store in the peer's process. The status
            // register has no byte of its own here.
            return cable::statusFromPeerData(
                __atomic_load_n(m_end->peerDataRegister(), __ATOMIC_ACQUIRE));
        case ControlRegister:
            return __atomic_load_n(m_end->controlRegister(), __ATOMIC_ACQUIRE);
    }
    // A value outside the three registers reads as all ones.
    return 0xFF;
}

void CableDevice::write(PortRegister reg, int32_t value) {
    if (reg == DataRegister) {
        CablePort(m_end->dataRegister(), m_end->peerDataRegister(), m_faults.get())
            .data(static_cast<uint8_t>(value));
    } else if (reg == ControlRegister) {
        // Control writes bypass the fault injector; writes to the status register are dropped.
        __atomic_store_n(m_end->controlRegister(), static_cast<uint8_t>(value), __ATOMIC_RELEASE);
    }
}

// args.port is not looked at: the device already stands for one address. Port and clock are made
// anew for each block.
void CableDevice::runSend(const TdLinkArgs& args) {
    CablePort port(m_end->dataRegister(), m_end->peerDataRegister(), m_faults.get());
    SteadyTicks clock;
    runSendList(port, clock, args);
}

void CableDevice::runReceive(const TdLinkArgs& args) {
    CablePort port(m_end->dataRegister(), m_end->peerDataRegister(), m_faults.get());
    SteadyTicks clock;
    runReceiveList(port, clock, args);
}

std::string CableDevice::describe() const {
    return std::string("end ") + m_end->endLetter() + " of virtual cable " + m_end->path() +
           (m_faults ? " (with faults)" : "");
}

}  // namespace tandrel
