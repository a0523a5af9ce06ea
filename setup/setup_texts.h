#pragma once
// The texts of the setup's boxes that depend on what happened.

#include <QString>

#include "setup/program_run.h"

namespace tandrel::setup {

// The warning when the program does not start here: what is missing (the
// Qt libraries, or the program itself) or what it printed.
QString programCheckWarning(const QString& programFolder, const ProgramOutcome& outcome);

// The closing message: only what was done.
// `portsReady` false: the port driver's installer reported a failure.
QString finalMessage(bool onMenu, bool portsReady, const QString& setupName);

}  // namespace tandrel::setup
