#pragma once
// `Tandrel --serve`: a copy without windows that serves the peer's orders
// until it is ended by a signal.

namespace tandrel {

struct CommandLine;

// Runs the serving instance; the process's exit status.
int runServe(const CommandLine& options);

}  // namespace tandrel
