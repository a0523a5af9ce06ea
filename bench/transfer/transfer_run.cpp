/*
 * Sets up the two copies of the bench and holds the small helpers its parts share. startCopies()
 * writes a program folder for each copy, starts the serving process and waits for its log to say
 * that it serves, and only then starts the window copy on the same cable, so that a peer is there
 * to answer. A failure prints its reason and returns false.
 */
#include "transfer_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include <QDir>

#include "stop_signals.h"

namespace tandrel::bench {
namespace {

CopyFolder copyFolder(const Run& run, const char* name) {
    const QString program = QDir(run.dir.path()).filePath(QLatin1String(name));
    CopyFolder copy{program.toStdString(), (program + QStringLiteral("/C")).toStdString()};
    // Makes the program folder on the way to its C folder. The stream below cannot create folders,
    // so this comes first.
    QDir().mkpath(QString::fromStdString(copy.driveC));
    std::ofstream ini(copy.program + "/Tandrel.Ini", std::ios::binary);
    ini << "[Drives]\r\nC=5," << copy.driveC << "\r\n[Tandrel]\r\nNewUsers=0\r\n";
    return copy;
}

}  // namespace

std::string CopyFolder::native(const std::string& windowsPath) const {
    // Drops the drive's two characters: with driveC "/t/window/C", "C:\Big\big.bin" becomes
    // "/t/window/C/Big/big.bin". The letter is not checked, and a path shorter than two characters
    // makes substr throw.
    std::string path = driveC + windowsPath.substr(2);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool startCopies(Run& run) {
    if (!run.dir.isValid() || !run.cables.made()) {
        std::fprintf(stderr, "transfer_bench: cannot make the folders\n");
        return false;
    }
    run.server = copyFolder(run, "server");
    run.window = copyFolder(run, "window");
    const std::string cable = run.cables.cable("link");
    std::string error;
    if (!run.serving.start(
            TANDREL_BIN_DIR "/Tandrel",
            {"--serve", "--no-search", "--folder", QString::fromStdString(run.server.program),
             "--cable", QString::fromStdString(cable)},
            {}, QDir(run.dir.path()).filePath("server.log").toStdString(), error) ||
        !run.serving.waitForLog("serving", 10)) {
        std::fprintf(stderr, "transfer_bench: the serving copy did not start: %s\n", error.c_str());
        printServerLog(run);
        return false;
    }
    if (!run.copy.start(run.window.program, cable, error)) {
        std::fprintf(stderr, "transfer_bench: %s\n", error.c_str());
        return false;
    }
    run.copy.setPictureFolder(run.options.pictures);
    return true;
}

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

void printServerLog(const Run& run) {
    const std::string log = run.serving.log();
    // The end says what went wrong.
    const size_t from = log.size() > 4000 ? log.size() - 4000 : 0;
    std::fprintf(stderr, "the serving copy's log ends:\n%s\n", log.c_str() + from);
}

bool writeRandomFile(const std::string& path, uint64_t bytes) {
    std::ofstream out(path, std::ios::binary);
    // The fixed seed gives the same bytes on every run.
    std::mt19937_64 random(7);
    std::string chunk(1 << 20, '\0');
    // The last chunk is cut to what is left: 2.5 MiB goes out as 1, 1 and 0.5. done then passes
    // bytes, but the loop ends before bytes - done could wrap round. A stop request leaves a
    // partial file and returns false.
    for (uint64_t done = 0; done < bytes && out && !stopRequested(); done += chunk.size()) {
        for (size_t i = 0; i + 8 <= chunk.size(); i += 8) {
            const uint64_t v = random();
            std::memcpy(&chunk[i], &v, 8);
        }
        out.write(chunk.data(),
                  static_cast<std::streamsize>(std::min<uint64_t>(chunk.size(), bytes - done)));
    }
    return bool(out) && !stopRequested();
}

int64_t fileSize(const std::string& path) {
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? int64_t(info.st_size) : -1;
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

bool makeFolder(const std::string& path) {
    return QDir().mkpath(QString::fromStdString(path));
}

}  // namespace tandrel::bench
