#pragma once
// What every part of window_bench shares: its options, its folders and
// cable files, and a few helpers for timing and waiting.

#include <chrono>
#include <string>

#include "bench_folders.h"
#include "cable_folder.h"

namespace tandrel::bench {

using Clock = std::chrono::steady_clock;

// The program itself, and the folder of many files on every drive C.
inline const char* const Program = TANDREL_BIN_DIR "/Tandrel";
inline const char* const ManyFolder = "C:\\Many";

struct Options {
    int files = 10000;    // in each folder of many files
    int fills = 10;       // of each list
    double seconds = 10;  // each measurement of the program's copies
    int attempts = 5;     // at joining two copies so that both lists fill
};

struct Run {
    Options options;
    BenchFolders folders;
    CableFolder cables{"window-bench"};
    // A serving copy's folders and a window copy's, each drive C with the
    // folder of many files, which the window copy opens on both sides.
    CopyFolder server, window;
};

// Makes the program folders `serverName` and `windowName` for `run`'s
// options, each with its folder of many files; false when that failed.
bool makeCopyFolders(const Run& run, const std::string& serverName, const std::string& windowName,
                     CopyFolder& server, CopyFolder& window);

double since(Clock::time_point start);
// Sleeps `seconds` unless a stop is requested meanwhile; false then.
bool pause(double seconds);
// "met" or "MISSED".
const char* verdict(bool met);

}  // namespace tandrel::bench
