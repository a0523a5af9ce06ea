#pragma once
// For programs that use the port library: plugging a port address into a
// device of the port map (TDLINK_PORTS, see README.md) before the library's
// first use. Header only, so that a program that loads the library at run
// time needs nothing else of it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tandrel {

// Puts ADDRESS=DEVICE ahead of the entries TDLINK_PORTS has already, so that
// it wins over them; `device` is e.g. "cable:demo#A" or "parport:/dev/parport0".
inline void prependPortMapEntry(int32_t port, const std::string& device) {
    char address[16];
    std::snprintf(address, sizeof address, "%X=", static_cast<unsigned>(port));
    std::string map = address + device;
    if (const char* old = std::getenv("TDLINK_PORTS"); old && *old) map += std::string(",") + old;
    setenv("TDLINK_PORTS", map.c_str(), 1);
}

}  // namespace tandrel
