#include "ports/parport_lookup.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>

namespace tandrel {

std::vector<ParportInfo> findParports(const std::string& procRoot) {
    std::vector<ParportInfo> ports;
    const std::string folder = procRoot + "/sys/dev/parport";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return ports;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Besides one folder per port there is "default", which has no address.
        if (name.rfind("parport", 0) != 0) continue;
        std::ifstream file(folder + "/" + name + "/base-addr");
        long base = -1;
        // The file holds the base and the extended base, in decimal.
        if (!(file >> base) || base < 0 || base > 0xFFFF) continue;
        ports.push_back({static_cast<int32_t>(base), "/dev/" + name});
    }
    closedir(dir);
    std::sort(ports.begin(), ports.end(),
              [](const ParportInfo& a, const ParportInfo& b) { return a.device < b.device; });
    return ports;
}

std::string parportForBase(int32_t base, const std::string& procRoot) {
    for (const ParportInfo& port : findParports(procRoot)) {
        if (port.base == base) return port.device;
    }
    return {};
}

}  // namespace tandrel
