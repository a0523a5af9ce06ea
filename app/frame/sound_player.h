#pragma once
// Sounds, through the desktop's sound player when one is installed; without
// one nothing is played and nothing is said.

#include <QString>

namespace tandrel {

struct AppState;

// The players tried, first found on PATH wins.
inline constexpr const char* SoundPlayers[] = {"paplay", "pw-play", "aplay"};

// Starts a player on `file` without waiting for it; false when the file or
// every player is missing, or the player cannot be started.
bool playSoundFile(const QString& file);

// The program's sound `name` ("Tandrel.Wav"): from the program folder, else
// from where it is installed beside the executable; empty when neither has it.
QString programSoundPath(const AppState& state, const QString& name);

}  // namespace tandrel
