#pragma once
// The blocks of one reply as this side received them, and the bound that a
// files listing gives: a reply of several blocks leaves the serving instance
// back to back once the order's work is done, so every full block after the
// first is the port library's bare block exchange between the two processes.

#include <cstddef>
#include <functional>
#include <string>

namespace tandrel::bench {

struct ReplyTiming {
    bool ok = false;       // the order succeeded and every block came through at once
    size_t textBytes = 0;  // the reply's text
    int blocks = 0;        // blocks received for it
    // Over the full blocks after the first: bytes per second on the line, or
    // 0 when there was no such block.
    double fullBlockRate = 0;
};

// The folder, on the serving side's drive C, whose listing measures the bound.
inline const char* const ProbeFolder = "C:\\Probe";

// Fills `nativeFolder` (the probe folder's native path) with files of long
// names until `listProbe`, the listing of the probe folder, fills the second
// of its blocks: a few hundred files, which the serving side lists in a few
// milliseconds. False when the listing failed.
bool makeProbeFolder(const std::string& nativeFolder,
                     const std::function<ReplyTiming()>& listProbe);

}  // namespace tandrel::bench
