// tdlink_bench: the exchange of 52021-byte blocks between two processes over
// one virtual cable, against the bound that the bare round trip of the same
// two processes on the same cable implies (one round trip per nibble, 2n + 10
// nibbles per block).
//
// This machine moves its virtual processors about, and the round trip of two
// processes jumps between about 60-190 ns and 390-730 ns within seconds, so a
// bound taken at another time, or by another pair of processes, says little
// about the blocks. Here the round trip is measured between every group of
// blocks, a stretch, by the two processes that exchange them; a stretch
// counts only when the round trip before and after it agree within 10%.
//
// Each process plugs its cable end into a CableDevice, the device the
// library's driver path plugs a mapped port address into, and sends or
// receives the blocks through that device's workers. The round trips run the
// workers' own handshake on the same end's registers through CablePort, the
// port those workers run on: the INP32/OUT32 path would add the device
// table's lock and lookup to every register access, a cost the block workers
// never pay, and a plainer loop is no bound (see round_trips.h).

#include <sched.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "block_status.h"
#include "cable_folder.h"
#include "ports/cable_device.h"
#include "ports/cable_port.h"
#include "round_trips.h"
#include "stop_signals.h"
#include "stretch_figures.h"

namespace tandrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    int runs = 5;
    int blocks = 40;
    long roundTrips = 4000;
    int group = 1;
    TripLoop loop = TripLoop::Handshake;
};

const char* const Usage =
    "Usage: tdlink_bench [--runs N] [--blocks K] [--roundtrips M] [--group G]\n"
    "                    [--loop handshake|plain]\n"
    "  --runs N        runs, each with a new pair of processes (default 5)\n"
    "  --blocks K      52021-byte blocks per run (default 40)\n"
    "  --roundtrips M  round trips in each measurement of the bound, before the\n"
    "                  first group of blocks and after every group (default 4000)\n"
    "  --group G       blocks per stretch between two measurements (default 1)\n"
    "  --loop L        the round trips' loop: the block handshake's own (default) or\n"
    "                  a plain one on data bit 4\n";

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return false;
        if (name == "--loop") {
            const std::string loop = argv[++i];
            if (loop != "handshake" && loop != "plain") return false;
            s.loop = loop == "plain" ? TripLoop::Plain : TripLoop::Handshake;
            continue;
        }
        const long value = std::strtol(argv[++i], nullptr, 10);
        if (value <= 0) return false;
        if (name == "--runs") {
            s.runs = static_cast<int>(value);
        } else if (name == "--blocks") {
            s.blocks = static_cast<int>(value);
        } else if (name == "--roundtrips") {
            s.roundTrips = value + value % 2;  // even, see round_trips.h
        } else if (name == "--group") {
            s.group = static_cast<int>(value);
        } else {
            return false;
        }
    }
    return true;
}

constexpr double NibblesPerBlock = 2.0 * MaxBlockLength + 10;

// Bytes per second of blocks at one round trip per nibble.
double boundOf(double roundTrip) {
    return MaxBlockLength / (NibblesPerBlock * roundTrip);
}

int stretchCount(const Settings& s) {
    return (s.blocks + s.group - 1) / s.group;
}

int blocksIn(const Settings& s, int stretch) {
    return std::min(s.group, s.blocks - stretch * s.group);
}

// One end of the cable as the driver path plugs a port into it, on a
// perfect cable.
std::unique_ptr<CableDevice> plugIn(const std::string& cable, cable::End which) {
    std::unique_ptr<CableEnd> end;
    std::string message;
    if (CableEnd::attach(cable, which, end, message) != 0) {
        std::fprintf(stderr, "tdlink_bench: %s\n", message.c_str());
        return nullptr;
    }
    return std::make_unique<CableDevice>(std::move(end), nullptr);
}

CablePort portOf(const CableDevice& device) {
    return CablePort(device.end().dataRegister(), device.end().peerDataRegister(), nullptr);
}

// The argument lists the exported routines hand the workers.
bool sendOne(CableDevice& device, const std::string& text) {
    int16_t status = -1;
    device.runSend({.code = 1,
                    .length = static_cast<intptr_t>(text.size()),
                    .text = reinterpret_cast<intptr_t>(text.data()),
                    .timeout = 18,
                    .port = 0x378,
                    .status = reinterpret_cast<intptr_t>(&status)});
    return status == StatusOk;
}

bool receiveOne(CableDevice& device, std::string& area) {
    int32_t code = 0, length = 0, status = -1;
    device.runReceive({.code = reinterpret_cast<intptr_t>(&code),
                       .length = reinterpret_cast<intptr_t>(&length),
                       .text = reinterpret_cast<intptr_t>(area.data()),
                       .timeout = 18,
                       .port = 0x278,
                       .status = reinterpret_cast<intptr_t>(&status)});
    return status == StatusOk && length == static_cast<int32_t>(MaxBlockLength);
}

// A child process that runs `work` once it is ready; returns its pid, or -1
// when it could not start.
template <class Work>
pid_t startChild(Work work) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        _exit(work(ready[1]));
    }
    close(ready[1]);
    char c = 'n';
    const bool started = child > 0 && read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
    if (child > 0 && !started) waitpid(child, nullptr, 0);
    return started ? child : -1;
}

void signalReady(int fd, bool ok) {
    const char c = ok ? 'y' : 'n';
    (void)!write(fd, &c, 1);
    close(fd);
}

