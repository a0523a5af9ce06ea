// peer_bench: end-to-end figures of two program copies over one virtual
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
// copy's send into this side's receive, as a fetch's data go. So after every
// few data blocks (a stretch) this side asks for the files listing of a
// folder made to list to a little over two blocks and times the second
// block. A stretch counts only when that bound before and after it agree
// within 10%, and the ratios are over the kept stretches; the measurements'
// own time is left out of the stretches but not of the end-to-end speed.
//
// Not chosen: the round trip of a tiny order (message 56) is mostly the two
// sides' work for an order, not the line; block exchange by a helper pair of
// processes measures another placement of processes, the very fault. A
// send's data go this side's send into the serving copy's receive, the
// other way through the same handshake.
//
// Usage: peer_bench [--megabytes N] [--big-megabytes N] [--files N]
//                   [--stretch-blocks N]

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "acting_copy.h"
#include "cable_folder.h"
#include "serving_copy.h"
#include "stop_signals.h"
#include "stretch_report.h"
#include "system_figures.h"
#include "transfer_stretches.h"

using namespace tandrel::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int FilesListing = 38;
constexpr int FolderExists = 56;
constexpr size_t FullBlock = 52021;
const char* const ProbeFolder = "C:\\Probe";

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

bool writeFile(const std::string& path, uint64_t bytes) {
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 random(7);
    std::string chunk(1 << 20, '\0');
    for (uint64_t done = 0; done < bytes && out && !stopRequested(); done += chunk.size()) {
        for (size_t i = 0; i < chunk.size(); i += 8) {
            const uint64_t v = random();
            std::memcpy(&chunk[i], &v, 8);
        }
        out.write(chunk.data(),
                  static_cast<std::streamsize>(std::min<uint64_t>(chunk.size(), bytes - done)));
    }
    return out && !stopRequested();
}

void makeFiles(const std::string& folder, const std::string& stem, int first, int last) {
    QDir().mkpath(QString::fromStdString(folder));
    for (int i = first; i < last; ++i) std::ofstream(folder + "/" + stem + std::to_string(i));
}

// The folder whose listing the bound is measured with: long names keep it
// to a few hundred files, which the serving side lists in a few
// milliseconds. Its listing must fill the second of its blocks.
bool makeProbeFolder(const std::string& serverC, ActingCopy& acting) {
    const std::string stem = "probe-" + std::string(88, 'x') + "-";
    int files = 700;
    makeFiles(serverC + "/Probe", stem, 0, files);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ReplyTiming t = acting.request(FilesListing, ProbeFolder);
        if (t.ok && t.fullBlockRate > 0) return true;
        const size_t wanted = 2 * FullBlock + 2000;
        if (!t.ok || t.textBytes == 0 || t.textBytes >= wanted) return false;
        const int more = static_cast<int>((wanted - t.textBytes) * files / t.textBytes) + 10;
        makeFiles(serverC + "/Probe", stem, files, files + more);
        files += more;
    }
    return false;
}

struct Folders {
    QTemporaryDir dir;
    std::string server, local, serverC, localC;
};

bool makeFolders(Folders& f) {
    if (!f.dir.isValid()) return false;
    const QDir root(f.dir.path());
    f.server = root.filePath("server").toStdString();
    f.local = root.filePath("local").toStdString();
    f.serverC = f.server + "/C";
    f.localC = f.local + "/C";
    for (const std::string& c : {f.serverC, f.localC}) QDir().mkpath(QString::fromStdString(c));
    std::ofstream(f.server + "/Tandrel.Ini") << "[Drives]\nC=5," << f.serverC << "\n";
    std::ofstream(f.local + "/Tandrel.Ini") << "[Drives]\nC=5," << f.localC << "\n";
    return true;
}

struct Bench {
    Folders folders;
    ServingCopy server;
    ActingCopy acting;
    int stretchBlocks = 12;
};

// One transfer with its stretches; false when it failed or was stopped.
template <class Transfer>
bool measureTransfer(Bench& b, const std::string& title, uint64_t bytes, int segments,
                     Transfer transfer) {
    const pid_t server = static_cast<pid_t>(b.server.pid());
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
    const bool ok = transfer([&](int64_t done) { return recorder.afterBlock(done); }, error);
    const double took = seconds(start);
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
    std::printf("small order and reply: %.3f ms each\n", seconds(start) / 200 * 1e3);
    return true;
}

