/*
 * Measures a tree copy by cutting it into stretches of folders and timing bare exchanges in the
 * breaks between them. The copy calls back before each folder; at a stretch's edge the callback
 * closes the running stretch, measures the bound and opens the next. The order log and the session
 * waits are running sources that several phases share, so each phase must read them at its own
 * end, or its share is booked to the next. Once the copy is complete a last stretch and bound are
 * taken, and the figures are printed.
 */
#include "copy_figures.h"

#include <algorithm>
#include <cstdio>

#include "bench_clock.h"
#include "folder_acting.h"
#include "order_tally.h"
#include "stop_signals.h"
#include "stretch_figures.h"

namespace tandrel::bench {
namespace {

// The framing's pause before sending an order whose code ends in nibble 0,
// so that the peer sees the acknowledge of its reply first.
constexpr double NibbleZeroPause = 0.020;

// The copy cut into stretches, with the bound measured between them. The
// bound is in folders per second of the bare exchanges.
class CopyStretches {
  public:
    // Keeps references only, so the acting side, the log and the case must outlive it.
    CopyStretches(FolderActing& acting, OrderLogReader& log, const TreeCopyCase& run)
        : m_acting(acting), m_log(log), m_run(run) {}

    // Before folder `number`: a stretch ends and the bound is measured on
    // `source`, the next folder's. False when the bound failed.
    bool beforeFolder(int number, const std::string& source) {
        // Folder numbers start at 1. With stretches of 10 the work below happens before folders 1,
        // 11, 21 and so on; the folders between return at once.
        if ((number - 1) % m_run.stretchFolders != 0) return true;
        if (number == 1) {
            // No stretch is open yet before the first folder. What the log holds here came after
            // measureTreeCopy emptied it, so it belongs to the checks and the walk.
            m_walkOrders = m_log.next();
        } else {
            closeStretch(number - 1);
        }
        // Kept for finish, which has no next folder and measures the bound on this one again.
        m_lastSource = source;
        if (!measureBound(source)) return false;
        // Opened only after the bound is measured, so that the bare exchanges do not count as the
        // copy's time.
        openStretch(number - 1);
        return true;
    }

    // After the copy: the last stretch ends, and the bound after it.
    bool finish(int folders) {
        closeStretch(folders);
        return measureBound(m_lastSource);
    }

    // One stretch in two versions that differ only in their seconds.
    struct Piece {
        Stretch withWaits, withoutWaits;
    };
    const std::vector<Piece>& stretches() const { return m_stretches; }
    const OrderTally& walkOrders() const { return m_walkOrders; }
    const OrderTally& copyOrders() const { return m_copyOrders; }
    const OrderTally& bareOrders() const { return m_bareOrders; }
    int bareFoldersDone() const { return m_bareDone; }
    double bareSeconds() const { return m_bareSeconds; }
    // Each measurement's seconds per bare folder.
    const std::vector<double>& barePerFolder() const { return m_barePerFolder; }
    const std::string& error() const { return m_error; }

  private:
    // Notes the running total of the waits, from which closeStretch takes the stretch's own share.
    void openStretch(int foldersDone) {
        m_firstFolder = foldersDone;
        m_waitsAtStart = m_acting.waits().seconds;
        m_start = Clock::now();
    }

    void closeStretch(int foldersDone) {
        // The clock is read first, so that reading the log is not part of the stretch.
        const double seconds = since(m_start);
        const double waits = m_acting.waits().seconds - m_waitsAtStart;
        // Must come before the next bound is measured, or the copy's orders would be tallied as
        // bare ones.
        m_copyOrders.add(m_log.next());
        Piece piece;
        // The field named bytes carries folders here, which makes the rates folders per second. A
        // tree of 25 folders in stretches of 10 gives 10, 10 and 5.
        piece.withWaits.bytes = foldersDone - m_firstFolder;
        piece.withWaits.seconds = seconds;
        piece.withWaits.boundBefore = m_lastBound;
        piece.withoutWaits = piece.withWaits;
        piece.withoutWaits.seconds = seconds - waits;
        m_stretches.push_back(piece);
    }

