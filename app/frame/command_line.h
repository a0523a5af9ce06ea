#pragma once
// The options every mode of the program shares.

#include <cstdint>
#include <optional>
#include <string>

#include <QStringList>

namespace tandrel {

struct CommandLine {
    bool serve = false;
    // --no-search: take the port as given and start normal work at once,
    // without the cable test and the handshake (for tests and scripts that
    // know both sides are there).
    bool noSearch = false;
    std::string folder;           // --folder DIR (else TANDREL_FOLDER)
    std::string cable;            // --cable NAME
    std::optional<int32_t> port;  // --port ADDRESS (hexadecimal)
    std::string error;            // set when the options cannot be understood
};

CommandLine parseCommandLine(const QStringList& arguments);

// Plugs `port` into the virtual cable `cable` for the port library, before
// the library's first use: an entry of TDLINK_PORTS, ahead of any others.
void plugPortIntoCable(int32_t port, const std::string& cable);

// The usage text printed for --help and for options not understood.
const char* usageText();

}  // namespace tandrel
