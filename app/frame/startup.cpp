#include "app/frame/startup.h"

#include "app/frame/app_state.h"
#include "app/frame/language_texts.h"
#include "app/remote/drive_settings.h"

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

}  // namespace tandrel
