/*
 * Turns a path given for this side into a drive-map path in the link's code page. A Windows path
 * is only converted, without a look at the drive map; a native one is made absolute and compared
 * with the drives' folders. The first drive in the map's order whose folder holds the path wins,
 * so the order decides where folders are nested.
 */
#include "local_paths.h"

#include <QDir>
#include <QFileInfo>

#include "app/core/app_state.h"
#include "platform/windows_path.h"

namespace tandrel {
namespace {

// Only the backslash form counts: C:/a.txt is taken as a native path.
bool isWindowsPath(const std::string& path) {
    return path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

}  // namespace

bool localWindowsPath(const AppState& state, const std::string& given, std::string& windowsPath,
                      std::string& error) {
    if (isWindowsPath(given)) {
        // The command line's text is UTF-8; the engine's paths are in the code page.
        if (state.codePage.fromUtf8(given, windowsPath)) return true;
        error = "the path " + given + " cannot be written in the link's code page";
        return false;
    }
    const std::string native =
        QFileInfo(QString::fromStdString(given)).absoluteFilePath().toStdString();
    for (const DriveEntry& drive : state.driveMap.drives()) {
        const std::string& root = drive.folder;
        // The slash after the root keeps /data from claiming /database/x; the root / ends in its
        // own. With /data as drive C, /data/a/b.txt becomes C:\a\b.txt and /data itself C:\.
        const bool under = native == root || (native.compare(0, root.size(), root) == 0 &&
                                              (root == "/" || native[root.size()] == '/'));
        if (!under) continue;
        windowsPath = std::string(1, drive.letter) + ":\\";
        const QStringList parts = QString::fromStdString(native.substr(root.size()))
                                      .split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size(); ++i) {
            std::string name;
            if (!windowsNameOf(state.codePage, parts[i].toStdString(), name)) {
                error = "the name " + parts[i].toStdString() +
                        " cannot be written in the link's code page";
                return false;
            }
            windowsPath += (i ? "\\" : "") + name;
        }
        return true;
    }
    error = native + " lies under no drive of the drive map";
    return false;
}

}  // namespace tandrel
