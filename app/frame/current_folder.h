#pragma once
// The process's current folder as the panes name folders: a Windows path
// through the drive map.

#include <QString>

namespace tandrel {

struct AppState;

// The current folder under the drive whose folder holds it (the deepest one
// when drives nest), as far down as its names can be written in the link's
// code page; the first drive's root when no drive holds it; empty without
// drives.
QString currentWindowsFolder(const AppState& state);

}  // namespace tandrel
