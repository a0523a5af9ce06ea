/*
 * Finds a sound file and hands it to an external player process. An empty path from
 * programSoundPath makes playSoundFile return false, so the two can be chained without a check.
 */
#include "app/frame/sound_player.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "app/core/program_files.h"
#include "app/frame/program_folder.h"

namespace tandrel {
namespace {

QString findPlayer() {
    // With pw-play and aplay installed but no paplay, this returns pw-play; the search is repeated
    // on each call.
    for (const char* name : SoundPlayers) {
        QString player = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!player.isEmpty()) return player;
    }
    return {};
}

}  // namespace

bool playSoundFile(const QString& file) {
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    const QString player = findPlayer();
    if (player.isEmpty()) return false;
    QProcess process;
    process.setProgram(player);
    process.setArguments({file});
    // A player's chatter does not belong on the program's standard error.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Detached, so the local QProcess can go out of scope while the sound plays. True means the
    // player started, not that it could play the file.
    return process.startDetached();
}

QString programSoundPath(const AppState& state, const QString& name) {
    QString own = programFilePath(state, name);
    if (QFileInfo(own).isFile()) return own;
    const QString bin = executableFolder();
    return findFileInFolders({bin, QDir::cleanPath(bin + QStringLiteral("/../share/tandrel"))},
                             name);
}

}  // namespace tandrel
