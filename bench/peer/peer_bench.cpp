// peer_bench: end-to-end figures of two program instances over one virtual
// cable, this process acting and the program itself (Tandrel --serve)
// serving in a child process:
//   - sending and fetching a file, as throughput and against the block
//     exchange of the same two processes, measured between the blocks;
//   - a large fetch (--big-megabytes) the same way, with its run over time;
//   - listing a folder of 10,000 files through message 38 against listing it
//     locally;
//   - the peak memory of both sides over the large transfer.
//
// The bound. The round trip of two processes on this machine changes several
// times over within seconds as the virtual processors move, so only a bound
// taken by the same two processes on the same cable at the same time fits a
// transfer. The serving side is the real program and runs no bare round
// trips; but a reply of several blocks leaves it back to back once the
// order's work is done, and every block after the first is then the port
// library's bare block exchange between these two processes: the serving
// instance's send into this side's receive, as a fetch's data go. So after every
// few data blocks (a stretch) this side asks for the files listing of a
// folder made to list to a little over two blocks and times the second
// block. A stretch counts only when that bound before and after it agree
// within 10%, and the ratios are over the kept stretches; the measurements'
// own time is left out of the stretches but not of the end-to-end speed.
//
// Not chosen: the round trip of a tiny order (message 56) is mostly the two
// sides' work for an order, not the line; block exchange by a helper pair of
// processes measures another placement of processes, the very fault. A
// send's data go this side's send into the serving instance's receive, the
// other way through the same handshake.
//
// Usage: peer_bench [--megabytes N] [--big-megabytes N] [--files N]
//                   [--stretch-blocks N]

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "acting_instance.h"
#include "bench_arguments.h"
#include "bench_clock.h"
#include "bench_files.h"
#include "cable_folder.h"
#include "instance_folders.h"
#include "process_figures.h"
#include "program_instance.h"
#include "stop_signals.h"
#include "stretch_report.h"
#include "system_figures.h"
#include "transfer_stretches.h"

using namespace tandrel::bench;

namespace {

constexpr int FilesListing = 38;
constexpr int FolderExists = 56;

struct Bench {
    RunFolders folders;
    InstanceFolder server, local;
    ProgramInstance serving;
    ActingInstance acting;
    int stretchBlocks = 12;
};

// One transfer with its stretches; false when it failed or was stopped.
template <class Transfer>
bool measureTransfer(Bench& b, const std::string& title, uint64_t bytes, int segments,
                     Transfer transfer) {
    const pid_t server = b.serving.pid();
    StretchRecorder recorder(
        b.stretchBlocks,
        [&] {
            const ReplyTiming t = b.acting.request(FilesListing, ProbeFolder);
            return t.ok ? t.fullBlockRate : 0.0;
        },
        [&] {
            return Snapshot{b.acting.linkTimes(), systemFigures(server)};
        });
    std::string error;
    const Clock::time_point start = Clock::now();
    bool ok = transfer([&](int64_t done) { return recorder.afterBlock(done); }, error);
    const double took = since(start);
    if (ok && !recorder.measured()) {
        error = "the bound could not be measured";
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "peer_bench: %s failed: %s\n", title.c_str(), error.c_str());
        return false;
    }
    printTransfer(title, bytes, took, recorder, segments);
    return true;
}

bool smallOrders(Bench& b) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 200; ++i) {
        if (!b.acting.request(FolderExists, "C:\\").ok) return false;
    }
    std::printf("small order and reply: %.3f ms each\n", since(start) / 200 * 1e3);
    return true;
}

bool sendAndFetch(Bench& b, int megabytes) {
    const uint64_t size = uint64_t(megabytes) << 20;
    const std::string mb = std::to_string(megabytes) + " MB";
    return writeRandomFile(b.local.native("C:\\send.bin"), size) &&
           measureTransfer(b, "send " + mb, size, 8,
                           [&](const ActingInstance::BlockDone& done, std::string& error) {
                               return b.acting.sendFile("C:\\send.bin", "C:\\sent.bin", done,
                                                        error);
                           }) &&
           measureTransfer(b, "fetch " + mb, size, 8,
                           [&](const ActingInstance::BlockDone& done, std::string& error) {
                               return b.acting.fetchFile("C:\\sent.bin", "C:\\fetched.bin", done,
                                                         error);
                           });
}

