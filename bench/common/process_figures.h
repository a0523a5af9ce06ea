#pragma once
// What /proc says about a process (an instance, or this process): the
// processor time it used and its resident memory, whose peak can be set back
// so that the peak of one part of a run is its own.

#include <sys/types.h>

namespace tandrel::bench {

// User and system time of the process so far, in seconds; -1 when unknown.
double processorSeconds(pid_t pid);

// The peak resident memory of a process (VmHWM) and its resident memory now
// (VmRSS), in kilobytes; -1 when unknown.
long peakKilobytes(pid_t pid);
long residentKilobytes(pid_t pid);
// From here on, the process's peak is measured afresh; false when the system
// refused.
bool resetPeak(pid_t pid);

}  // namespace tandrel::bench