    // Times a few bare folders in a row and notes the result for the stretches on both sides. A
    // failure returns before anything is added to the figures, with the reason in m_error.
    bool measureBound(const std::string& source) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < m_run.bareFolders; ++i) {
            // The number goes on rising through the whole copy, so each bare folder is a new one;
            // the bare exchanges refuse files that are there already.
            const std::string target = m_run.bareFolder + "\\Bare" + std::to_string(++m_bareDone);
            const bool done = m_run.send ? m_acting.bareSend(source, m_run.names, target, m_error)
                                         : m_acting.bareFetch(source, m_run.names, target, m_error);
            if (!done) return false;
        }
        const double seconds = since(start);
        m_bareSeconds += seconds;
        m_barePerFolder.push_back(seconds / m_run.bareFolders);
        m_bareOrders.add(m_log.next());
        // Two folders in 0.5 s make a bound of 4 folders per second. closeStretch later takes it
        // as the bound before its stretch.
        m_lastBound = m_run.bareFolders / seconds;
        // The measurement also serves as the bound after the stretch just closed. Before the first
        // folder there is no such stretch, and a 0 stands for not measured yet.
        if (!m_stretches.empty() && m_stretches.back().withWaits.boundAfter == 0) {
            m_stretches.back().withWaits.boundAfter = m_lastBound;
            m_stretches.back().withoutWaits.boundAfter = m_lastBound;
        }
        return true;
    }

    FolderActing& m_acting;
    OrderLogReader& m_log;
    const TreeCopyCase& m_run;
    std::vector<Piece> m_stretches;
    OrderTally m_walkOrders, m_copyOrders, m_bareOrders;
    std::string m_lastSource;
    std::string m_error;
    Clock::time_point m_start;
    int m_firstFolder = 0;
    double m_waitsAtStart = 0;
    double m_lastBound = 0;
    int m_bareDone = 0;
    double m_bareSeconds = 0;
    std::vector<double> m_barePerFolder;
};

// The copy's time over the bound's: the inverse of the stretches' ratio.
void printAgainstBound(const char* label, const std::vector<Stretch>& stretches) {
    double seconds = 0, boundSeconds = 0;
    for (const Stretch& s : stretches) {
        seconds += s.seconds;
        // Folders divided by folders per second: 10 folders at a bound of 4 count as 2.5 s, so a
        // copy that took 5 s for them shows as 2.00x.
        boundSeconds += s.bytes / s.bound();
    }
    const StretchSummary kept = summarize(stretches);
    std::printf("    %-16s %5.2fx over all %zu stretches", label, seconds / boundSeconds,
                stretches.size());
    // Without a kept stretch there are no ratios to invert.
    if (kept.kept == 0) {
        std::printf("; no stretch kept\n");
        return;
    }
    // Inverting swaps the ends of the range: the highest ratio gives the smallest factor, so it is
    // printed first. A ratio of 0.5 reads 2.00x.
    std::printf("; kept %zu: median %.2fx (%.2f-%.2f), total %.2fx\n", kept.kept,
                1 / kept.medianRatio, 1 / kept.highestRatio, 1 / kept.lowestRatio,
                1 / kept.totalRatio);
}

