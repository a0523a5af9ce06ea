#include "app/frame/startup.h"

#include "app/core/app_state.h"
#include "app/frame/command_line.h"
#include "app/core/language_texts.h"
#include "app/frame/program_folder.h"
#include "app/link/port_link.h"
#include "app/frame/drive_settings.h"

namespace tandrel {

bool loadProgramSettings(AppState& state, std::string& error) {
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
    if (options.port) state.PortBase = *options.port;
    if (!options.cable.empty()) plugPortIntoCable(state.PortBase, options.cable);
    if (!library.load()) {
        error = "cannot load the port library: " + library.error();
        return false;
    }
    state.link = &library;
    return true;
}

}  // namespace tandrel
