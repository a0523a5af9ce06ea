// tdlink_bench: in one run, (a) the bare round trip of two processes on the
// data bytes of one cable file, and (b) the exchange of 52021-byte blocks
// between two processes over a cable. One round trip per nibble and 2n + 10
// nibbles per block make (a) a bound for (b).

#include <sched.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "block_status.h"
#include "port_paths.h"
#include "ports/cable_end.h"
#include "ports/cable_port.h"
#include "ports/device_table.h"

namespace tandrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    int runs = 5;
    int blocks = 40;
    long roundTrips = 500'000;
};

const char* const Usage =
    "Usage: tdlink_bench [--runs N] [--blocks K] [--roundtrips M]\n"
    "  --runs N        measurements of both figures (default 5); the median is reported\n"
    "  --blocks K      52021-byte blocks per run (default 40)\n"
    "  --roundtrips M  round trips before and again after the blocks (default 500000)\n";

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return false;
        const long value = std::strtol(argv[++i], nullptr, 10);
        if (value <= 0) return false;
        if (name == "--runs") {
            s.runs = static_cast<int>(value);
        } else if (name == "--blocks") {
            s.blocks = static_cast<int>(value);
        } else if (name == "--roundtrips") {
            s.roundTrips = value;
        } else {
            return false;
        }
    }
    return true;
}

// One toggle of data bit 4 answered by the peer's, read through the same
// polite status reads the block workers use.
void waitForLevel(CablePort& port, uint8_t level) {
    const uint8_t wanted = level ? 0x00 : 0x80;
    while ((port.status() & 0x80) != wanted) {
    }
}

// A child process that runs `work` once the parent may start; returns its pid.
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
    char c;
    const bool started = read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
    return started ? child : -1;
}

void signalReady(int fd, bool ok) {
    const char c = ok ? 'y' : 'n';
    (void)!write(fd, &c, 1);
    close(fd);
}

bool childSucceeded(pid_t child) {
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The child's half of one run: answer the round trips, receive the blocks,
// answer the round trips again. Exit status 0 when every block went through.
int childRun(const std::string& roundTripCable, const Settings& s, int readyFd) {
    std::unique_ptr<CableEnd> end;
    std::string message;
    bool ok = CableEnd::attach(roundTripCable, cable::End::B, end, message) == 0 &&
              driverTable().open(0x278, message) == 0;
    if (!ok) std::fprintf(stderr, "tdlink_bench: %s\n", message.c_str());
    signalReady(readyFd, ok);
    if (!ok) return 1;
    CablePort port(end->dataRegister(), end->peerDataRegister(), nullptr);
    auto answer = [&] {
        for (long i = 0; i < s.roundTrips; ++i) {
            const uint8_t level = i % 2 == 0 ? 0x10 : 0x00;
            waitForLevel(port, level);
            port.data(level);
        }
    };
    answer();
    std::string area(MaxBlockLength, '\0');
    for (int i = 0; i < s.blocks; ++i) {
        int32_t code = 0, length = 0, status = -1;
        receiveBlock32(systemPaths(), &code, &length, area.data(), -1, 18, 0x278, &status);
        ok = ok && status == StatusOk && length == static_cast<int32_t>(MaxBlockLength);
    }
    answer();
    return ok ? 0 : 1;
}

double roundTrips(CablePort& port, long count) {
    const Clock::time_point start = Clock::now();
    for (long i = 0; i < count; ++i) {
        const uint8_t level = i % 2 == 0 ? 0x10 : 0x00;
        port.data(level);
        waitForLevel(port, level);
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(count);
}

struct RunFigures {
    double roundTripBefore = 0;
    double roundTripAfter = 0;
    double bytesPerSecond = 0;
};

// One run: both figures from the same two processes, the round trip taken
// just before and just after the blocks, so that both see the same placement
// of the processes on the machine. False when a block failed.
bool measureRun(const std::string& roundTripCable, const Settings& s, RunFigures& figures) {
    std::string message;
    std::unique_ptr<CableEnd> end;
    if (CableEnd::attach(roundTripCable, cable::End::A, end, message) != 0) {
        std::fprintf(stderr, "tdlink_bench: %s\n", message.c_str());
        return false;
    }
    const pid_t child = startChild([&](int readyFd) {
        end.reset();
        return childRun(roundTripCable, s, readyFd);
    });
    if (child < 0) return false;
    CablePort port(end->dataRegister(), end->peerDataRegister(), nullptr);
    figures.roundTripBefore = roundTrips(port, s.roundTrips);
    const std::string text(MaxBlockLength, '\xA5');
    bool ok = true;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < s.blocks; ++i) {
        int16_t status = -1;
        sendBlock32(systemPaths(), 1, static_cast<int32_t>(MaxBlockLength), text.data(), -1, 18,
                    0x378, &status);
        ok = ok && status == StatusOk;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.bytesPerSecond = static_cast<double>(s.blocks) * MaxBlockLength / seconds;
    figures.roundTripAfter = roundTrips(port, s.roundTrips);
    return childSucceeded(child) && ok;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int processors() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

}  // namespace
}  // namespace tandrel::bench

int main(int argc, char** argv) {
    using namespace tandrel;
    using namespace tandrel::bench;
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    std::string folder = defaultCableFolder() + "/tdlink-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("tdlink_bench: cannot make a folder for the cables");
        return 1;
    }
    const std::string roundTripCable = folder + "/round-trip";
    const std::string blockCable = folder + "/blocks";
    setenv("TDLINK_PORTS",
           ("378=cable:" + blockCable + "#A,278=cable:" + blockCable + "#B").c_str(), 1);
    unsetenv("TDLINK_FAULTS");
    std::string message;
    if (driverTable().open(0x378, message) != 0) {
        std::fprintf(stderr, "tdlink_bench: %s\n", message.c_str());
        return 1;
    }
    const double nibbles = 2.0 * MaxBlockLength + 10;
    std::printf("processors: %d; blocks of %u bytes (%.0f nibbles)\n", processors(), MaxBlockLength,
                nibbles);
    std::vector<double> trips, rates, bounds, ratios;
    for (int run = 1; run <= settings.runs; ++run) {
        RunFigures f;
        if (!measureRun(roundTripCable, settings, f)) {
            std::fprintf(stderr, "tdlink_bench: run %d failed\n", run);
            return 1;
        }
        const double trip = (f.roundTripBefore + f.roundTripAfter) / 2;
        const double bound = MaxBlockLength / (nibbles * trip);
        trips.push_back(trip);
        rates.push_back(f.bytesPerSecond);
        bounds.push_back(bound);
        ratios.push_back(f.bytesPerSecond / bound);
        std::printf(
            "run %d: round trip %.1f ns (%.1f before, %.1f after), bound %.0f bytes/s; "
            "blocks %.0f bytes/s; ratio %.3f\n",
            run, trip * 1e9, f.roundTripBefore * 1e9, f.roundTripAfter * 1e9, bound,
            f.bytesPerSecond, f.bytesPerSecond / bound);
    }
    std::printf("median: round trip %.1f ns, bound %.0f bytes/s; blocks %.0f bytes/s; ratio %.3f\n",
                median(trips) * 1e9, median(bounds), median(rates), median(ratios));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
