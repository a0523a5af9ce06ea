#include "memory_figures.h"

#include <malloc.h>

namespace tandrel::bench {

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
