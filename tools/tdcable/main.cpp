// tdcable: attaches to one port or cable end and sends or receives blocks.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "block_pattern.h"
#include "block_status.h"
#include "block_tally.h"
#include "port_paths.h"
#include "ports/device_table.h"
#include "ports/direct_io.h"
#include "tdlink_ports.h"
#include "tool_options.h"

namespace tandrel::tdcable {
namespace {

// A signal handler may write only a type like this one. The block loops read it through
// keepGoing(), so a signal takes effect between blocks.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

// Puts the port of --cable or --parport first in the port map.
void plugPort(const Options& o) {
    // Runs before openPort() in main(), so that the entry is already in the map when the port is
    // opened.
    if (!o.device.empty()) prependPortMapEntry(o.port, o.device);
}

bool openPort(const Options& o) {
    if (o.driverFlag == 0) {
        if (SystemIo().permit(o.port, 3)) return true;
        std::fprintf(stderr,
                     "tdcable: no permission for the port instructions at %X (needs root)\n",
                     static_cast<unsigned>(o.port));
        return false;
    }
    std::string message;
    if (driverTable().open(o.port, message) == 0) {
        std::printf("port %X: %s\n", static_cast<unsigned>(o.port),
                    driverTable().describe(o.port).c_str());
        // A script waiting for this line learns that the port is ours.
        std::fflush(stdout);
        return true;
    }
    std::fprintf(stderr, "tdcable: %s\n", message.c_str());
    return false;
}

// Asked before each block, so a limit never cuts a block short: with a limit of 10 s, a block
// begun at 9.9 s still runs to its end. A limit of 0 is off.
bool keepGoing(const Options& o, const BlockTally& tally) {
    if (g_stop) return false;
    if (o.count && tally.blocks() >= o.count) return false;
    if (o.seconds > 0 && tally.secondsSinceStart() >= o.seconds) return false;
    return !(o.idle > 0 && tally.secondsSinceLastBlock() >= o.idle);
}

void sendBlocks(const Options& o, BlockTally& tally) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int32_t> sizes(1, 52021);
    for (long n = 0; keepGoing(o, tally); ++n) {
        // Counts 1, 2 ... 255 and starts again: n = 254 gives 255 and n = 255 gives 1. Code 0
        // never goes out, because receiveBlocks() reads it as no code having arrived.
        const int32_t code = o.code ? o.code : static_cast<int32_t>(n % 255 + 1);
        const int32_t length = o.size ? o.size : sizes(random);
        const std::string text = patternText(code, static_cast<size_t>(length));
        int16_t status = -1;
        sendBlock32(systemPaths(), code, length, text.data(), o.driverFlag, o.timeout, o.port,
                    &status);
        tally.add(status, code, length, false, o.verbose);
        tally.progress();
    }
}

void receiveBlocks(const Options& o, BlockTally& tally) {
    // One buffer of the greatest block length serves all blocks, so its content beyond the current
    // length may be left from an earlier one.
    std::string area(MaxBlockLength, '\0');
    while (keepGoing(o, tally)) {
        // Set anew on each pass: a code kept from the block before would make a quiet wait look
        // like a failed block.
        int32_t code = 0, length = 0, status = -1;
        receiveBlock32(systemPaths(), &code, &length, area.data(), o.driverFlag, o.timeout, o.port,
                       &status);
        // Comes before the quiet case is skipped, so the progress lines go on while nothing
        // arrives. A block received in this pass shows in the next line printed.
        tally.progress();
        // A wait that ran out before any code arrived is no block, only quiet.
        if (status == StatusTimeout && code == 0) continue;
        // The bytes are compared only after a good status; a failed block is counted by its status
        // and not as a mismatch too.
        const bool mismatched =
            status == StatusOk && !matchesPattern(code, area.data(), static_cast<size_t>(length));
        tally.add(status, code, length, mismatched, o.verbose);
    }
}

}  // namespace
}  // namespace tandrel::tdcable

int main(int argc, char** argv) {
    using namespace tandrel::tdcable;
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tdcable: %s\n\n%s", error.c_str(), Usage);
        return 2;
    }
    if (options.mode == Options::Mode::Help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (options.mode == Options::Mode::Version) {
        std::puts("tdcable " TANDREL_VERSION);
        return 0;
    }
    plugPort(options);
    if (!openPort(options)) return 2;
    // Set up once the port is open. From here a signal ends the loop, and the line is still
    // cleared and the summary printed.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const bool sending = options.mode == Options::Mode::Send;
    BlockTally tally(sending ? "sent" : "received");
    if (sending) {
        sendBlocks(options, tally);
    } else {
        receiveBlocks(options, tally);
    }
    // Leave the line quiet, as a program that ends should.
    tandrel::out32(tandrel::systemPaths(), options.port, 0, options.driverFlag);
    tally.summary();
    // A run without any block also gives 0, since zero blocks equal zero good ones.
    return tally.allWentThrough() ? 0 : 1;
}
