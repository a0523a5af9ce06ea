#include "stretch_report.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tandrel::bench {
namespace {

constexpr double FullBlock = 52021;
// Decimal megabytes: a transfer of 32 << 20 bytes shows as 34 MB in the report.
constexpr double Mega = 1e6;

using Stretches = std::vector<TransferStretch>;

// Milliseconds per block of a stretch's parts.
struct BlockTimes {
    double total, send, receive, own;
};

// This side's own part is what remains after the port calls. For 12 blocks in 0.36 s, with 0.24 s
// in sends and 0.06 s in receives, a block takes 30 ms = 20 + 5 + 5. The stretch must have at
// least one block.
BlockTimes blockTimes(const TransferStretch& s) {
    const double n = s.blocks;
    return {s.figures.seconds / n * 1e3, s.sendSeconds / n * 1e3, s.receiveSeconds / n * 1e3,
            (s.figures.seconds - s.sendSeconds - s.receiveSeconds) / n * 1e3};
}

bool kept(const TransferStretch& s) {
    return s.figures.kept();
}

// Time-weighted figures of some stretches: their bytes over their time, and
// over the time they would take at their bound.
struct Totals {
    double bytes = 0, seconds = 0, boundSeconds = 0;
    // With nothing taken in, both rates are 0 instead of a division by zero.
    double rate() const { return seconds > 0 ? bytes / seconds : 0; }
    double bound() const { return boundSeconds > 0 ? bytes / boundSeconds : 0; }
};

template <class Take>
Totals totalsOf(const Stretches& all, size_t first, size_t last, Take take) {
    Totals t;
    for (size_t i = first; i < last; ++i) {
        if (!take(all[i])) continue;
        t.bytes += all[i].figures.bytes;
        t.seconds += all[i].figures.seconds;
        // Each stretch is charged the time its bytes need at its own bound, so slow stretches
        // weigh more than in an average of the bounds. 1 MB at 2 MB/s and 1 MB at 1 MB/s need 1.5
        // s, a joint bound of 1.33 MB/s and not 1.5.
        t.boundSeconds += all[i].figures.bytes / all[i].figures.bound();
    }
    return t;
}

// The median of one figure over the kept stretches in [first, last).
template <class Figure>
double keptMedian(const Stretches& all, size_t first, size_t last, Figure figure) {
    std::vector<double> values;
    for (size_t i = first; i < last; ++i) {
        if (kept(all[i])) values.push_back(figure(all[i]));
    }
    return median(values);
}

void printRatios(const Stretches& all) {
    std::vector<Stretch> figures;
    for (const TransferStretch& s : all) figures.push_back(s.figures);
    const StretchSummary sum = summarize(figures);
    std::printf("  %zu stretches of %d blocks, %zu kept (bound before and after within %.0f%%)\n",
                sum.total, all.empty() ? 0 : all[0].blocks, sum.kept, BoundAgreement * 100);
    // Without a kept stretch there is no ratio or median to show.
    if (sum.kept == 0) return;
    std::printf(
        "  kept: ratio to the block exchange median %.3f (%.3f-%.3f), total %.3f (their time at "
        "the bound / the time they took)\n",
        sum.medianRatio, sum.lowestRatio, sum.highestRatio, sum.totalRatio);
    const size_t n = all.size();
    // The member pointer picks which part of the block times the median is taken over.
    auto part = [&](double BlockTimes::*field) {
        return keptMedian(all, 0, n, [field](auto& s) { return blockTimes(s).*field; });
    };
    // Each median is taken by itself, so the three parts need not add up to the total. The last
    // figure turns the bound into time: at 2,601,050 bytes per second a full block takes 20 ms.
    std::printf(
        "  a block (kept, medians): %.2f ms = %.2f in sends + %.2f in receives + %.2f this side's "
        "own; a full block on the line at the bound: %.2f ms\n",
        part(&BlockTimes::total), part(&BlockTimes::send), part(&BlockTimes::receive),
        part(&BlockTimes::own),
        keptMedian(all, 0, n, [](auto& s) { return FullBlock / s.figures.bound() * 1e3; }));
}

// Where the time went: a bound that fell for a while shows as much of the
// time spent in few of the bytes.
void printBoundOverRun(const Stretches& all) {
    const size_t n = all.size();
    // Besides having nothing to print, an empty run would leave the iterators below with no
    // element to point at.
    if (n == 0) return;
    std::vector<double> bounds;
    for (const TransferStretch& s : all) bounds.push_back(s.figures.bound());
    const double typical = median(bounds);
    const auto [low, high] = std::minmax_element(bounds.begin(), bounds.end());
    const Totals every = totalsOf(all, 0, n, [](auto&) { return true; });
    // Slow means strictly under half the median bound. If nine of ten equal stretches take 1 s and
    // the slow one 3 s, it holds 25% of the time but 10% of the bytes.
    const Totals slow =
        totalsOf(all, 0, n, [&](auto& s) { return s.figures.bound() < typical / 2; });
    std::printf(
        "  all stretches: %.1f s for %.0f MB, %.2f MB/s; at their bound %.1f s, %.2f MB/s. The "
        "bound ran %.2f-%.2f MB/s, median %.2f; under half the median in %.0f%% of the "
        "stretches' time and %.0f%% of their bytes\n",
        every.seconds, every.bytes / Mega, every.rate() / Mega, every.boundSeconds,
        every.bound() / Mega, *low / Mega, *high / Mega, typical / Mega,
        100 * slow.seconds / every.seconds, 100 * slow.bytes / every.bytes);
}

void printSegment(const Stretches& all, size_t first, size_t last, const SystemFigures& before) {
    const TransferStretch& end = all[last - 1];
    const Totals every = totalsOf(all, first, last, [](auto&) { return true; });
    const Totals keptOnes = totalsOf(all, first, last, kept);
    const size_t keptCount =
        static_cast<size_t>(std::count_if(all.begin() + static_cast<std::ptrdiff_t>(first),
                                          all.begin() + static_cast<std::ptrdiff_t>(last), kept));
    char ratio[16] = "-";
    if (keptCount > 0)
        std::snprintf(ratio, sizeof ratio, "%.3f", keptOnes.boundSeconds / keptOnes.seconds);
    int moves = 0;
    const SystemFigures* previous = &before;
    for (size_t i = first; i < last; ++i) {
        const SystemFigures& now = all[i].system;
        moves += now.serverProcessor != previous->serverProcessor;
        moves += now.ownProcessor != previous->ownProcessor;
        previous = &now;
    }
    auto times = [&](double BlockTimes::*field) {
        std::vector<double> values;
        for (size_t i = first; i < last; ++i) values.push_back(blockTimes(all[i]).*field);
        return median(values);
    };
    std::printf(
        "  %6.0f %7.1f %4zu/%-4zu %6.2f %6.2f %6s | %6.2f %6.2f %5.2f | %3d %3d %3d | %6.1f %6.1f "
        "%6.0f %5.0f\n",
        end.endPosition / Mega, end.endSeconds, keptCount, last - first, every.rate() / Mega,
        every.bound() / Mega, ratio, times(&BlockTimes::send), times(&BlockTimes::receive),
        times(&BlockTimes::own), end.system.serverProcessor, end.system.ownProcessor, moves,
        (end.system.serverStorageReads - before.serverStorageReads) / Mega,
        (end.system.ownStorageWrites - before.ownStorageWrites) / Mega,
        end.system.dirtyKilobytes / 1e3, end.system.writebackKilobytes / 1e3);
}

// The run in segments of equal numbers of stretches.
void printTimeline(const Stretches& all, const SystemFigures& atStart, int segments) {
    const size_t n = all.size();
    // This also keeps a zero or negative count out of the unsigned division below.
    if (n == 0 || segments <= 0) return;
    // Rounded up, so there may be fewer rows than asked for: 50 stretches in 16 segments gives 4
    // per row, hence 13 rows, the last with 2.
    const size_t per = std::max<size_t>(1, (n + segments - 1) / segments);
    std::printf(
        "  in segments: work and bound are each segment's bytes over its time and over its time "
        "at the bound, the ratio over its kept stretches, block parts are medians (ms);\n"
        "  processors of the serving copy and this one at the segment's end, and how often either "
        "changed; storage MB the serving copy read and this one wrote; the machine's dirty and "
        "writeback MB\n"
        "   to MB    at s   kept    work  bound  ratio |   send   recv   own | srv own mov | "
        " reads writes  dirty wback\n");
    SystemFigures before = atStart;
    for (size_t first = 0; first < n; first += per) {
        const size_t last = std::min(n, first + per);
        printSegment(all, first, last, before);
        // The end of this segment is the base of the next, so no storage traffic between rows is
        // lost or counted twice.
        before = all[last - 1].system;
    }
}

}  // namespace

void printTransfer(const std::string& title, uint64_t bytes, double seconds,
                   const StretchRecorder& recorder, int segments) {
    // The end-to-end speed includes the time spent measuring the bound, so it can be lower than
    // the speed over the stretches printed further down.
    std::printf("%s: %.2f MB/s end to end (%.1f s, of which %.1f s measuring the bound)\n",
                title.c_str(), bytes / seconds / Mega, seconds, recorder.probeSeconds());
    printRatios(recorder.stretches());
    printBoundOverRun(recorder.stretches());
    printTimeline(recorder.stretches(), recorder.systemAtStart(), segments);
}

}  // namespace tandrel::bench