bool sendAndFetch(Bench& b, int megabytes) {
    const uint64_t size = uint64_t(megabytes) << 20;
    const std::string mb = std::to_string(megabytes) + " MB";
    const std::string localC = b.folders.localC;
    return writeFile(localC + "/send.bin", size) &&
           measureTransfer(b, "send " + mb, size, 8,
                           [&](const ActingCopy::BlockDone& done, std::string& error) {
                               return b.acting.sendFile("C:\\send.bin", "C:\\sent.bin", done,
                                                        error);
                           }) &&
           measureTransfer(b, "fetch " + mb, size, 8,
                           [&](const ActingCopy::BlockDone& done, std::string& error) {
                               return b.acting.fetchFile("C:\\sent.bin", "C:\\fetched.bin", done,
                                                         error);
                           });
}

bool bigFetch(Bench& b, int megabytes) {
    const uint64_t size = uint64_t(megabytes) << 20;
    const pid_t server = static_cast<pid_t>(b.server.pid());
    const long serverBefore = peakKilobytes(server), ownBefore = peakKilobytes(getpid());
    if (!writeFile(b.folders.serverC + "/big.bin", size)) return false;
    const bool ok =
        measureTransfer(b, "fetch " + std::to_string(megabytes) + " MB", size, 16,
                        [&](const ActingCopy::BlockDone& done, std::string& error) {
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
    makeFiles(b.folders.serverC + "/Many", "file", 0, fileCount);
    Clock::time_point start = Clock::now();
    const ReplyTiming remote = b.acting.request(FilesListing, "C:\\Many");
    const double remoteSeconds = seconds(start);
    start = Clock::now();
    const long local = listLocally(b.folders.server, "C:\\Many");
    const double localSeconds = seconds(start);
    start = Clock::now();
    int entries = 0;
    if (DIR* d = opendir((b.folders.serverC + "/Many").c_str())) {
        while (readdir(d)) ++entries;
        closedir(d);
    }
    const double bare = seconds(start);
    if (!remote.ok || local < 0) return false;
    std::printf(
        "list %d files: %.3f s through message 38 (%zu bytes, %d blocks), %.3f s locally "
        "(%.1fx), bare readdir %.4f s\n",
        fileCount, remoteSeconds, remote.textBytes, remote.blocks, localSeconds,
        remoteSeconds / localSeconds, bare);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    auto option = [&](const char* name, int fallback) {
        const qsizetype i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
    };
    const int megabytes = option("--megabytes", 32);
    const int bigMegabytes = option("--big-megabytes", 128);
    const int fileCount = option("--files", 10000);
    catchStopSignals();

    const CableFolder cables("peer-bench");
    Bench b;
    b.stretchBlocks = std::max(2, option("--stretch-blocks", 12));
    if (!cables.made() || !makeFolders(b.folders)) {
        std::fprintf(stderr, "peer_bench: cannot make the folders\n");
        return 1;
    }
    const std::string cable = cables.cable("link");
    std::string error;
    if (!b.server.start(TANDREL_BIN_DIR "/Tandrel", b.folders.server, cable,
                        QDir(b.folders.dir.path()).filePath("server.log").toStdString(), error)) {
        std::fprintf(stderr, "peer_bench: %s\n", error.c_str());
        return 1;
    }
    const char* map = std::getenv("TDLINK_PORTS");
    setenv("TDLINK_PORTS", (std::string(map ? map : "") + ",278=cable:" + cable).c_str(), 1);
    if (!b.acting.start(TANDREL_BIN_DIR, b.folders.local, error)) {
        std::fprintf(stderr, "peer_bench: %s\n", error.c_str());
        return 1;
    }
    if (!makeProbeFolder(b.folders.serverC, b.acting)) {
        std::fprintf(stderr, "peer_bench: the listing that measures the bound failed\n");
        return 1;
    }
    const bool ok = smallOrders(b) && sendAndFetch(b, megabytes) &&
                    (bigMegabytes <= 0 || bigFetch(b, bigMegabytes)) && listing(b, fileCount);
    if (!ok && stopRequested()) std::fprintf(stderr, "peer_bench: stopped\n");
    return ok ? 0 : 1;
}
