#pragma once
// What every part of transfer_bench shares: its options, the folders of the
// two copies, the serving copy and this process's window copy, and helpers
// for timing and for the files the transfers move.

#include <chrono>
#include <cstdint>
#include <string>

#include <QTemporaryDir>

#include "cable_folder.h"
#include "program_copy.h"
#include "transfer_copy.h"

namespace tandrel::bench {

using Clock = std::chrono::steady_clock;

struct Options {
    int megabytes = 64;      // the large file, each way
    int stretchBlocks = 12;  // data blocks of a stretch of the large file
    int files = 10000;       // of 1 KB in the quiet session
    int windowFiles = 2000;  // of 1 KB in the session through the windows
    int stretchFiles = 200;  // files of a stretch, and of a measurement of the bound
    std::string pictures;    // where the Transfer window's pictures go; empty: nowhere
};

// A program folder with its Tandrel.Ini and the native folder of its drive C.
struct CopyFolder {
    std::string program;
    std::string driveC;
    // The native path of a path on drive C ("C:\Big\big.bin").
    std::string native(const std::string& windowsPath) const;
};

struct Run {
    Options options;
    QTemporaryDir dir;
    CableFolder cables{"transfer-bench"};
    CopyFolder server, window;
    // The window copy goes before the serving copy, the folders last.
    ProgramCopy serving;
    TransferCopy copy;
};

// Makes both program folders, starts the serving copy and this process's
// window copy on one cable; false with the reason printed.
bool startCopies(Run& run);

double since(Clock::time_point start);
// "met" or "MISSED".
const char* verdict(bool met);
// The serving copy's log, for a failure's report.
void printServerLog(const Run& run);

// `bytes` of random data; false when the file could not be written.
bool writeRandomFile(const std::string& path, uint64_t bytes);
// The size of a native file, -1 when there is none.
int64_t fileSize(const std::string& path);
void removeFile(const std::string& path);
bool makeFolder(const std::string& path);

}  // namespace tandrel::bench
