#pragma once
// This process's resident memory from /proc/self/status: now (VmRSS) and at
// its peak (VmHWM), whose mark can be set back to now so that the peak of
// one part of the run is its own; and how fast it grows with the files a
// session has handled.

#include <vector>

namespace tandrel::bench {

// In kilobytes; -1 when unknown.
long residentKilobytes();
long peakKilobytes();
// From here on, the peak is measured afresh; false when the system refused.
bool resetPeak();

struct MemorySample {
    int files = 0;  // handled so far
    long kilobytes = 0;
};
// The least-squares slope of resident memory over the files handled, in
// bytes per file; 0 for fewer than two samples.
double bytesPerFile(const std::vector<MemorySample>& samples);

}  // namespace tandrel::bench
