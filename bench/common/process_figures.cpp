#include "process_figures.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tandrel::bench {
namespace {

std::string procPath(pid_t pid, const char* name) {
    return "/proc/" + std::to_string(pid) + "/" + name;
}

long statusKilobytes(pid_t pid, const std::string& name) {
    std::ifstream in(procPath(pid, "status"));
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == name && in >> value) return value;
        in.ignore(1 << 20, '\n');
    }
    return -1;
}

}  // namespace

double processorSeconds(pid_t pid) {
    std::ifstream in(procPath(pid, "stat"));
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The name in parentheses may hold spaces; the fields after it do not.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // From the state (field 3) on: utime and stime are fields 14 and 15.
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    long long user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

long peakKilobytes(pid_t pid) {
    return statusKilobytes(pid, "VmHWM:");
}

long residentKilobytes(pid_t pid) {
    return statusKilobytes(pid, "VmRSS:");
}

bool resetPeak(pid_t pid) {
    // "5" sets the peak resident size back to the present one.
    std::ofstream out(procPath(pid, "clear_refs"));
    out << "5";
    out.flush();
    return bool(out);
}

}  // namespace tandrel::bench
