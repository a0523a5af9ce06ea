#include "memory_figures.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace tandrel::bench {
namespace {

long statusField(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == name && in >> value) return value;
        in.ignore(1 << 20, '\n');
    }
    return -1;
}

}  // namespace

long residentKilobytes() {
    return statusField("VmRSS:");
}

long peakKilobytes() {
    return statusField("VmHWM:");
}

bool resetPeak() {
    // "5" sets the peak resident size back to the present one.
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return bool(out);
}

double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Small allocations from the arenas and large ones mapped of their own.
    return double(info.uordblks) + double(info.hblkhd);
}

double bytesPerUnit(const std::vector<MemorySample>& samples) {
    if (samples.size() < 2) return 0;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const MemorySample& s : samples) {
        n += 1;
        sx += s.done;
        sy += s.heapBytes;
        sxx += s.done * s.done;
        sxy += s.done * s.heapBytes;
    }
    const double spread = n * sxx - sx * sx;
    return spread > 0 ? (n * sxy - sx * sy) / spread : 0;
}

}  // namespace tandrel::bench
