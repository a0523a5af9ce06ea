/*
 * Runs the program in child processes, lets them calm down and measures them together over one
 * stretch of time. startInstance launches a process and waits for a log line where one is
 * expected, settle waits for its processor use to drop, and measureLoads takes the difference of
 * two readings. searchingInstances does this with three instances on separate cables, while
 * joinedInstances first brings two pairs together through joinAndList. Loads come back in the
 * order the instances were passed, and the printing code relies on that order.
 */
#include "instance_loads.h"

#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "instance_logs.h"
#include "process_figures.h"
#include "program_instance.h"
#include "stop_signals.h"

namespace tandrel::bench {
namespace {

constexpr double SearchShareGoal = 0.05;
// Serves twice: as the goal for the printed verdict and as the level joinAndList waits for after a
// listing.
constexpr double IdleShareGoal = 0.02;
constexpr long IdleGapGoalMs = 60;

enum class Kind { Serving, Window, ProbedWindow };

bool startInstance(Run& run, ProgramInstance& instance, Kind kind, const InstanceFolder& folder,
                   const std::string& cable, const std::string& logName) {
    QStringList environment;
    // Offscreen, the window instances need no display.
    if (kind != Kind::Serving) environment << "QT_QPA_PLATFORM=offscreen";
    if (kind == Kind::ProbedWindow) environment << "TANDREL_LOOP_GAPS=1";
    std::string error;
    if (!instance.start(Program, instanceArguments(folder.program, cable, kind == Kind::Serving),
                        environment, run.folders.path(logName), error)) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return false;
    }
    // An instance without windows says so as its search starts, a probed
    // window instance once its event loop runs; a plain one says nothing.
    const char* ready = kind == Kind::Serving        ? "looking for the other PC"
                        : kind == Kind::ProbedWindow ? "longest event loop gap"
                                                     : nullptr;
    // A plain window instance returns here right after its launch, so the caller has to wait for
    // its start-up with settle.
    if (!ready || instance.waitForLog(ready, 20)) return true;
    std::fprintf(stderr, "window_bench: a copy did not start:\n%s", instance.log().c_str());
    return false;
}

// Waits, up to `seconds`, until the instance uses less than `share` of a
// processor: its start-up or its listings are over. False only when it
// ended or a stop came.
bool settle(const ProgramInstance& instance, double share, double seconds) {
    // Running out of time is no failure: an instance that is still busy but alive gets measured as
    // it is.
    return waitUntilCalm(instance, share, seconds) || (instance.running() && !stopRequested());
}

struct InstanceLoad {
    double share = 0;  // of one processor
    LoopGaps gaps;
    int orders = 0;  // that a serving instance logged meanwhile
};

// Measures `instances` over the same `seconds`; false when one ended or a stop came.
bool measureLoads(const std::vector<const ProgramInstance*>& instances, double seconds,
                  std::vector<InstanceLoad>& loads) {
    std::vector<double> cpu;
    std::vector<size_t> logAt;
    for (const ProgramInstance* instance : instances) {
        cpu.push_back(processorSeconds(instance->pid()));
        // Remembers where the log ends now, so that gaps and orders from the start-up or the
        // listing stay out of the figures.
        logAt.push_back(instance->log().size());
    }
    const Clock::time_point start = Clock::now();
    if (!pause(seconds)) return false;
    // The shares are divided by the time that really passed, which can be longer than the
    // `seconds` asked for.
    const double took = since(start);
    loads.clear();
    for (size_t i = 0; i < instances.size(); ++i) {
        // Checked before the second reading, because processorSeconds gives -1 for a process it
        // cannot find and the difference would be meaningless.
        if (!instances[i]->running()) return false;
        const std::string log = instances[i]->log();
        // With 12.3 s used before and 12.8 s after a stretch of 10 s, the share is 0.5 / 10 =
        // 0.05, printed as 5.00%.
        loads.push_back({(processorSeconds(instances[i]->pid()) - cpu[i]) / took,
                         loopGaps(log, logAt[i]), loggedOrders(log, logAt[i])});
    }
    return true;
}

// A serving instance and a window instance on one cable.
struct Pair {
    // window is declared after serve and so is destroyed before it, the same order in which
    // joinAndList stops them.
    ProgramInstance serve, window;
    InstanceFolder serveFolder, windowFolder;
    std::string cable;
    Kind windowKind = Kind::Window;
    std::string name;
};

// The pair joined through the search with both lists of the window
// instance filled: the window instance opens its saved remote folder whichever side ran
// the handshake. A join that lists nothing is tried again.
bool joinAndList(Run& run, Pair& pair) {
    for (int attempt = 1; attempt <= run.options.attempts; ++attempt) {
        const Clock::time_point start = Clock::now();
        // The serving instance comes first, and startInstance returns only once its log shows the
        // search, so the window instance starts against a side that is already looking.
        if (!startInstance(run, pair.serve, Kind::Serving, pair.serveFolder, pair.cable,
                           pair.name + "-serve.log") ||
            !startInstance(run, pair.window, pair.windowKind, pair.windowFolder, pair.cable,
                           pair.name + "-window.log"))
            return false;
        // No join within 60 s ends the whole attempt loop; only a join without a listing is tried
        // again.
        if (!pair.serve.waitForLog("connected to", 60)) {
            std::fprintf(stderr, "window_bench: the copies did not join:\n%s",
                         pair.serve.log().c_str());
            return false;
        }
        // Only the wording of the printed lines depends on this, not the course of the attempt.
        const char* asker = pair.serve.log().find("the other side asked") != std::string::npos
                                ? "the window copy"
                                : "the serving copy";
        // Order 38 is the request for a files listing. The space after the number keeps a longer
        // one such as 380 from matching.
        if (pair.serve.waitForLog("order 38 ", 30)) {
            std::printf("  %s joined in %.1f s (attempt %d, %s ran the handshake)\n",
                        pair.name.c_str(), since(start), attempt, asker);
            return settle(pair.window, IdleShareGoal, 60);
        }
        std::printf(
            "  %s, attempt %d: %s ran the handshake and no files listing came; "
            "joining again\n",
            pair.name.c_str(), attempt, asker);
        // Both sides are stopped, so that the next attempt starts two new processes on the same
        // cable and with the same log names.
        pair.window.stop();
        pair.serve.stop();
        if (stopRequested()) return false;
    }
    std::fprintf(stderr, "window_bench: %s: no join in %d attempts listed the remote folder\n",
                 pair.name.c_str(), run.options.attempts);
    return false;
}

}  // namespace

