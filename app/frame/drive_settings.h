#pragma once
// Where the drive map and the link's code page come from: section "Drives"
// (one key per letter, KIND,FOLDER) and key "CodePage" of section "Tandrel"
// in Tandrel.Ini.

namespace tandrel {

struct AppState;

// Fills state.driveMap (the defaults when the section names no usable
// drive) and state.codePage (1252 when the key is missing or names a code
// page the system cannot convert). LocalDriveList is then driveMap.driveList().
void loadDriveSettings(AppState& state);

}  // namespace tandrel
