// End-to-end figures of two program copies over one virtual cable:
//   - block throughput of the port library alone (two processes, 52021-byte
//     blocks), the bound a file transfer can reach;
//   - sending and fetching a file between an acting copy (this process) and
//     a serving copy (Tandrel --serve), as throughput and as a ratio to it;
//   - listing a folder of 10,000 files through message 38 against listing
//     it locally;
//   - the peak memory of both sides during a large transfer.
// Usage: peer_bench [--megabytes N] [--big-megabytes N] [--files N]

#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "app/core/app_state.h"
#include "app/frame/command_line.h"
#include "app/core/headless_ui.h"
#include "app/frame/startup.h"
#include "app/link/port_link.h"
#include "app/link/request_reply.h"
#include "app/files/folder_listing.h"
#include "app/transfer/file_copy.h"

using namespace tandrel;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

long peakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void writeFile(const std::string& path, uint64_t bytes) {
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 random(7);
    std::string chunk(1 << 20, '\0');
    for (uint64_t done = 0; done < bytes; done += chunk.size()) {
        for (size_t i = 0; i < chunk.size(); i += 8) {
            const uint64_t v = random();
            std::memcpy(&chunk[i], &v, 8);
        }
        out.write(chunk.data(),
                  static_cast<std::streamsize>(std::min<uint64_t>(chunk.size(), bytes - done)));
    }
}

// Blocks per second of the bare library: a child sends, this process receives.
double blockThroughput(const std::string& cable, int blocks) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("TDLINK_PORTS", ("378=cable:" + cable + "#A").c_str(), 1);
        TdLink32Library lib(TANDREL_BIN_DIR);
        std::string text(52021, 'x');
        for (int i = 0; i < blocks;) {
            if (lib.sendBlock32(39, 52021, text.data(), -1, 18, 0x378) == 0) ++i;
        }
        _exit(0);
    }
    // The port library keeps its port map for the life of the process:
    // this side uses an address the transfers below do not.
    setenv("TDLINK_PORTS", ("3bc=cable:" + cable + "#B").c_str(), 1);
    TdLink32Library lib(TANDREL_BIN_DIR);
    std::string text(52021, '\0');
    Clock::time_point start;
    for (int i = 0; i < blocks;) {
        int32_t code = 0, length = 0, status = 0;
        lib.receiveBlock32(code, length, text.data(), -1, 18, 0x3BC, status);
        if (status != 0) continue;
        if (i++ == 0) start = Clock::now();  // from the end of the first block
    }
    waitpid(child, nullptr, 0);
    return (blocks - 1) * 52021.0 / seconds(start);
}

struct Copies {
    QTemporaryDir dir;
    std::string serverC, localC;
    QProcess server;
    AppState state;
    HeadlessUi ui;
    TdLink32Library library{TANDREL_BIN_DIR};
};

