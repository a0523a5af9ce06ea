/*
 * Makes, measures and removes files for benchmarks through native paths, reporting failure by
 * return value where there is one. Writing random data also gives way to a stop request between
 * chunks.
 */
#include "bench_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "stop_signals.h"

namespace tandrel::bench {

bool writeRandomFile(const std::string& path, uint64_t bytes) {
    std::ofstream out(path, std::ios::binary);
    // The fixed seed gives the same bytes in every run.
    std::mt19937_64 random(7);
    std::string chunk(1 << 20, '\0');
    for (uint64_t done = 0; done < bytes && out && !stopRequested(); done += chunk.size()) {
        for (size_t i = 0; i + 8 <= chunk.size(); i += 8) {
            const uint64_t v = random();
            std::memcpy(&chunk[i], &v, 8);
        }
        // The last chunk is cut to what is left: 1500000 bytes are written as 1048576 and then
        // 451424.
        out.write(chunk.data(),
                  static_cast<std::streamsize>(std::min<uint64_t>(chunk.size(), bytes - done)));
    }
    return bool(out) && !stopRequested();
}

void makeEmptyFiles(const std::string& folder, const std::string& stem, int first, int last) {
    makeFolder(folder);
    for (int i = first; i < last; ++i) std::ofstream(folder + "/" + stem + std::to_string(i));
}

int64_t fileSize(const std::string& path) {
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? int64_t(info.st_size) : -1;
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

bool makeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return !error;
}

}  // namespace tandrel::bench
