/*
 * Translates the process's current folder into a Windows path by finding the drive with the
 * deepest matching folder and converting the remaining components one at a time.
 */
#include "app/frame/current_folder.h"

#include <QDir>

#include "app/core/app_state.h"
#include "app/files/path_names.h"

namespace tandrel {
namespace {

// The character after the prefix must be a slash or the end, so "/mnt/c" holds "/mnt/c/x" but not
// "/mnt/cd".
bool holds(const std::string& folder, const std::string& path) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

const DriveEntry* driveHolding(const DriveMap& drives, const std::string& path) {
    const DriveEntry* best = nullptr;
    for (const DriveEntry& drive : drives.drives()) {
        // Strictly longer wins, so of two drives with the same folder the first listed is kept.
        if (holds(drive.folder, path) && (!best || drive.folder.size() > best->folder.size()))
            best = &drive;
    }
    return best;
}

std::string driveRoot(char letter) {
    return std::string(1, letter) + ":\\";
}

}  // namespace

QString currentWindowsFolder(const AppState& state) {
    const std::string current = QDir::currentPath().toStdString();
    const DriveEntry* drive = driveHolding(state.driveMap, current);
    if (!drive) {
        if (state.driveMap.drives().empty()) return {};
        return QString::fromStdString(driveRoot(state.driveMap.drives().front().letter));
    }
    std::string path = driveRoot(drive->letter);
    const QStringList below = QString::fromStdString(current.substr(drive->folder.size()))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& component : below) {
        std::string name;
        // A component without a Windows name ends the walk, leaving its parent folder as the
        // result.
        if (!windowsNameOf(state.codePage, component.toStdString(), name)) break;
        path = JoinPath(path, name);
    }
    return state.codePage.toUnicode(path);
}

}  // namespace tandrel
