/*
 * Fills the state from Tandrel.Ini and the program folder, so state.programFolder must be set
 * before the call. The drive map, the code page and the read-back switch are read independently: a
 * bad value in one leaves the others alone.
 */
#include "app/frame/drive_settings.h"

#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/core/program_files.h"
#include "platform/ini_file.h"

namespace tandrel {

void loadDriveSettings(AppState& state) {
    const std::string ini = programFilePath(state, QStringLiteral("Tandrel.Ini")).toStdString();
    state.driveMap = DriveMap::fromProfile(ini, state.programFolder.toStdString());
    const std::string page =
        readProfileString(ini, "Tandrel", "CodePage", std::to_string(CodePage::Default));
    const int number = numericInt(page);
    // Zero and negative numbers never reach select(); a positive number it refuses ends at the
    // default as well.
    if (number <= 0 || !state.codePage.select(number)) state.codePage.select(CodePage::Default);
    // For a peer that cannot check files itself: read every file back.
    state.verifyByReadingBack =
        numericValue(readProfileString(ini, "Tandrel", "Verify By Reading Back", "0")) != 0;
}

}  // namespace tandrel
