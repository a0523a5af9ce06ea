/*
 * Runs the synchronization repeatedly on folders expected to be alike and prints how much of its
 * time is not listing. A run is first checked for faults, and a faulty one ends the measurement.
 * The figures of the good runs are gathered for medians, while the slowest run decides whether the
 * goal is met. The log is read after each run, so that the orders can be given per
 * synchronization.
 */
#include "sync_figures.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "folder_acting.h"
#include "order_tally.h"
#include "stop_signals.h"
#include "stretch_figures.h"

namespace tandrel::bench {
namespace {

const char* verdict(double seconds) {
    return seconds < SyncDecisionGoal ? "met" : "NOT MET";
}

// What went wrong with a run, or "" when it synchronized nothing as it
// should have.
std::string fault(const SyncRun& run, int files) {
    // The list sizes are checked before the choices, since two empty or short lists would also
    // give nothing to copy.
    if (!run.ran) return "the lists could not be read (a box above says why)";
    if (run.localFiles != size_t(files) || run.remoteFiles != size_t(files))
        return "the lists hold " + std::to_string(run.localFiles) + " and " +
               std::to_string(run.remoteFiles) + " files";
    if (run.toRemote != 0 || run.toLocal != 0)
        return "the folders differ: " + std::to_string(run.toRemote) + " to send, " +
               std::to_string(run.toLocal) + " to fetch";
    if (run.decided != 0) return "the decision alone chose files";
    return {};
}

}  // namespace

bool measureSync(FolderActing& acting, OrderLogReader& log, const std::string& folder, int files,
                 int runs) {
    std::printf("synchronize %s with %d files on each side, nothing to copy, %d runs\n",
                folder.c_str(), files, runs);
    std::vector<double> localListings, remoteListings, decisions, alone, ratios;
    OrderTally orders;
    // Drops what was logged before, so that the first run's orders are its own.
    log.next();
    for (int i = 0; i < runs && !stopRequested(); ++i) {
        const SyncRun run = acting.synchronize(folder, folder);
        orders.add(log.next());
        const std::string wrong = fault(run, files);
        if (!wrong.empty()) {
            std::fprintf(stderr, "folder_bench: synchronization %d: %s\n", i + 1, wrong.c_str());
            return false;
        }
        const double listings = run.localListing + run.remoteListing;
        // All time outside the two listings, not just the matching timed alone: 2.0 s with
        // listings of 0.9 s and 0.8 s leaves 0.3 s, which meets the goal, at a ratio of 0.176.
        const double decision = run.seconds - listings;
        std::printf(
            "  run %d: listings %.3f s here, %.3f s there (order 38); beyond them %.3f s "
            "(goal under %.1f s: %s), the decision alone %.3f s; decision/listings "
            "%.3f\n",
            i + 1, run.localListing, run.remoteListing, decision, SyncDecisionGoal,
            verdict(decision), run.decision, decision / listings);
        localListings.push_back(run.localListing);
        remoteListings.push_back(run.remoteListing);
        decisions.push_back(decision);
        alone.push_back(run.decision);
        ratios.push_back(decision / listings);
    }
    // A stop before the first run leaves nothing to take a maximum of.
    if (decisions.empty()) return false;
    const double worst = *std::max_element(decisions.begin(), decisions.end());
    // The runs completed, which a stop can make fewer than `runs`.
    const double count = double(decisions.size());
    std::printf(
        "  median: listing here %.3f s, there %.3f s, beyond them %.3f s, the decision "
        "alone %.3f s, decision/listings %.3f   goal: none set for these\n",
        median(localListings), median(remoteListings), median(decisions), median(alone),
        median(ratios));
    std::printf(
        "  the decision beyond the listings, slowest run: %.3f s   goal: under %.1f s: "
        "%s\n",
        worst, SyncDecisionGoal, verdict(worst));
    std::printf("  orders the serving copy logged per synchronization: %s\n",
                orders.text(count).c_str());
    // A series cut short by a stop fails even when its runs met the goal.
    return worst < SyncDecisionGoal && int(decisions.size()) == runs;
}

}  // namespace tandrel::bench
