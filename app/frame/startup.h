#pragma once
// The start-up that every program copy needs before it can serve or act:
// the drive map, the code page, the language and the local drive list.

#include <string>

namespace tandrel {

struct AppState;

// Reads Tandrel.Ini of state.programFolder; false with `error` when the copy
// cannot work (no drive to offer).
bool loadProgramSettings(AppState& state, std::string& error);

}  // namespace tandrel
