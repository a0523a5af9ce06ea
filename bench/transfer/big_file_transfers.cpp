/*
 * Makes a large file on each side and moves each one twice, first through the windows and then
 * bare. Both transfers go through timedTransfer, which clears the destination, runs the work under
 * a StretchClock and checks the size that arrived. measureWay then divides the two median ratios,
 * so that each transfer is judged against the bound measured during it. The lists must be filled
 * before a way is measured, because the windowed transfer picks its file there. The first failure
 * or stop ends the run.
 */
#include "big_file_transfers.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "bench_files.h"
#include "process_figures.h"
#include "ratio_lines.h"
#include "reply_timing.h"
#include "shown_window.h"
#include "stop_signals.h"
#include "stretch_clock.h"
#include "transfer_run.h"

namespace tandrel::bench {
namespace {

constexpr double Goal = 0.9;
// A stretch's share is counted in bytes, this many a data block.
constexpr double BlockBytes = 52000;
// Both sources must end in this name, since the file is selected by it in the list.
const char* const BigName = "big.bin";

// One way: the file's Windows paths on its two sides; every transfer makes
// the destination afresh.
struct Way {
    const char* title;
    bool send;
    std::string source, destination;
    // The destination as this process opens it, to remove it and to check its size.
    std::string destinationNative;
};

// The folder whose listing measures the bound.
bool makeBoundFolder(Run& run) {
    if (makeProbeFolder(run.server.native(ProbeFolder),
                        [&] { return run.instance.timeListing(ProbeFolder); }))
        return true;
    std::fprintf(stderr, "transfer_bench: the listing that measures the bound failed\n");
    return false;
}

// Serves as the clock's bound, so it has to be in the clock's units, bytes a second.
double probe(Run& run) {
    return run.instance.timeListing(ProbeFolder).fullBlockRate;
}

struct Measured {
    double seconds = 0;  // end to end, the bound's measurements included
    StretchSummary summary;
    std::vector<Stretch> stretches;
};

// One transfer of `way` by `work` (given the clock and the error to fill),
// its stretches measured; false with the reason printed under `label`.
template <class Work>
bool timedTransfer(Run& run, const Way& way, uint64_t bytes, const std::string& label,
                   Measured& measured, Work work) {
    // The windowed and the bare transfer write the same destination; a file left by the first
    // would let the size check pass for the second.
    removeFile(way.destinationNative);
    // Events still waiting from earlier work would otherwise be charged to the first stretch.
    runPendingEvents();
    // With 12 blocks a stretch, the clock ends one after 624000 bytes. Its first callback runs the
    // waiting events, so that painting caused by a stretch counts in that stretch.
    StretchClock clock(run.options.stretchBlocks * BlockBytes, [&](double) { return probe(run); },
                       {[] { runPendingEvents(); }, {}, {}});
    std::string error;
    const Clock::time_point start = Clock::now();
    // begin() measures the first bound, and the transfer does not start without one.
    bool ok = clock.begin() && work(clock, error);
    measured.seconds = since(start);
    measured.stretches = clock.stretches();
    measured.summary = summarize(measured.stretches);
    // Success reported by the work is not enough: the bound must have held out to the end and the
    // file must have its full size. An error from the work itself is kept as it is.
    if (ok && (clock.failed() || fileSize(way.destinationNative) != int64_t(bytes))) {
        error =
            clock.failed() ? "the bound could not be measured" : "the file did not arrive whole";
        ok = false;
    }
    if (!ok) std::fprintf(stderr, "transfer_bench: %s failed: %s\n", label.c_str(), error.c_str());
    return ok;
}

// One transfer through the windows, its stretches timed between the passes
// of the window's events, which the transfer lets run after every block.
bool throughWindows(Run& run, const Way& way, uint64_t bytes, Measured& measured) {
    // The pane that lists the source: local when sending, remote when fetching.
    const Pane pane = way.send ? Pane::Local : Pane::Remote;
    if (run.instance.selectFile(pane, BigName) != 1) {
        std::fprintf(stderr, "transfer_bench: %s is not in the list\n", BigName);
        return false;
    }
    return timedTransfer(run, way, bytes, std::string(way.title) + " through the windows", measured,
                         [&](StretchClock& clock, std::string& error) {
                             // This callback brings no count, so the position is read from the
                             // instance, whereas the bare transfer is handed its own.
                             return run.instance.sendSelected(
                                 pane, std::string("transfer_") + way.title + ".png",
                                 [&] { clock.progress(double(run.instance.bytesDone())); }, error);
                         });
}

// The bare transfer, its stretches timed after the blocks.
bool bare(Run& run, const Way& way, uint64_t bytes, Measured& measured) {
    return timedTransfer(
        run, way, bytes, std::string("bare ") + way.title, measured,
        [&](StretchClock& clock, std::string& error) {
            const TransferInstance::Progress progress = [&](int64_t done) {
                clock.progress(double(done));
            };
            return way.send ? run.instance.sendFile(way.source, way.destination, progress, error)
                            : run.instance.fetchFile(way.source, way.destination, progress, error);
        });
}

// A megabyte here is 2^20 bytes, as in the file's size: 64 MB in 8 seconds gives 8 MB/s.
double megabytesPerSecond(uint64_t bytes, double seconds) {
    return double(bytes) / double(1 << 20) / seconds;
}

bool measureWay(Run& run, const Way& way, uint64_t bytes) {
    Measured windows, plain;
    // Stops are looked for after each transfer, so that no figures are printed for a run that was
    // cut off.
    if (!throughWindows(run, way, bytes, windows) || stopRequested() ||
        !bare(run, way, bytes, plain) || stopRequested())
        return false;
    std::printf("%s %d MB, against the full blocks of a listing every %d blocks:\n", way.title,
                run.options.megabytes, run.options.stretchBlocks);
    std::printf("  end to end with the bound's measurements: windows %.2f MB/s, bare %.2f MB/s\n",
                megabytesPerSecond(bytes, windows.seconds),
                megabytesPerSecond(bytes, plain.seconds));
    printRatios("windows / bound", windows.summary);
    printStretchRatios(windows.stretches);
    printRatios("bare / bound", plain.summary);
    printStretchRatios(plain.stretches);
    // Without a kept stretch on both sides there is no ratio to divide by or to judge; the
    // transfers still succeeded, so the run goes on.
    if (windows.summary.kept == 0 || plain.summary.kept == 0) return true;
    // Each median is relative to its own bound, which takes the line's changing speed out: 0.85
    // through the windows over 0.90 bare gives 0.944, which meets the goal.
    const double median = windows.summary.medianRatio / plain.summary.medianRatio;
    std::printf(
        "  windows / bare throughput: %.3f (median ratios), %.3f (overall); goal at least "
        "%.1f: %s\n",
        median, windows.summary.totalRatio / plain.summary.totalRatio, Goal,
        verdict(median >= Goal));
    return true;
}

// A count of 0 is accepted, since a destination folder may still be empty; only a negative one is
// a failure.
bool showFolders(Run& run, const char* local, const char* remote) {
    if (run.instance.fillList(Pane::Local, local) >= 0 &&
        run.instance.fillList(Pane::Remote, remote) >= 0)
        return true;
    std::fprintf(stderr, "transfer_bench: cannot list %s and %s\n", local, remote);
    return false;
}

}  // namespace

bool bigFileTransfers(Run& run) {
    // Widened before the shift, because 2048 MB would already overflow a 32-bit int.
    const uint64_t bytes = uint64_t(run.options.megabytes) << 20;
    // Sent from the local C:\Big into the remote C:\In; fetched from the
    // remote C:\Out into the local C:\Back.
    const Way send{"send", true, "C:\\Big\\big.bin", "C:\\In\\big.bin",
                   run.server.native("C:\\In\\big.bin")};
    // The sides are swapped against `send`: the server holds the source, and the destination is
    // checked on the window's side.
    const Way fetch{"fetch", false, "C:\\Out\\big.bin", "C:\\Back\\big.bin",
                    run.window.native("C:\\Back\\big.bin")};
    if (!makeFolder(run.window.native("C:\\Big")) || !makeFolder(run.window.native("C:\\Back")) ||
        !makeFolder(run.server.native("C:\\In")) || !makeFolder(run.server.native("C:\\Out")) ||
        !writeRandomFile(run.window.native(send.source), bytes) ||
        !writeRandomFile(run.server.native(fetch.source), bytes)) {
        std::fprintf(stderr, "transfer_bench: cannot write the large files\n");
        return false;
    }
    if (!makeBoundFolder(run)) return false;
    // Taken after the files are written and the bound's folder is made, so that the growth printed
    // below leaves their memory out.
    const long before = residentKilobytes(getpid());
    resetPeak(getpid());
    // Each way needs its own folders shown first, the source in the pane that throughWindows
    // selects from.
    const bool ok = showFolders(run, "C:\\Big", "C:\\In") && measureWay(run, send, bytes) &&
                    showFolders(run, "C:\\Back", "C:\\Out") && measureWay(run, fetch, bytes);
    if (ok) {
        std::printf(
            "peak memory (VmHWM) over the large transfers: %ld kB, %+ld kB over the %ld kB "
            "resident before them\n",
            peakKilobytes(getpid()), peakKilobytes(getpid()) - before, before);
    }
    return ok;
}

}  // namespace tandrel::bench
