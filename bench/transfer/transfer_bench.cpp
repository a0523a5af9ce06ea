// transfer_bench: transfers of the windowed program against the same
// exchanges made bare, this process being the acting copy (the program's
// own window copy, on the offscreen platform) and the program itself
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

#include "big_file_transfers.h"
#include "many_file_sessions.h"
#include "stop_signals.h"
#include "transfer_run.h"

using namespace tandrel::bench;

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Lines reach a pipe as they are written, in step with the errors.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = QCoreApplication::arguments();
    auto option = [&](const char* name, int fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
    };
    Run run;
    run.options.megabytes = std::max(1, option("--megabytes", 64));
    run.options.stretchBlocks = std::max(2, option("--stretch-blocks", 12));
    run.options.files = std::max(1, option("--files", 10000));
    run.options.windowFiles = std::max(1, option("--window-files", 2000));
    run.options.stretchFiles = std::max(1, option("--stretch-files", 200));
    const int pictures = int(args.indexOf("--pictures"));
    if (pictures >= 0 && pictures + 1 < args.size())
        run.options.pictures = args[pictures + 1].toStdString();
    catchStopSignals();
    if (!startCopies(run)) return 1;
    const bool ok = bigFileTransfers(run) && manyFileSessions(run);
    if (!ok && stopRequested()) std::fprintf(stderr, "transfer_bench: stopped\n");
    if (!ok && !stopRequested()) printServerLog(run);
    return ok ? 0 : 1;
}
