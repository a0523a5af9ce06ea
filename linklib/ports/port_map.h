#pragma once
// The port map of TDLINK_PORTS: comma-separated ADDRESS=DEVICE entries,
// ADDRESS hexadecimal (378, 0x278), DEVICE one of
//   cable:NAME        end "any" of the virtual cable NAME
//   cable:NAME#A / #B that end of it
//   parport:/dev/parportN  a real port through ppdev
// A bare cable name lives in the default cable folder; one with a slash is a path.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/cable_layout.h"

namespace tandrel {

struct DeviceSpec {
    enum class Kind { Cable, Parport };
    Kind kind = Kind::Cable;
    std::string path;  // the cable file, or the ppdev device
    cable::End end = cable::End::Any;
};

struct PortMapEntry {
    int32_t address = 0;
    DeviceSpec device;
};

struct PortMap {
    std::vector<PortMapEntry> entries;
    std::vector<std::string> problems;  // entries that could not be read

    // The first entry for `address`.
    const PortMapEntry* find(int32_t address) const;
};

PortMap parsePortMap(std::string_view text);

// The map of the environment now.
PortMap environmentPortMap();

// Parses one DEVICE text; nothing when it is not one.
std::optional<DeviceSpec> parseDeviceSpec(std::string_view text);

}  // namespace tandrel
