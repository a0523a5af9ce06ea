#pragma once
// Running the system's tools (modprobe, udevadm) and saying why one failed.

#include <string>
#include <vector>

namespace tandrel::instdrv {

// Runs the program (looked up in PATH when it has no slash) with its
// arguments and waits for it. Empty when it ran and ended with status 0,
// else what went wrong, e.g. "modprobe ppdev ended with status 1".
std::string runCommand(const std::vector<std::string>& command);

// The command as a shell would take it: words with special characters in
// single quotes.
std::string shellCommand(const std::vector<std::string>& command);

}  // namespace tandrel::instdrv
