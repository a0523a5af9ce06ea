// window_bench: figures of the windowed program.
//   - The local list filled with a folder of many files, against the local
//     directory search whose files it shows, and the remote list filled
//     against the message 38 exchange alone, with the program itself
//     (Tandrel --serve --no-search) serving in a child process. Both in this
//     process, in a main window made the way the program makes it, on the
//     offscreen platform (list_fills.h).
//   - Instances searching with nobody on their cables, and a window
//     instance joined to a serving instance through the connection search:
//     processor time, the longest gap of the event loop, peak memory, each
//     instance the program itself in a child process (instance_loads.h).
//
// Ratios are measured within the run: the bound of a fill is taken by this
// same process just before and just after it, and a fill counts only when
// the two agree within 10% (see README.md), since on this machine the same
// work runs several times faster or slower from one minute to the next.
//
// Usage: window_bench [--files N] [--fills N] [--seconds S] [--attempts N]

#include <algorithm>
#include <cstdio>

#include <QApplication>

#include "bench_arguments.h"
#include "bench_run.h"
#include "instance_loads.h"
#include "list_fills.h"
#include "stop_signals.h"

using namespace tandrel::bench;

int main(int argc, char* argv[]) {
    prepareWindowedRun();
    QApplication app(argc, argv);
    const Arguments args(QCoreApplication::arguments());
    Run run;
    run.options.files = std::max(1, args.integer("--files", 10000));
    run.options.fills = std::max(1, args.integer("--fills", 10));
    run.options.seconds = std::max(1.0, args.real("--seconds", 10));
    run.options.attempts = std::max(1, args.integer("--attempts", 5));
    catchStopSignals();
    if (!run.cables.made() || !run.folders.made() ||
        !makeInstanceFolders(run, "server", "window", run.server, run.window)) {
        std::fprintf(stderr, "window_bench: cannot make the folders\n");
        return 1;
    }
    const bool ok = listFills(run) && searchingInstances(run) && joinedInstances(run);
    if (!ok && stopRequested()) std::fprintf(stderr, "window_bench: stopped\n");
    return ok ? 0 : 1;
}
