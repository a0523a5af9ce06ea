#pragma once
// `Tandrel` with windows: the start-up, the connection search window, normal
// work, and the shutdown when the main window closes.

namespace tandrel {

struct CommandLine;

// Runs the windowed program in the QApplication that exists; the exit status.
int runWindows(const CommandLine& options);

}  // namespace tandrel
