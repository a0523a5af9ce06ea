/*
 * Moves an entry to the trash through Qt and accepts the result only if it landed at an absolute
 * path. Qt reports just success or failure, so its failures become AccessDenied, while a missing
 * entry gets its own error from lstat beforehand.
 */
#include "platform/trash.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/windows_errors.h"

namespace tandrel {

int moveToTrash(const std::string& nativePath, std::string* pathInTrash) {
    struct stat st {};
    if (::lstat(nativePath.c_str(), &st) != 0) return windowsErrorForPath(errno, nativePath);
    // Without the data folder Qt 6.4 makes files/ and info/ in the working
    // folder and still reports success.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data)) return WinError::AccessDenied;
    QString target;
    if (!QFile::moveToTrash(QString::fromStdString(nativePath), &target))
        return WinError::AccessDenied;
    // A relative path shows that the working folder was used, so the entry is renamed back and the
    // call fails.
    if (QFileInfo(target).isRelative()) {
        std::rename(target.toStdString().c_str(), nativePath.c_str());
        return WinError::AccessDenied;
    }
    if (pathInTrash) *pathInTrash = target.toStdString();
    return WinError::Success;
}

}  // namespace tandrel
