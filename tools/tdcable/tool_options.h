#pragma once
// The command line of tdcable.

#include <cstdint>
#include <string>

namespace tandrel::tdcable {

struct Options {
    enum class Mode { Send, Receive, Help, Version };
    Mode mode = Mode::Send;
    int32_t port = 0x378;
    std::string device;  // a TDLINK_PORTS device for the port, or empty
    int32_t driverFlag = -1;
    int32_t size = 52021;  // 0: random sizes
    int32_t code = 0;      // 0: counting 1 to 255
    int32_t timeout = 18;
    long count = 0;      // 0: no limit
    double seconds = 0;  // 0: no limit
    double idle = 0;     // receive: stop after this long without a block
    bool verbose = false;
};

extern const char* const Usage;

// Fills `options` from the arguments; false with `error` when they are wrong.
// A --help or --version anywhere asks for that alone.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

}  // namespace tandrel::tdcable
