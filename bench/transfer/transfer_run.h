#pragma once
// What every part of transfer_bench shares: its options, the folders of the
// two instances, the serving instance and this process's window instance.

#include <string>

#include "cable_folder.h"
#include "instance_folders.h"
#include "program_instance.h"
#include "transfer_instance.h"

namespace tandrel::bench {

struct Options {
    int megabytes = 64;      // the large file, each way
    int stretchBlocks = 12;  // data blocks of a stretch of the large file
    int files = 10000;       // of 1 KB in the quiet session
    int windowFiles = 2000;  // of 1 KB in the session through the windows
    int stretchFiles = 200;  // files of a stretch, and of a measurement of the bound
    std::string pictures;    // where the Transfer window's pictures go; empty: nowhere
};

struct Run {
    Options options;
    RunFolders folders;
    CableFolder cables{"transfer-bench"};
    InstanceFolder server, window;
    // The window instance goes before the serving instance, the folders last.
    ProgramInstance serving;
    TransferInstance instance;
};

// Makes both program folders, starts the serving instance and this process's
// window instance on one cable; false with the reason printed.
bool startInstances(Run& run);

// The serving instance's log, for a failure's report.
void printServerLog(const Run& run);

}  // namespace tandrel::bench
