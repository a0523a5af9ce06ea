/*
 * Reads printer port addresses from the kernel's parport folders and writes such a list into an
 * ini file's port table. The list is ordered by port number but the table is filled by position,
 * so a gap in the numbering closes up.
 */
#include "kernel_ports.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "platform/ini_file.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;

// N of a folder named parportN; nothing for "default" and the like.
std::optional<long> portNumber(const std::string& name) {
    constexpr std::string_view prefix = "parport";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
    long number = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    // The whole rest must be used up: parport2 gives 2, parport2x nothing.
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || end != last) return {};
    return number;
}

// The kernel writes "base\tbase_hi\n" in decimal.
std::optional<int64_t> baseAddress(const fs::path& file) {
    std::ifstream in(file);
    int64_t base = 0;
    if (!(in >> base) || base < 0) return {};
    return base;
}

}  // namespace

std::vector<int64_t> kernelPorts(const std::string& procRoot) {
    std::vector<std::pair<long, int64_t>> found;
    std::error_code ec;
    // With `ec` given, a missing folder yields an empty range instead of an exception.
    for (const auto& entry : fs::directory_iterator(fs::path(procRoot) / "sys/dev/parport", ec)) {
        const auto number = portNumber(entry.path().filename().string());
        if (!number) continue;
        if (const auto base = baseAddress(entry.path() / "base-addr"))
            found.emplace_back(*number, *base);
    }
    // Directory order is unspecified. Sorting by number puts parport2 before parport10, which
    // sorting by name would not.
    std::sort(found.begin(), found.end());
    std::vector<int64_t> ports;
    ports.reserve(found.size());
    for (const auto& [number, base] : found) ports.push_back(base);
    return ports;
}

bool writePortTable(const std::string& file, const std::vector<int64_t>& ports) {
    bool written = true;
    for (size_t i = 0; i < 3; ++i) {
        const int64_t port = i < ports.size() ? ports[i] : 0;
        const std::string key = "LPT" + std::to_string(i + 1);
        // The write stands left of && so that a failed key does not keep the later ones from being
        // tried.
        written = writeProfileString(file, "Installed Ports", key, std::to_string(port)) && written;
    }
    return written;
}

}  // namespace tandrel
