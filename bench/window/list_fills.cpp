/*
 * Times how long the lists take to fill and sets that against the bare listing behind them, the
 * bound. listFills starts a serving child process and a window in this process, then runs
 * recordFills for the local and the remote list. recordFills alternates bound and fill so that
 * each fill has a bound on both sides, and printFills summarizes the records and compares them
 * with the goals.
 */
#include "list_fills.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_clock.h"
#include "fill_instance.h"
#include "program_instance.h"
#include "shown_window.h"
#include "stop_signals.h"
#include "stretch_figures.h"

namespace tandrel::bench {
namespace {

// Goals are multiples of the bound's time, held against the median fill with its painting.
constexpr double LocalFillGoal = 3;
constexpr double RemoteFillGoal = 1.2;

// One timed call: its seconds, and its count (rows, files, bytes); -1 on failure.
template <class Work>
std::pair<double, long> timed(Work work) {
    const Clock::time_point start = Clock::now();
    const long count = work();
    return {since(start), count};
}

struct FillRecord {
    std::vector<Stretch> fills;    // the fill alone
    std::vector<Stretch> painted;  // the fill and the painting after it
    double firstFill = 0, firstBound = 0;
};

// Fills between measurements of the bound; false when one failed.
template <class Bound, class Fill>
bool recordFills(int fills, Bound bound, Fill fill, FillRecord& record) {
    auto [boundSeconds, size] = timed(bound);
    record.firstBound = boundSeconds;
    // Runs one fill more than asked for, as the first is kept apart: 10 fills give 11 rounds and
    // 10 records.
    for (int i = 0; i <= fills && !stopRequested(); ++i) {
        const auto [fillSeconds, rows] = timed(fill);
        // The painting happens when pending events are handled, so it is timed as a step of its
        // own; the 0 only satisfies timed.
        const auto [paintSeconds, ignored] = timed([&] {
            runPendingEvents();
            return 0L;
        });
        const auto [after, afterSize] = timed(bound);
        // A changed size means that the listing failed or no longer covers the same files, so the
        // times could not be compared.
        if (size < 0 || rows < 0 || afterSize != size) return false;
        // The first fill also looks up the icon of every kind of file.
        if (i == 0) {
            record.firstFill = fillSeconds + paintSeconds;
        } else {
            const double bytes = double(size);
            // Stretch takes rates, so both bounds become size per second. The unit of size cancels
            // out in the ratios, be it files or reply length.
            record.fills.push_back({bytes, fillSeconds, bytes / boundSeconds, bytes / after});
            record.painted.push_back(
                {bytes, fillSeconds + paintSeconds, bytes / boundSeconds, bytes / after});
        }
        // The bound after this fill is also the one before the next, which saves a measurement per
        // round.
        boundSeconds = after;
    }
    return !stopRequested();
}

// Ratios are of times here, work over bound: the inverse of the summary's.
void printFills(const char* title, const char* boundName, const FillRecord& r, double goal) {
    // With 10000 files, a fill of 0.06 s and bounds of 0.02 s, the ratio of rates is 1/3, printed
    // inverted as 3.00. Inverting also swaps the extremes, so the highest ratio gives the low end
    // of the range.
    const StretchSummary fill = summarize(r.fills), painted = summarize(r.painted);
    std::printf("%s: first fill with its painting %.3f s (%s %.3f s)\n", title, r.firstFill,
                boundName, r.firstBound);
    if (painted.kept == 0) {
        std::printf("  no fill kept of %zu: the bound never held\n", painted.total);
        return;
    }
    std::printf("  fill / %s: median %.2f, overall %.2f (%.2f to %.2f)\n", boundName,
                1 / fill.medianRatio, 1 / fill.totalRatio, 1 / fill.highestRatio,
                1 / fill.lowestRatio);
    std::printf("  with its painting:     median %.2f, overall %.2f (%.2f to %.2f)\n",
                1 / painted.medianRatio, 1 / painted.totalRatio, 1 / painted.highestRatio,
                1 / painted.lowestRatio);
    std::vector<double> bounds;
    // Dividing the size by the bound's rate gives its seconds back.
    for (const Stretch& s : r.painted)
        if (s.kept()) bounds.push_back(s.bytes / s.bound());
    std::printf("  %zu of %zu fills kept; %s %.3f s (median); goal at most %.1f: %s\n",
                painted.kept, painted.total, boundName, median(bounds), goal,
                verdict(1 / painted.medianRatio <= goal));
}

}  // namespace

bool listFills(Run& run) {
    ProgramInstance server;
    const std::string cable = run.cables.cable("lists");
    std::string error;
    if (!startServing(server, Program, run.server.program, cable,
                      run.folders.path("lists-server.log"), error)) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return false;
    }
    // Declared after the server, so the window goes first and its serving side is still there when
    // it ends.
    FillInstance window;
    if (!window.start(run.window.program, cable, error)) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return false;
    }
    const std::string files = std::to_string(run.options.files) + " files";
    FillRecord local, remote;
    if (!recordFills(
            run.options.fills, [&] { return window.listLocalFiles(ManyFolder); },
            [&] { return window.fillLocalList(ManyFolder); }, local)) {
        std::fprintf(stderr, "window_bench: the local listing failed\n");
        return false;
    }
    printFills(("local list, " + files).c_str(), "directory search", local, LocalFillGoal);
    if (!recordFills(
            run.options.fills, [&] { return window.exchangeFileListing(ManyFolder); },
            [&] { return window.fillRemoteList(ManyFolder); }, remote)) {
        std::fprintf(stderr, "window_bench: the remote listing failed\n%s", server.log().c_str());
        return false;
    }
    printFills(("remote list, " + files).c_str(), "message 38", remote, RemoteFillGoal);
    return true;
}

}  // namespace tandrel::bench
