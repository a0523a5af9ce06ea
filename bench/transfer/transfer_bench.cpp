// transfer_bench: transfers of the windowed program against the same
// exchanges made bare, this process being the acting instance (the
// program's own window instance, on the offscreen platform) and the program itself
// (Tandrel --serve --no-search) serving in a child process:
//   - one large file each way through the windows (the file chosen in its
//     list, the Send item, the Transfer window showing the progress)
//     against the bare send and fetch of the same file, each against the
//     line's bound measured between its blocks (big_file_transfers.h);
//   - a session of many files of 1 KB, quiet and through the windows,
//     against the bare exchanges of the same files measured between its
//     stretches (many_file_sessions.h);
//   - this process's peak memory during both, and its growth per file over
//     the sessions.
//
// Ratios only are figures: this machine runs the same work several times
// faster or slower from one minute to the next (see README.md).
//
// Usage: transfer_bench [--megabytes N] [--stretch-blocks N] [--files N]
//                       [--window-files N] [--stretch-files N] [--pictures DIR]

#include <algorithm>
#include <cstdio>

#include <QApplication>

#include "bench_arguments.h"
#include "big_file_transfers.h"
#include "many_file_sessions.h"
#include "stop_signals.h"
#include "transfer_run.h"

using namespace tandrel::bench;

int main(int argc, char* argv[]) {
    prepareWindowedRun();
    QApplication app(argc, argv);
    const Arguments args(QCoreApplication::arguments());
    Run run;
    run.options.megabytes = std::max(1, args.integer("--megabytes", 64));
    run.options.stretchBlocks = std::max(2, args.integer("--stretch-blocks", 12));
    run.options.files = std::max(1, args.integer("--files", 10000));
    run.options.windowFiles = std::max(1, args.integer("--window-files", 2000));
    run.options.stretchFiles = std::max(1, args.integer("--stretch-files", 200));
    run.options.pictures = args.text("--pictures");
    catchStopSignals();
    if (!startInstances(run)) return 1;
    const bool ok = bigFileTransfers(run) && manyFileSessions(run);
    if (!ok && stopRequested()) std::fprintf(stderr, "transfer_bench: stopped\n");
    if (!ok && !stopRequested()) printServerLog(run);
    return ok ? 0 : 1;
}
