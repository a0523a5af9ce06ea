#pragma once
// The commands of tdclient, each a few requests through the engine.

#include <QStringList>

namespace tandrel {

struct AppState;

// Runs `command` with its arguments as given on the command line (remote
// paths are Windows paths of the peer, local paths native ones); the
// process's exit status (0 success, 1 the peer or this side reported a
// failure, 2 a usage error).
// It checks the command first (checkClientCommand).
int runClientCommand(AppState& state, const QString& command, const QStringList& args);

// What this side refuses of `command` without the peer (command_checks.h):
// 0 when it may run, else the exit status after saying why. Needs the drive
// map and the language of the start-up.
int checkClientCommand(const AppState& state, const QString& command, const QStringList& args);

const char* clientUsage();

}  // namespace tandrel
