#pragma once
// What every part of window_bench shares: its options, its folders and
// cable files.

#include <string>

#include "cable_folder.h"
#include "instance_folders.h"

namespace tandrel::bench {

// The program itself, and the folder of many files on every drive C.
inline const char* const Program = TANDREL_BIN_DIR "/Tandrel";
inline const char* const ManyFolder = "C:\\Many";

struct Options {
    int files = 10000;    // in each folder of many files
    int fills = 10;       // of each list
    double seconds = 10;  // each measurement of the program's instances
    int attempts = 5;     // at joining two instances so that both lists fill
};

struct Run {
    Options options;
    RunFolders folders;
    CableFolder cables{"window-bench"};
    // A serving instance's folders and a window instance's, each drive C with
    // the folder of many files, which the window instance opens on both sides.
    InstanceFolder server, window;
};

// Makes the program folders `serverName` and `windowName` for `run`'s
// options, each with its folder of many files; false when that failed.
bool makeInstanceFolders(const Run& run, const std::string& serverName,
                         const std::string& windowName, InstanceFolder& server,
                         InstanceFolder& window);

}  // namespace tandrel::bench
