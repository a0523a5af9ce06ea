#pragma once
// The commands of tdclient, each a few requests through the engine.

#include <string>
#include <vector>

namespace tandrel {

struct AppState;

// Runs `command` with its arguments; the process's exit status (0 success,
// 1 the peer or this side reported a failure, 2 a usage error).
int runClientCommand(AppState& state, const std::string& command,
                     const std::vector<std::string>& args);

const char* clientUsage();

}  // namespace tandrel
