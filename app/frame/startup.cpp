/*
 * Brings a copy to the point where it can work, each step resting on those before it.
 * loadProgramSettings expects state.programFolder to be set, which startHeadlessCopy does first.
 * The first failure returns false, and what was already stored in state stays there.
 */
#include "app/frame/startup.h"

#include <cstdio>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/part_file_journal.h"
#include "app/frame/command_line.h"
#include "app/frame/drive_settings.h"
#include "app/frame/program_folder.h"
#include "app/frame/settings_file.h"
#include "app/link/port_link.h"

namespace tandrel {

bool loadProgramSettings(AppState& state, std::string& error) {
    // Comes first, so that a recovered Temp.Ini is in place before the drive settings are read.
    RecoverSettingsFile(state);
    loadDriveSettings(state);
    state.LocalDriveList = state.driveMap.driveList();
    ChooseLanguageFromSystem(state);
    if (state.LocalDriveList.empty()) {
        error = "no drive to offer: section [Drives] of Tandrel.Ini names no usable folder";
        return false;
    }
    return true;
}

bool startHeadlessCopy(AppState& state, const CommandLine& options, TdLink32Library& library,
                       std::string& error) {
    state.programFolder = resolveProgramFolder(options.folder, error);
    if (state.programFolder.isEmpty() || !loadProgramSettings(state, error)) return false;
    startPartFileJournal(state);
    // Without the option PortBase keeps its value; it must be final before the cable is plugged in
    // and the port opened.
    if (options.port) state.PortBase = *options.port;
    if (!options.cable.empty()) plugPortIntoCable(state.PortBase, options.cable);
    if (!library.load()) {
        error = "cannot load the port library: " + library.error();
        return false;
    }
    // Only the address is kept, so the library must outlive every use of state.link.
    state.link = &library;
    // A port that cannot be used (a cable end another program holds, a
    // device without permission) is said now, not after minutes of silence.
    std::string why;
    if (library.openPort(state.PortBase, state.NtPlatform, why) != 0) {
        char port[16];
        // The port is named in hexadecimal: 888 appears as 378.
        std::snprintf(port, sizeof port, "%x", static_cast<unsigned>(state.PortBase));
        error = "cannot use port " + std::string(port) + ": " + why;
        return false;
    }
    return true;
}

}  // namespace tandrel
