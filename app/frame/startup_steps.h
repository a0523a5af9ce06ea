#pragma once
// Steps of the windowed start-up that need no window, in the order the
// start-up takes them.

#include <QString>

namespace tandrel {

struct AppState;
class SingleInstance;

// The second-copy check: true when this instance could claim the program
// folder. Otherwise the sound "Tandrel.Wav" plays (where there is a player),
// the box "Already Running" is shown, and the caller ends the program at
// once, saving nothing and leaving the port alone.
bool claimProgramFolder(AppState& state, SingleInstance& instance);

// The platform family: this system protects its ports, so every port call
// goes through the driver path (NtPlatform -1).
void choosePlatformFamily(AppState& state);

// Starts GetPorts, which writes the port table ParPorts.INI into the program
// folder, without waiting for it: the one in the program folder, else the
// one beside the executable. False when there is none or it cannot start;
// the connection search then works from the table as it stands.
bool startGetPorts(const AppState& state);

// Deletes a setup program "TD5Setup" that an installation left in the
// program folder (errors ignored).
void removeLeftoverSetup(const AppState& state);

}  // namespace tandrel
