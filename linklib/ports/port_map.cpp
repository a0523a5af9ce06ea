/*
 * Reads the port map text into device entries. environmentPortMap fetches the variable,
 * parsePortMap splits it at commas and each item at its first equals sign, and parseAddress and
 * parseDeviceSpec read the two halves. An item with an unreadable half becomes a problem text, and
 * the other items still count.
 */
#include "ports/port_map.h"

#include <charconv>
#include <cstdlib>

#include "ports/cable_end.h"

namespace tandrel {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Reads hexadecimal with or without 0x: "378" and "0x378" both give 888. The digits must fill the
// whole text, so "378h" is refused, and so is a value above 7FFFFFFF, which an int32_t cannot
// hold.
std::optional<int32_t> parseAddress(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<DeviceSpec> parseDeviceSpec(std::string_view text) {
    DeviceSpec device;
    if (startsWith(text, "parport:")) {
        device.kind = DeviceSpec::Kind::Parport;
        device.path = std::string(text.substr(8));
        return device.path.empty() ? std::nullopt : std::optional(device);
    }
    if (!startsWith(text, "cable:")) return std::nullopt;
    std::string_view name = text.substr(6);
    // The last # starts the end name, so the cable name may contain others: "a#b#A" is end A of
    // "a#b". Without a # the end stays Any.
    const size_t hash = name.rfind('#');
    if (hash != std::string_view::npos) {
        const std::string_view end = name.substr(hash + 1);
        if (end == "A") {
            device.end = cable::End::A;
        } else if (end == "B") {
            device.end = cable::End::B;
        } else {
            return std::nullopt;
        }
        name = name.substr(0, hash);
    }
    if (name.empty()) return std::nullopt;
    device.kind = DeviceSpec::Kind::Cable;
    device.path = cablePath(std::string(name));
    return device;
}

PortMap parsePortMap(std::string_view text) {
    PortMap map;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        // The last item has no comma and must empty the text: npos + 1 wraps to 0, which would
        // read the same item forever.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // A trailing or doubled comma is not reported as a problem.
        if (item.empty()) continue;
        const size_t equals = item.find('=');
        std::optional<int32_t> address;
        std::optional<DeviceSpec> device;
        if (equals != std::string_view::npos) {
            address = parseAddress(trimmed(item.substr(0, equals)));
            device = parseDeviceSpec(trimmed(item.substr(equals + 1)));
        }
        if (address && device) {
            map.entries.push_back({*address, *device});
        } else {
            map.problems.push_back("TDLINK_PORTS: cannot use \"" + std::string(item) +
                                   "\" (expected ADDRESS=cable:NAME[#A|#B] or "
                                   "ADDRESS=parport:/dev/parportN)");
        }
    }
    return map;
}

// The result points into `entries`, so it is valid only while this map exists and is not changed.
const PortMapEntry* PortMap::find(int32_t address) const {
    for (const PortMapEntry& entry : entries) {
        if (entry.address == address) return &entry;
    }
    return nullptr;
}

PortMap environmentPortMap() {
    const char* text = std::getenv("TDLINK_PORTS");
    return parsePortMap(text ? text : "");
}

}  // namespace tandrel
