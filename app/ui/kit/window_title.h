#pragma once
// The main window's title: which PC this instance is, and whether the other PC
// is connected. Two instances on one machine are two PCs with two program
// folders, so the folder's name tells them apart; a copy without one goes
// by the machine's name.

#include <QString>

namespace tandrel {

struct AppState;

// The program folder's name, else the host name.
QString thisPcName(const AppState& state);

// "Tandrel - pc1 (Connected)", "Tandrel - pc1 (Not Connected)".
QString mainWindowTitle(const AppState& state, bool linked);

}  // namespace tandrel
