#pragma once
// The start-up that every program copy needs before it can serve or act:
// the drive map, the code page, the language and the local drive list.

#include <string>

namespace tandrel {

struct AppState;
struct CommandLine;
class TdLink32Library;

// Reads Tandrel.Ini of state.programFolder (after RecoverSettingsFile);
// false with `error` when the copy cannot work (no drive to offer).
bool loadProgramSettings(AppState& state, std::string& error);

// The start-up of a copy without windows: the program folder and its
// settings from the options, the journal of temporary transfer files (which
// removes those that killed copies left), the port (and the cable it is
// plugged into), and the port library, which becomes state.link. The port
// is opened at once: one that cannot be used fails the start-up.
bool startHeadlessCopy(AppState& state, const CommandLine& options, TdLink32Library& library,
                       std::string& error);

}  // namespace tandrel
