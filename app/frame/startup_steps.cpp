/*
 * Claims the program folder, sets the value that port calls pass on, launches the port table
 * helper and clears away a leftover installer. The steps share only the AppState. Its
 * programFolder must be set before startGetPorts, and NtPlatform before the port is opened.
 */
#include "app/frame/startup_steps.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/program_files.h"
#include "app/frame/program_folder.h"
#include "app/frame/single_instance.h"
#include "app/frame/sound_player.h"

namespace tandrel {

bool claimProgramFolder(AppState& state, SingleInstance& instance) {
    if (instance.claim()) return true;
    // The result is ignored: without a player the box still tells the user.
    playSoundFile(programSoundPath(state, QStringLiteral("Tandrel.Wav")));
    state.prompts().messageBox(GetText(state, "Text", "Already Running"), QStringLiteral("Tandrel"),
                               MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

void choosePlatformFamily(AppState& state) {
    state.NtPlatform = -1;
}

bool startGetPorts(const AppState& state) {
    QString program;
    // A GetPorts in the program folder that lacks execute permission is passed over for the one
    // beside the executable.
    for (const QString& folder : {state.programFolder, executableFolder()}) {
        const QString candidate = findFileInFolder(folder, QStringLiteral("GetPorts"));
        if (QFileInfo(candidate).isFile() && QFileInfo(candidate).isExecutable()) {
            program = candidate;
            break;
        }
    }
    if (program.isEmpty()) return false;
    QProcess process;
    process.setProgram(program);
    // It writes where this instance reads, whatever folder rule chose the folder.
    process.setArguments({QStringLiteral("--folder"), state.programFolder});
    process.setWorkingDirectory(state.programFolder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // True means only that the process started; the port table may not be written yet.
    return process.startDetached();
}

void removeLeftoverSetup(const AppState& state) {
    const QString setup = programFilePath(state, QStringLiteral("TD5Setup"));
    // A folder of that name fails isFile and stays.
    if (QFileInfo(setup).isFile()) QFile::remove(setup);
}

}  // namespace tandrel
