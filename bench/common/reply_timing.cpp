/*
 * Adds files and lists them again, for at most three listings, until one yields a full-block rate.
 */
#include "reply_timing.h"

#include "bench_files.h"

namespace tandrel::bench {
namespace {

constexpr size_t FullBlock = 52021;

}  // namespace

bool makeProbeFolder(const std::string& nativeFolder,
                     const std::function<ReplyTiming()>& listProbe) {
    const std::string stem = "probe-" + std::string(88, 'x') + "-";
    int files = 700;
    makeEmptyFiles(nativeFolder, stem, 0, files);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ReplyTiming listing = listProbe();
        if (listing.ok && listing.fullBlockRate > 0) return true;
        const size_t wanted = 2 * FullBlock + 2000;
        if (!listing.ok || listing.textBytes == 0 || listing.textBytes >= wanted) return false;
        // Scales by the text per file: 700 files giving 70000 bytes need 360 more to reach 106042,
        // plus 10 spare. The check above rules out a zero divisor and a difference that wraps
        // around.
        const int more = int((wanted - listing.textBytes) * size_t(files) / listing.textBytes) + 10;
        makeEmptyFiles(nativeFolder, stem, files, files + more);
        files += more;
    }
    return false;
}

}  // namespace tandrel::bench