bool startCopies(Copies& c, const std::string& cable) {
    QDir root(c.dir.path());
    for (const char* sub : {"server/C", "local/C"}) root.mkpath(sub);
    c.serverC = root.filePath("server/C").toStdString();
    c.localC = root.filePath("local/C").toStdString();
    std::ofstream(root.filePath("server/Tandrel.Ini").toStdString())
        << "[Drives]\nC=5," << c.serverC << "\n";
    std::ofstream(root.filePath("local/Tandrel.Ini").toStdString())
        << "[Drives]\nC=5," << c.localC << "\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TDLINK_PORTS");
    c.server.setProcessEnvironment(env);
    c.server.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    c.server.start(TANDREL_BIN_DIR "/Tandrel", {"--serve", "--folder", root.filePath("server"),
                                                "--cable", QString::fromStdString(cable)});
    if (!c.server.waitForStarted()) return false;
    for (int i = 0; i < 100 && !c.server.readAllStandardError().contains("serving"); ++i)
        c.server.waitForReadyRead(50);
    const char* map = std::getenv("TDLINK_PORTS");
    setenv("TDLINK_PORTS", (std::string(map ? map : "") + ",278=cable:" + cable).c_str(), 1);
    c.state.programFolder = root.filePath("local");
    c.state.ui = &c.ui;
    c.state.link = &c.library;
    c.state.PortBase = 0x278;
    std::string error;
    return c.library.load() && loadProgramSettings(c.state, error);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char* name, int fallback) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
    };
    const int megabytes = option("--megabytes", 64);
    const int bigMegabytes = option("--big-megabytes", 1024);
    const int fileCount = option("--files", 10000);
    const std::string cable = "peer-bench-" + std::to_string(getpid());

    const double bound = blockThroughput(cable + "-blocks", 200);
    std::printf("block exchange: %.2f MB/s (52021-byte blocks, library alone)\n", bound / 1e6);

    Copies c;
    if (!startCopies(c, cable)) {
        std::fprintf(stderr, "peer_bench: cannot start the serving copy\n");
        return 1;
    }
    auto start = Clock::now();
    for (int i = 0; i < 200; ++i) RemoteRequest(c.state, 56, "C:\\");
    std::printf("small order and reply: %.3f ms each\n", seconds(start) / 200 * 1e3);

    const uint64_t size = uint64_t(megabytes) << 20;
    writeFile(c.localC + "/send.bin", size);
    start = Clock::now();
    CopyResult r = sendFile(c.state, "C:\\send.bin", "C:\\sent.bin");
    const double sendRate = size / seconds(start);
    start = Clock::now();
    CopyResult f = fetchFile(c.state, "C:\\sent.bin", "C:\\fetched.bin");
    const double fetchRate = size / seconds(start);
    if (r.error || f.error)
        std::fprintf(stderr, "peer_bench: transfer failed (%d, %d)\n", r.error, f.error);
    // This machine's speed drifts, so the bound is measured again after the
    // transfers and the two figures are averaged.
    const double boundAfter = blockThroughput(cable + "-blocks", 200);
    const double meanBound = (bound + boundAfter) / 2;
    std::printf("block exchange again: %.2f MB/s; mean %.2f MB/s\n", boundAfter / 1e6,
                meanBound / 1e6);
    std::printf("send  %d MB: %.2f MB/s, %.3f of the block exchange\n", megabytes, sendRate / 1e6,
                sendRate / meanBound);
    std::printf("fetch %d MB: %.2f MB/s, %.3f of the block exchange\n", megabytes, fetchRate / 1e6,
                fetchRate / meanBound);
    const long serverAfterSmall = peakKilobytes(static_cast<pid_t>(c.server.processId()));
    const long localAfterSmall = peakKilobytes(getpid());

    if (bigMegabytes > 0) {
        const uint64_t big = uint64_t(bigMegabytes) << 20;
        writeFile(c.serverC + "/big.bin", big);
        start = Clock::now();
        f = fetchFile(c.state, "C:\\big.bin", "C:\\big.bin");
        const double rate = big / seconds(start);
        std::printf(
            "fetch %d MB: %.2f MB/s; peak memory: serving copy %ld kB (%ld kB after %d MB), "
            "acting copy %ld kB (%ld kB after %d MB)\n",
            bigMegabytes, rate / 1e6, peakKilobytes(static_cast<pid_t>(c.server.processId())),
            serverAfterSmall, megabytes, peakKilobytes(getpid()), localAfterSmall, megabytes);
    }
    QDir().mkpath(QString::fromStdString(c.serverC + "/Many"));
    for (int i = 0; i < fileCount; ++i)
        std::ofstream(c.serverC + "/Many/file" + std::to_string(i) + ".txt") << i;
    start = Clock::now();
    const RemoteReply listing = RemoteRequest(c.state, 38, "C:\\Many");
    const double remote = seconds(start);
    AppState serverView;
    serverView.programFolder = QDir(c.dir.path()).filePath("server");
    std::string error, list;
    loadProgramSettings(serverView, error);
    start = Clock::now();
    ListFiles(serverView, "C:\\Many", list);
    const double local = seconds(start);
    start = Clock::now();
    int entries = 0;
    if (DIR* d = opendir((c.serverC + "/Many").c_str())) {
        while (readdir(d)) ++entries;
        closedir(d);
    }
    const double bare = seconds(start);
    std::printf(
        "list %d files: %.3f s through message 38 (%zu bytes, %d blocks), %.3f s locally "
        "(%.1fx), bare readdir %.4f s\n",
        fileCount, remote, listing.text.size(), int(listing.text.size() / 52000 + 1), local,
        remote / local, bare);

    c.server.terminate();
    c.server.waitForFinished();
    return 0;
}
