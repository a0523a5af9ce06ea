#pragma once
// What /proc says about a program copy: the processor time it used and its
// peak resident memory.

#include <sys/types.h>

namespace tandrel::bench {

// User and system time of the process so far, in seconds; -1 when unknown.
double processorSeconds(pid_t pid);

// The peak resident memory of a process (VmHWM), -1 when unknown.
long peakKilobytes(pid_t pid);

}  // namespace tandrel::bench
