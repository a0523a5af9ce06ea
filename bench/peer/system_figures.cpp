/*
 * Reads a few counters from text files under /proc and gathers them, with the current processor,
 * into one SystemFigures. One helper finds a line by its key, the other counts through the fields
 * of a process's stat line. Nothing is kept between calls, so growth shows only by comparing two
 * results.
 */
#include "system_figures.h"

#include <unistd.h>

#include <sched.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace tandrel::bench {
namespace {

// The number after `key` on the first line that starts with it, or -1.
long long fieldOf(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // stoll skips the blanks and stops at the unit: "Dirty:   120 kB" gives 120.
        if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size()));
    }
    return -1;
}

// Keeps the -1 of a failed read from wrapping to a huge unsigned count.
uint64_t counter(long long value) {
    return value < 0 ? 0 : static_cast<uint64_t>(value);
}

// Field 39 of /proc/PID/stat; the fields after the command's ")" start at 3.
int processorOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command's name may itself hold spaces or ")", so the last one is sought.
    const size_t end = text.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 1));
    std::string field;
    for (int i = 3; i <= 39 && fields >> field; ++i) {
        if (i == 39) return std::stoi(field);
    }
    return -1;
}

}  // namespace

SystemFigures systemFigures(pid_t server) {
    SystemFigures f;
    f.serverStorageReads =
        counter(fieldOf("/proc/" + std::to_string(server) + "/io", "read_bytes:"));
    f.ownStorageWrites = counter(fieldOf("/proc/self/io", "write_bytes:"));
    f.dirtyKilobytes = static_cast<long>(fieldOf("/proc/meminfo", "Dirty:"));
    f.writebackKilobytes = static_cast<long>(fieldOf("/proc/meminfo", "Writeback:"));
    f.serverProcessor = processorOf(server);
    f.ownProcessor = sched_getcpu();
    return f;
}

}  // namespace tandrel::bench