bool childSucceeded(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The child's half of a run: answer the warm-up and the round trips,
// receive a group of blocks, answer again, and so on. Exit status 0 when all went through.
int childRun(const std::string& cable, const Settings& s, int readyFd) {
    const std::unique_ptr<CableDevice> device = plugIn(cable, cable::End::B);
    signalReady(readyFd, device != nullptr);
    if (!device) return 1;
    CablePort port = portOf(*device);
    std::string area(MaxBlockLength, '\0');
    if (!answerRoundTrips(port, s.roundTrips, s.loop)) return 1;  // the warm-up
    for (int stretch = 0;; ++stretch) {
        if (!answerRoundTrips(port, s.roundTrips, s.loop)) return 1;
        if (stretch == stretchCount(s)) return 0;
        for (int i = 0; i < blocksIn(s, stretch); ++i) {
            if (!receiveOne(*device, area)) return 1;
        }
    }
}

struct RunFigures {
    std::vector<Stretch> stretches;
    std::vector<double> roundTrips;
};

// One run with a new pair of processes. False when a block or a round trip
// failed, or a stop was asked for.
bool measureRun(const std::string& cable, const Settings& s, RunFigures& figures) {
    const pid_t child = startChild([&](int readyFd) { return childRun(cable, s, readyFd); });
    if (child < 0) return false;
    // A child left without a peer gives up after a second of silence.
    std::unique_ptr<CableDevice> device = plugIn(cable, cable::End::A);
    bool ok = device != nullptr;
    if (ok) {
        CablePort port = portOf(*device);
        const std::string text(MaxBlockLength, '\xA5');
        // A warm-up first: the child may still be on its way into the loop.
        double before = timeRoundTrips(port, s.roundTrips, s.loop);
        if (before > 0) before = timeRoundTrips(port, s.roundTrips, s.loop);
        ok = before > 0;
        figures.roundTrips.push_back(before);
        for (int stretch = 0; ok && stretch < stretchCount(s) && !stopRequested(); ++stretch) {
            const int blocks = blocksIn(s, stretch);
            const Clock::time_point start = Clock::now();
            for (int i = 0; ok && i < blocks; ++i) ok = sendOne(*device, text);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const double after = ok ? timeRoundTrips(port, s.roundTrips, s.loop) : -1;
            ok = after > 0;
            if (!ok) break;
            figures.roundTrips.push_back(after);
            figures.stretches.push_back(
                {double(blocks) * MaxBlockLength, seconds, boundOf(before), boundOf(after)});
            before = after;
        }
    }
    device.reset();
    return childSucceeded(child) && ok && !stopRequested();
}

// Every stretch's ratio against the mean of its two bounds, kept or not: what
// the figure would be without the agreement test.
double medianOfAll(const std::vector<Stretch>& stretches) {
    std::vector<double> ratios;
    ratios.reserve(stretches.size());
    for (const Stretch& s : stretches) ratios.push_back(s.ratio());
    return median(ratios);
}

void printRun(int run, const RunFigures& f, const Settings& s) {
    const StretchSummary sum = summarize(f.stretches);
    const auto [low, high] = std::minmax_element(f.roundTrips.begin(), f.roundTrips.end());
    std::printf(
        "run %d: %zu stretches of %d block(s), %zu kept; round trip %.0f-%.0f ns (median %.0f); "
        "ratio over kept: median %.3f (%.3f-%.3f), total %.3f\n",
        run, sum.total, s.group, sum.kept, *low * 1e9, *high * 1e9, median(f.roundTrips) * 1e9,
        sum.medianRatio, sum.lowestRatio, sum.highestRatio, sum.totalRatio);
}

void printAll(const std::vector<Stretch>& all) {
    const StretchSummary sum = summarize(all);
    std::vector<double> rates, bounds;
    for (const Stretch& s : all) {
        if (!s.kept()) continue;
        rates.push_back(s.rate());
        bounds.push_back(s.bound());
    }
    std::printf(
        "all runs: %zu stretches, %zu kept (round trip before and after within %.0f%%)\n"
        "  kept: blocks %.2f MB/s, bound %.2f MB/s (medians); ratio blocks/bound median %.3f, "
        "total %.3f (time at the bound / time taken)\n"
        "  median ratio of all stretches, kept or not: %.3f\n",
        sum.total, sum.kept, BoundAgreement * 100, median(rates) / 1e6, median(bounds) / 1e6,
        sum.medianRatio, sum.totalRatio, medianOfAll(all));
}

int processors() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

int runAll(const Settings& settings, const std::string& cable) {
    std::printf(
        "processors: %d; blocks of %u bytes (%.0f nibbles); bound: %ld round trips of the %s "
        "loop\n",
        processors(), MaxBlockLength, NibblesPerBlock, settings.roundTrips,
        settings.loop == TripLoop::Plain ? "plain" : "handshake's");
    std::vector<Stretch> all;
    for (int run = 1; run <= settings.runs; ++run) {
        RunFigures figures;
        if (!measureRun(cable, settings, figures)) {
            std::fprintf(stderr, "tdlink_bench: run %d %s\n", run,
                         stopRequested() ? "stopped" : "failed");
            return 1;
        }
        printRun(run, figures, settings);
        all.insert(all.end(), figures.stretches.begin(), figures.stretches.end());
    }
    printAll(all);
    return 0;
}

}  // namespace
}  // namespace tandrel::bench

int main(int argc, char** argv) {
    using namespace tandrel::bench;
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    catchStopSignals();
    unsetenv("TDLINK_FAULTS");
    const CableFolder folder("tdlink-bench");
    if (!folder.made()) {
        std::perror("tdlink_bench: cannot make a folder for the cable");
        return 1;
    }
    return runAll(settings, folder.cable("blocks"));
}
