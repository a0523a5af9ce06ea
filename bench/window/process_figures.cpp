#include "process_figures.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tandrel::bench {

double processorSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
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
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmHWM:" && in >> value) return value;
        in.ignore(1 << 20, '\n');
    }
    return -1;
}

}  // namespace tandrel::bench
