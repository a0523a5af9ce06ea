#pragma once
// What the system says about a transfer's processes and the page cache, from
// /proc: enough to tell a slow disk or a filling page cache from a slow
// link, and a move of a process to another processor from a change that
// the machine's host made unseen.

#include <sys/types.h>

#include <cstdint>

namespace tandrel::bench {

struct SystemFigures {
    // Bytes the serving instance made the storage read, and this process made it
    // write (not what went through the page cache).
    uint64_t serverStorageReads = 0;
    uint64_t ownStorageWrites = 0;
    // The machine's dirty pages and pages being written back.
    long dirtyKilobytes = 0;
    long writebackKilobytes = 0;
    // The (virtual) processors the two instances last ran on, -1 when unknown.
    int serverProcessor = -1;
    int ownProcessor = -1;
};

SystemFigures systemFigures(pid_t server);

}  // namespace tandrel::bench
