/*
 * Turns the command line into an Options value in one pass, after a first look for a request for
 * help or the version. The mode word must come first; after it, parseOptions() handles the plain
 * switches itself and hands each name with its following word to option(), which converts and
 * checks the value. Conflicts between options are judged last, when all of them are known.
 */
#include "tool_options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace tandrel::tdcable {

const char* const Usage =
    "Usage: tdcable send|receive [options]\n"
    "       tdcable --help | --version\n"
    "Sends or receives blocks on one printer port or virtual cable end, printing\n"
    "each failed block's status, a progress line every second and the throughput.\n"
    "\n"
    "  --cable NAME[#A|#B]  plug the port into the virtual cable NAME (a bare name\n"
    "                       lives in $XDG_RUNTIME_DIR, else /dev/shm); default end: any\n"
    "  --parport DEVICE     plug the port into a real port through ppdev (/dev/parport0)\n"
    "  --port ADDR          the port address, hexadecimal (default 378); without\n"
    "                       --cable or --parport, TDLINK_PORTS or the kernel's port\n"
    "                       of that base address is used\n"
    "  --direct             use the processor's port instructions (driver flag 0, root)\n"
    "  --size N|random      text bytes per block, 1 to 52021 (default 52021)\n"
    "  --code C             the code of every block, 1 to 255 (default: counting)\n"
    "  --timeout T          the wait for the peer in 64 ms ticks, 0 to 255 (default 18)\n"
    "  --count N            stop after N blocks\n"
    "  --seconds S          stop after S seconds\n"
    "  --idle S             receive: stop once no block has come for S seconds\n"
    "  --verbose            one line for every block\n"
    "\n"
    "Block texts follow a pattern of their code, so the receiver checks every byte.\n"
    "Exit status: 0 done, 1 some block failed or mismatched, 2 bad usage or no port.\n";

namespace {

// The whole text has to be a number: "12x" stops before its end and is refused, and so are an
// empty text and a value too large for T. The base is used for integers only.
template <class T>
bool number(std::string_view text, T& value, int base = 10) {
    if constexpr (std::is_floating_point_v<T>) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    } else {
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), value, base);
        return !text.empty() && error == std::errc() && end == text.data() + text.size();
    }
}

// from_chars takes no "0x", so the prefix is cut first: "378" and "0x378" both give 888. A bare
// "0x" leaves an empty text, which number() refuses, and a minus sign is caught by the test for 0
// or more.
bool hexAddress(std::string_view text, int32_t& value) {
    if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") text.remove_prefix(2);
    return number(text, value, 16) && value >= 0;
}

// A number is stored before its range is tested, so after a false result the options may hold a
// value out of range and must not be used.
bool option(const std::string& name, std::string_view value, Options& o) {
    // The comma expression stores the device and then yields true. This option and --parport share
    // one field, so the later of the two wins.
    if (name == "--cable")
        return !value.empty() && (o.device = "cable:" + std::string(value), true);
    if (name == "--parport")
        return !value.empty() && (o.device = "parport:" + std::string(value), true);
    if (name == "--port") return hexAddress(value, o.port);
    if (name == "--size") {
        // Random is kept as size 0, which is why a typed 0 fails the range test below instead of
        // meaning random.
        if (value == "random") return (o.size = 0, true);
        return number(value, o.size) && o.size >= 1 && o.size <= 52021;
    }
    if (name == "--code") return number(value, o.code) && o.code >= 1 && o.code <= 255;
    if (name == "--timeout") return number(value, o.timeout) && o.timeout >= 0 && o.timeout <= 255;
    if (name == "--count") return number(value, o.count) && o.count >= 0;
    if (name == "--seconds") return number(value, o.seconds) && o.seconds >= 0;
    if (name == "--idle") return number(value, o.idle) && o.idle >= 0;
    return false;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // This wins over everything else on the line, even a wrong mode or a missing value: "send
        // --size --help" asks for help.
        if (a == "--help" || a == "--version") {
            o.mode = a == "--help" ? Options::Mode::Help : Options::Mode::Version;
            return true;
        }
    }
    // Must precede the reading of argv[1], which is no usable word when the program has no
    // arguments.
    if (argc < 2) {
        error = "say send or receive";
        return false;
    }
    const std::string mode = argv[1];
    if (mode != "send" && mode != "receive") {
        error = "unknown mode \"" + mode + "\"";
        return false;
    }
    o.mode = mode == "send" ? Options::Mode::Send : Options::Mode::Receive;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--direct") {
            o.driverFlag = 0;
        } else if (name == "--verbose") {
            o.verbose = true;
        } else if (i + 1 < argc && option(name, argv[i + 1], o)) {
            // Steps over the value just used. In "send --size 100 --verbose", i goes from 2 to 3
            // here and the loop moves it to 4, the next name.
            ++i;
        } else {
            // Names the value as well if there is one: "cannot use --size 0", but "cannot use
            // --size" when it is the last word.
            error = i + 1 < argc ? "cannot use " + name + " " + argv[i + 1] : "cannot use " + name;
            return false;
        }
    }
    // Tested after the loop so that the order of the options does not matter. With flag 0 the port
    // is not opened through the driver table, so a device named for it would have no use.
    if (o.driverFlag == 0 && !o.device.empty()) {
        error = "--direct goes with neither --cable nor --parport";
        return false;
    }
    return true;
}

}  // namespace tandrel::tdcable