bool searchingInstances(Run& run) {
    ProgramInstance serve, window, probed;
    // Each instance has a cable of its own, so none finds a partner. The chain stops at the first
    // one that fails to start.
    const bool started =
        startInstance(run, serve, Kind::Serving, run.folders.instanceFolder("alone-serve"),
                      run.cables.cable("alone-1"), "alone-serve.log") &&
        startInstance(run, window, Kind::Window, run.folders.instanceFolder("alone-window"),
                      run.cables.cable("alone-2"), "alone-window.log") &&
        startInstance(run, probed, Kind::ProbedWindow, run.folders.instanceFolder("alone-probed"),
                      run.cables.cable("alone-3"), "alone-probed.log");
    // Searching, an instance takes a few percent; its start-up far more.
    std::vector<InstanceLoad> loads;
    // Only the plain window instance is waited for here, as the other two have already shown their
    // log lines. The level is 2 * 0.05, a tenth of a processor, above the goal so that normal
    // searching passes it.
    if (!started || !settle(window, 2 * SearchShareGoal, 20) ||
        !measureLoads({&serve, &window, &probed}, run.options.seconds, loads))
        return false;
    std::printf("searching with nobody on the cable, over %.0f s:\n", run.options.seconds);
    // Indexes follow the list given to measureLoads: 0 is the serving instance, 1 the plain
    // window, 2 the probed one, which is printed apart without a goal.
    for (size_t i = 0; i < 2; ++i) {
        std::printf("  %s %.2f%% of a processor (goal under %.0f%%: %s)\n",
                    i == 0 ? "without windows:" : "window copy:    ", loads[i].share * 100,
                    SearchShareGoal * 100, verdict(loads[i].share < SearchShareGoal));
    }
    std::printf("  the window copy's peak memory %ld kB\n", peakKilobytes(window.pid()));
    std::printf(
        "  window copy with the gap probe: %.2f%% of a processor, longest event loop gap %ld ms\n",
        loads[2].share * 100, loads[2].gaps.longestMs);
    return true;
}

bool joinedInstances(Run& run) {
    Pair plain, probed;
    plain.name = "window copy";
    plain.serveFolder = run.server;
    // The plain pair reuses the folders that main made; the probed pair runs at the same time and
    // gets its own below.
    plain.windowFolder = run.window;
    plain.cable = run.cables.cable("joined-1");
    probed.name = "probed window copy";
    probed.windowKind = Kind::ProbedWindow;
    probed.cable = run.cables.cable("joined-2");
    std::printf("joined through the search, %d files listed on each side:\n", run.options.files);
    if (!makeInstanceFolders(run, "server-2", "window-2", probed.serveFolder,
                             probed.windowFolder)) {
        std::fprintf(stderr, "window_bench: cannot make the files\n");
        return false;
    }
    std::vector<InstanceLoad> loads;
    // The first pair stays joined while the second one joins, so that all are measured over the
    // same seconds. Loads 0 and 1 are then the plain and the probed window, 2 the plain pair's
    // serving instance.
    if (!joinAndList(run, plain) || !joinAndList(run, probed) ||
        !measureLoads({&plain.window, &probed.window, &plain.serve}, run.options.seconds, loads))
        return false;
    std::printf("  peak memory of the window copy %ld kB\n", peakKilobytes(plain.window.pid()));
    std::printf("  idle over %.0f s: %.2f%% of a processor (goal under %.0f%%: %s)\n",
                run.options.seconds, loads[0].share * 100, IdleShareGoal * 100,
                verdict(loads[0].share < IdleShareGoal));
    const LoopGaps& gaps = loads[1].gaps;
    // longestMs stays -1 when no report came, which would pass as under 60 ms without the test for
    // >= 0.
    std::printf(
        "  longest event loop gap %ld ms over %d reports (goal under %ld ms: %s); that copy "
        "%.2f%% of a processor with its probe\n",
        gaps.longestMs, gaps.reports, IdleGapGoalMs,
        verdict(gaps.longestMs >= 0 && gaps.longestMs < IdleGapGoalMs), loads[1].share * 100);
    std::printf("  the serving copy meanwhile: %.2f%% of a processor, %d orders\n",
                loads[2].share * 100, loads[2].orders);
    return true;
}

}  // namespace tandrel::bench
