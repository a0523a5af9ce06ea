/*
 * Turns port addresses into open devices and passes register accesses and whole blocks on to them.
 * Single accesses go through locate and blocks through deviceForBlock; both reach find by way of
 * findAndReport, which opens a device on first use and stores it in m_devices. m_mutex covers only
 * this lookup: the access or block runs after it is released, so a long block on one port does not
 * hold up another. That relies on entries never being removed from m_devices, which keeps the
 * returned pointers valid.
 */
#include "ports/device_table.h"

#include <cstdio>

#include "platform/windows_errors.h"
#include "ports/cable_device.h"
#include "ports/parport_lookup.h"
#include "ports/port_map.h"
#include "ports/ppdev_device.h"

namespace tandrel {
namespace {

int openDevice(const DeviceSpec& wanted, std::unique_ptr<PortDevice>& device,
               std::string& message) {
    if (wanted.kind == DeviceSpec::Kind::Parport)
        return PpdevDevice::open(wanted.path, device, message);
    return CableDevice::open(wanted.path, wanted.end, device, message);
}

}  // namespace

DeviceTable::DeviceTable(std::string procRoot) : m_procRoot(std::move(procRoot)) {}

DeviceTable::Lookup DeviceTable::find(int32_t base, PortDevice*& device, int& error,
                                      std::string& message) {
    if (const auto it = m_devices.find(base); it != m_devices.end()) {
        device = it->second.get();
        return Lookup::Found;
    }
    // The environment is read again on each miss, so a changed map reaches addresses that are not
    // open yet, while open ones keep their device.
    const PortMap map = environmentPortMap();
    for (const std::string& problem : map.problems) {
        if (m_reported.insert(problem).second)
            std::fprintf(stderr, "TDLink32: %s\n", problem.c_str());
    }
    std::optional<DeviceSpec> wanted;
    if (const PortMapEntry* entry = map.find(base)) {
        wanted = entry->device;
    } else if (std::string parport = parportForBase(base, m_procRoot); !parport.empty()) {
        wanted = DeviceSpec{DeviceSpec::Kind::Parport, parport, cable::End::Any};
    } else {
        return Lookup::Unmapped;
    }
    std::unique_ptr<PortDevice> opened;
    error = openDevice(*wanted, opened, message);
    if (error != 0) return Lookup::Failed;
    // The pointer is taken before the move, which empties `opened`; the device itself stays where
    // it is.
    device = opened.get();
    m_devices.emplace(base, std::move(opened));
    return Lookup::Found;
}

// A device that cannot be opened now may be free later (a peer that held
// the cable end quits), so failures are not kept; each is told once.
DeviceTable::Lookup DeviceTable::findAndReport(int32_t base, PortDevice*& device) {
    int error = 0;
    std::string message;
    const Lookup lookup = find(base, device, error, message);
    if (lookup == Lookup::Failed && m_reported.insert(message).second) {
        std::fprintf(stderr, "TDLink32: %s\n", message.c_str());
    }
    return lookup;
}

// Tries the address as base + 0, + 1 and + 2 and takes the first base that is mapped. If only 378
// is, 379 is no base itself, but 379 - 1 = 378 is, so it is the status register.
DeviceTable::Register DeviceTable::locate(int32_t address) {
    std::lock_guard lock(m_mutex);
    for (const PortRegister reg : {DataRegister, StatusRegister, ControlRegister}) {
        PortDevice* device = nullptr;
        switch (findAndReport(address - reg, device)) {
            case Lookup::Found:
                return {device, reg};
            // A mapped base that cannot be opened ends the search, so the address acts as
            // unattached and is not tried against a lower base.
            case Lookup::Failed:
                return {&m_none, reg};
            case Lookup::Unmapped:
                break;
        }
    }
    return {&m_none, DataRegister};
}

// A block needs the exact base address; no register offsets are tried here.
PortDevice& DeviceTable::deviceForBlock(int32_t base) {
    std::lock_guard lock(m_mutex);
    PortDevice* device = nullptr;
    return findAndReport(base, device) == Lookup::Found ? *device : m_none;
}

int32_t DeviceTable::read(int32_t address) {
    const Register r = locate(address);
    return r.device->read(r.reg);
}

void DeviceTable::write(int32_t address, int32_t value) {
    const Register r = locate(address);
    r.device->write(r.reg, value);
}

void DeviceTable::runSend(const TdLinkArgs& args) {
    deviceForBlock(args.port).runSend(args);
}

void DeviceTable::runReceive(const TdLinkArgs& args) {
    deviceForBlock(args.port).runReceive(args);
}

// An opening failure goes back to the caller as text and is not printed here.
int DeviceTable::open(int32_t base, std::string& message) {
    std::lock_guard lock(m_mutex);
    PortDevice* device = nullptr;
    int error = 0;
    switch (find(base, device, error, message)) {
        case Lookup::Found:
            return 0;
        case Lookup::Failed:
            return error;
        case Lookup::Unmapped:
            break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "no device is mapped at port address %X",
                  static_cast<unsigned>(base));
    message = text;
    return WinError::FileNotFound;
}

// Opens nothing: an address not used yet reads as nothing attached, even when the map names a
// device for it.
std::string DeviceTable::describe(int32_t base) {
    std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(base);
    return it == m_devices.end() ? m_none.describe() : it->second->describe();
}

DeviceTable& driverTable() {
    // Never destroyed: other threads may still be inside a block at exit,
    // and the process's end frees the cable ends anyway.
    static DeviceTable* table = new DeviceTable;
    return *table;
}

}  // namespace tandrel
