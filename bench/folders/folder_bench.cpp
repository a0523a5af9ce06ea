// folder_bench: the folder copy and the synchronization as a copy without
// windows runs them (the panes that list each side and run quiet
// sessions), this process acting and the program itself (Tandrel --serve)
// serving in a child process on a virtual cable:
//   - a tree of many folders of small files copied to the remote PC and
//     back, against the same exchanges made bare between its stretches;
//   - two folders of many files that are alike synchronized: the listings
//     against the decision that nothing is to be copied;
//   - the peak memory of both copies after each.
//
// Usage: folder_bench [--folders N] [--files N] [--bytes N]
//                     [--stretch-folders N] [--bare-folders N]
//                     [--sync-files N] [--syncs N]

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <QCoreApplication>
#include <QStringList>

#include "bench_arguments.h"
#include "bench_clock.h"
#include "bench_trees.h"
#include "cable_folder.h"
#include "copy_figures.h"
#include "folder_acting.h"
#include "instance_folders.h"
#include "order_tally.h"
#include "process_figures.h"
#include "program_instance.h"
#include "stop_signals.h"
#include "sync_figures.h"

using namespace tandrel::bench;
namespace {

struct Options {
    int folders = 1000;
    int files = 10;
    int bytes = 1024;
    int stretchFolders = 10;
    int bareFolders = 2;
    int syncFiles = 10000;
    int syncs = 5;
};

Options readOptions(const Arguments& args) {
    auto option = [&](const char* name, int fallback) {
        return std::max(1, args.integer(name, fallback));
    };
    Options o;
    o.folders = option("--folders", o.folders);
    o.files = option("--files", o.files);
    o.bytes = option("--bytes", o.bytes);
    o.stretchFolders = option("--stretch-folders", o.stretchFolders);
    o.bareFolders = option("--bare-folders", o.bareFolders);
    o.syncFiles = option("--sync-files", o.syncFiles);
    o.syncs = option("--syncs", o.syncs);
    return o;
}

struct Run {
    RunFolders folders;
    InstanceFolder server, local;
    ProgramInstance serving;
    FolderActing acting;
};

long fileCount(const std::string& folder) {
    std::error_code error;
    long count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) ++count;
    return error ? -1 : count;
}

void printMemory(Run& run, const char* when) {
    std::printf(
        "peak memory (VmHWM) %s: this copy %ld kB, the serving copy %ld kB   goal: none "
        "set\n\n",
        when, peakKilobytes(getpid()), peakKilobytes(run.serving.pid()));
    std::fflush(stdout);
}

// Both copies' peaks start again from what they hold now, so that each
// part's peak is its own.
void restartPeaks(Run& run) {
    for (const pid_t pid : {getpid(), run.serving.pid()}) resetPeak(pid);
}

bool makeFolders(Run& run, const Options& o) {
    run.server = run.folders.instanceFolder("server");
    run.local = run.folders.instanceFolder("local");
    if (!run.folders.made() || !run.server.made || !run.local.made) return false;
    std::error_code error;
    for (const char* folder : {"/Bare", "/Back", "/BareBack"}) {
        std::filesystem::create_directories(run.server.driveC + folder, error);
        std::filesystem::create_directories(run.local.driveC + folder, error);
    }
    return !error &&
           makeTree(run.local.driveC + "/Tree", o.folders, fileNames(o.files), size_t(o.bytes)) &&
           makeTimedFiles(run.local.driveC + "/Sync", o.syncFiles, size_t(o.bytes)) &&
           copyWithTimes(run.local.driveC + "/Sync", run.server.driveC + "/Sync");
}

bool copyBothWays(Run& run, OrderLogReader& log, const Options& o) {
    TreeCopyCase send;
    send.title = "folder copy to the remote PC";
    send.source = "C:\\Tree";
    send.destination = "C:\\";
    send.bareFolder = "C:\\Bare";
    send.names = fileNames(o.files);
    send.stretchFolders = o.stretchFolders;
    send.bareFolders = o.bareFolders;
    if (!measureTreeCopy(run.acting, log, send)) return false;
    const long expected = long(o.folders) * o.files;
    if (fileCount(run.server.driveC + "/Tree") != expected) {
        std::fprintf(stderr, "folder_bench: the remote tree does not hold %ld files\n", expected);
        return false;
    }
    TreeCopyCase fetch = send;
    fetch.title = "folder copy back from the remote PC";
    fetch.send = false;
    fetch.destination = "C:\\Back";
    fetch.bareFolder = "C:\\BareBack";
    if (!measureTreeCopy(run.acting, log, fetch)) return false;
    if (fileCount(run.local.driveC + "/Back/Tree") != expected) {
        std::fprintf(stderr, "folder_bench: the tree fetched back does not hold %ld files\n",
                     expected);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const Options o = readOptions(Arguments(QCoreApplication::arguments()));
    catchStopSignals();
    const Clock::time_point start = Clock::now();

    const CableFolder cables("folder-bench");
    Run run;
    if (!cables.made() || !makeFolders(run, o)) {
        std::fprintf(stderr, "folder_bench: cannot make the folders\n");
        return 1;
    }
    const std::string cable = cables.cable("link");
    const std::string logPath = run.folders.path("server.log");
    std::string error;
    if (!startServing(run.serving, TANDREL_BIN_DIR "/Tandrel", run.server.program, cable, logPath,
                      error, 5) ||
        !run.acting.start(run.local.program, cable, error)) {
        std::fprintf(stderr, "folder_bench: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "folder_bench: %d folders of %d files of %d bytes; stretches of %d folders, "
        "%d bare folders per measurement; synchronizing %d files %d times\n\n",
        o.folders, o.files, o.bytes, o.stretchFolders, o.bareFolders, o.syncFiles, o.syncs);
    printMemory(run, "at the start");
    OrderLogReader log(logPath);
    restartPeaks(run);
    bool ok = copyBothWays(run, log, o);
    if (ok) printMemory(run, "over the folder copies");
    restartPeaks(run);
    ok = ok && measureSync(run.acting, log, "C:\\Sync", o.syncFiles, o.syncs);
    if (ok) printMemory(run, "over the synchronizations");
    if (!ok && stopRequested()) std::fprintf(stderr, "folder_bench: stopped\n");
    std::printf("the run took %.1f s\n", since(start));
    return ok ? 0 : 1;
}
