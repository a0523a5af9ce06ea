#pragma once
// Local files named on the command line: a Windows path of this side's drive
// map (C:\Data\a.txt) as it stands, or a native path turned into one; the
// result is in the link's code page, as the engine's paths are.

#include <string>

namespace tandrel {

struct AppState;

// False with `error` when the native path lies under no drive of the map,
// or a name has no form in the code page.
bool localWindowsPath(const AppState& state, const std::string& given, std::string& windowsPath,
                      std::string& error);

}  // namespace tandrel