// Prints the figures of a finished copy. The total passed in is already free of the bare exchanges
// made between the stretches, while the waits are still part of it.
void printCopy(const TreeCopyCase& run, const TreeCopy& copy, const CopyStretches& stretches,
               double total, const SessionWaits& waits) {
    const double folders = copy.folders;
    std::printf("%s: %d folders, %d files of the tree copied in %zu stretches of %d folders\n",
                run.title.c_str(), copy.folders, copy.copied, stretches.stretches().size(),
                run.stretchFolders);
    std::printf("  total time            %8.2f s   goal: none set\n", total);
    std::printf(
        "    the checks and the walk %.3f s (orders: %s); %d bare folders between the "
        "stretches left out (%.2f s)\n",
        copy.walkSeconds, stretches.walkOrders().text(1).c_str(), stretches.bareFoldersDone(),
        stretches.bareSeconds());
    std::printf("  time per folder       %8.2f ms  goal: none set\n", total / folders * 1e3);
    std::printf("  exchanges per folder  %8.2f     goal: none set\n",
                double(stretches.copyOrders().total()) / folders);
    std::printf("    (orders the serving copy logged during the folders: %s)\n",
                stretches.copyOrders().text(folders).c_str());
    std::printf(
        "  session-end waits     %8.2f s   %.1f%% of the total time; %d sessions, "
        "%.1f ms each (each waits 50 ms so that a window shows its last state)\n",
        waits.seconds, waits.seconds / total * 100, waits.sessions,
        waits.sessions ? waits.seconds / waits.sessions * 1e3 : 0.0);
    // The framing pauses before an order whose code ends in nibble 0.
    const long paused = stretches.copyOrders().countOf([](int code) { return (code & 0x0F) == 0; });
    // The mask looks at the low four bits, so code 0x30 counts and 0x31 does not. The time is
    // worked out from the count, not measured: 100 such orders give 2.00 s.
    if (paused > 0)
        std::printf(
            "  pauses before orders ending in nibble 0: %ld, at least %.2f s at %.0f ms "
            "each, %.1f%% of the total time\n",
            paused, paused * NibbleZeroPause, NibbleZeroPause * 1e3,
            paused * NibbleZeroPause / total * 100);
    const double bareFolders = stretches.bareFoldersDone();
    const std::vector<double>& bare = stretches.barePerFolder();
    // The smallest and largest values need at least one measurement, which holds because this is
    // reached only after finish has measured a bound.
    std::printf(
        "  bare exchanges        %8.2f ms per folder (median of %zu measurements, "
        "%.2f-%.2f), %.2f exchanges per folder (%s)\n",
        median(bare) * 1e3, bare.size(), *std::min_element(bare.begin(), bare.end()) * 1e3,
        *std::max_element(bare.begin(), bare.end()) * 1e3,
        double(stretches.bareOrders().total()) / bareFolders,
        stretches.bareOrders().text(bareFolders).c_str());
    std::printf("  the copy's time against the bare exchanges'   goal: none set\n");
    std::vector<Stretch> withWaits, withoutWaits;
    for (const CopyStretches::Piece& piece : stretches.stretches()) {
        withWaits.push_back(piece.withWaits);
        withoutWaits.push_back(piece.withoutWaits);
    }
    printAgainstBound("with the waits", withWaits);
    printAgainstBound("without them", withoutWaits);
}

}  // namespace

// The callback given to copyTree drives the stretches while the copy runs. Figures are printed
// only for a copy that completed with all its bounds measured.
bool measureTreeCopy(FolderActing& acting, OrderLogReader& log, const TreeCopyCase& run) {
    // Discards orders logged before this copy, which would otherwise be counted as the walk's.
    log.next();
    CopyStretches stretches(acting, log, run);
    // The acting side adds up its waits over its whole life, so the earlier total is taken off
    // below.
    const SessionWaits waitsBefore = acting.waits();
    const Clock::time_point start = Clock::now();
    // Tells a failed bound from a copy that ended by itself, since the callback answers false to a
    // stop request too and the two have their messages in different places.
    bool boundFailed = false;
    const TreeCopy copy = acting.copyTree(run.send, run.source, run.destination,
                                          [&](int number, const std::string& source) {
                                              if (stopRequested()) return false;
                                              boundFailed = !stretches.beforeFolder(number, source);
                                              return !boundFailed;
                                          });
    // Taken before finish, because the bound measured there lies after this reading and must not
    // be subtracted from it.
    const double total = since(start) - stretches.bareSeconds();
    SessionWaits waits = acting.waits();
    waits.sessions -= waitsBefore.sessions;
    waits.seconds -= waitsBefore.seconds;
    if (!copy.complete || boundFailed) {
        std::fprintf(stderr, "folder_bench: %s: %s\n", run.title.c_str(),
                     boundFailed ? stretches.error().c_str() : copy.error.c_str());
        return false;
    }
    if (!stretches.finish(copy.folders)) {
        std::fprintf(stderr, "folder_bench: %s: %s\n", run.title.c_str(),
                     stretches.error().c_str());
        return false;
    }
    printCopy(run, copy, stretches, total, waits);
    return true;
}

}  // namespace tandrel::bench
