/*
 * Creates numbered files whose sizes are set by ftruncate without writing data, so that even a
 * large folder is made quickly.
 */
#include "many_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "bench_files.h"

namespace tandrel::bench {
namespace {

const char* const Kinds[] = {".txt", ".jpg", ".png", ".pdf", ".doc", ".xls", ".zip",
                             ".exe", ".dll", ".cpp", ".h",   ".mp3", ".wav", ".html",
                             ".xml", ".ini", ".log", ".csv", ".bin", ""};

}  // namespace

bool makeManyFiles(const std::string& folder, int count) {
    makeFolder(folder);
    // The fixed seed gives every folder the same sizes, run after run.
    std::mt19937 random(11);
    char name[64];
    for (int i = 0; i < count; ++i) {
        // The kinds take turns: file 21 has index 21 % 20 = 1 and becomes "Report 00021.jpg".
        std::snprintf(name, sizeof name, "/Report %05d%s", i, Kinds[i % std::size(Kinds)]);
        const int fd = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        // A value below 4 MiB is shifted right by 0 to 19 bits, which favours small files: 3000000
        // shifted by 10 gives 2929.
        const off_t size = off_t(random() % (4u << 20)) >> (random() % 20);
        const bool sized = ::ftruncate(fd, size) == 0;
        ::close(fd);
        if (!sized) return false;
    }
    return true;
}

}  // namespace tandrel::bench