bool bigFetch(Bench& b, int megabytes) {
    const uint64_t size = uint64_t(megabytes) << 20;
    const pid_t server = b.serving.pid();
    const long serverBefore = peakKilobytes(server), ownBefore = peakKilobytes(getpid());
    if (!writeRandomFile(b.server.native("C:\\big.bin"), size)) return false;
    const bool ok =
        measureTransfer(b, "fetch " + std::to_string(megabytes) + " MB", size, 16,
                        [&](const ActingInstance::BlockDone& done, std::string& error) {
                            return b.acting.fetchFile("C:\\big.bin", "C:\\big.bin", done, error);
                        });
    if (ok) {
        std::printf(
            "  peak memory: serving copy %ld kB (%ld kB before), acting copy %ld kB (%ld kB "
            "before)\n",
            peakKilobytes(server), serverBefore, peakKilobytes(getpid()), ownBefore);
    }
    return ok;
}

bool listing(Bench& b, int fileCount) {
    const std::string many = b.server.native("C:\\Many");
    makeEmptyFiles(many, "file", 0, fileCount);
    Clock::time_point start = Clock::now();
    const ReplyTiming remote = b.acting.request(FilesListing, "C:\\Many");
    const double remoteSeconds = since(start);
    start = Clock::now();
    const long local = listLocally(b.server.program, "C:\\Many");
    const double localSeconds = since(start);
    start = Clock::now();
    int entries = 0;
    if (DIR* d = opendir(many.c_str())) {
        while (readdir(d)) ++entries;
        closedir(d);
    }
    const double bare = since(start);
    if (!remote.ok || local < 0) return false;
    std::printf(
        "list %d files: %.3f s through message 38 (%zu bytes, %d blocks), %.3f s locally "
        "(%.1fx), bare readdir %.4f s\n",
        fileCount, remoteSeconds, remote.textBytes, remote.blocks, localSeconds,
        remoteSeconds / localSeconds, bare);
    return true;
}

// The serving instance on a cable of the run's own, and this process's acting
// instance plugged into it.
bool startInstances(Bench& b, const CableFolder& cables) {
    b.server = b.folders.instanceFolder("server");
    b.local = b.folders.instanceFolder("local");
    if (!cables.made() || !b.folders.made() || !b.server.made || !b.local.made) {
        std::fprintf(stderr, "peer_bench: cannot make the folders\n");
        return false;
    }
    const std::string cable = cables.cable("link");
    std::string error;
    if (!startServing(b.serving, TANDREL_BIN_DIR "/Tandrel", b.server.program, cable,
                      b.folders.path("server.log"), error, 5)) {
        std::fprintf(stderr, "peer_bench: %s\n", error.c_str());
        return false;
    }
    const char* map = std::getenv("TDLINK_PORTS");
    setenv("TDLINK_PORTS", (std::string(map ? map : "") + ",278=cable:" + cable).c_str(), 1);
    if (!b.acting.start(TANDREL_BIN_DIR, b.local.program, error)) {
        std::fprintf(stderr, "peer_bench: %s\n", error.c_str());
        return false;
    }
    if (!makeProbeFolder(b.server.native(ProbeFolder),
                         [&] { return b.acting.request(FilesListing, ProbeFolder); })) {
        std::fprintf(stderr, "peer_bench: the listing that measures the bound failed\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const Arguments args(QCoreApplication::arguments());
    const int megabytes = args.integer("--megabytes", 32);
    const int bigMegabytes = args.integer("--big-megabytes", 128);
    const int fileCount = args.integer("--files", 10000);
    catchStopSignals();

    const CableFolder cables("peer-bench");
    Bench b;
    b.stretchBlocks = std::max(2, args.integer("--stretch-blocks", 12));
    if (!startInstances(b, cables)) return 1;
    const bool ok = smallOrders(b) && sendAndFetch(b, megabytes) &&
                    (bigMegabytes <= 0 || bigFetch(b, bigMegabytes)) && listing(b, fileCount);
    if (!ok && stopRequested()) std::fprintf(stderr, "peer_bench: stopped\n");
    return ok ? 0 : 1;
}
