#pragma once
// The parallel ports the kernel knows, with their I/O base addresses, read
// from <procRoot>/sys/dev/parport/parportN/base-addr.

#include <cstdint>
#include <string>
#include <vector>

namespace tandrel {

struct ParportInfo {
    int32_t base = 0;
    std::string device;  // /dev/parportN
};

std::vector<ParportInfo> findParports(const std::string& procRoot = "/proc");

// The ppdev device whose base address is `base`, or an empty text.
std::string parportForBase(int32_t base, const std::string& procRoot = "/proc");

}  // namespace tandrel
