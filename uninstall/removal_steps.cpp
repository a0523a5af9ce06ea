#include "removal_steps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "cleanup_request.h"
#include "folder_files.h"
#include "installation_removal.h"
#include "setup/shared/desktop_entries.h"
#include "setup/shared/install_places.h"

namespace tandrel::uninstall {
namespace {

const QLatin1String CleanupName("Cleanup");

}  // namespace

void removeMenus() {
    install::removeMenuEntries(false);
    if (install::runAsRoot()) install::removeMenuEntries(true);
}

QString makeCleanupCopy(const QString& programFolder) {
    const QString source = findInFolder(programFolder, CleanupName);
    if (source.isEmpty()) return {};
    QTemporaryDir folder(install::temporaryFolder() + QLatin1Char('/') +
                         QLatin1String(CleanupFolderPrefix) + QStringLiteral("XXXXXX"));
    if (!folder.isValid()) return {};
    QString copy = folder.filePath(CleanupName);
    // QFile::copy keeps the permissions, so the copy stays executable.
    if (!QFile::copy(source, copy)) return {};
    folder.setAutoRemove(false);
    return copy;
}

void deleteInstallationFiles(const QString& programFolder) {
    removeInstallationFiles(programFolder);
    install::removeDesktopShortcut();
    removeTempSubfolder(programFolder);
}

bool startCleanup(const QString& copy, const QString& programFolder) {
    if (copy.isEmpty()) return false;
    QProcess process;
    process.setProgram(copy);
    process.setArguments({programFolder + QLatin1Char(',') + copy});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(UninstallerPidVariable),
                       QString::number(QCoreApplication::applicationPid()));
    process.setProcessEnvironment(environment);
    // Keeps the copy from inheriting a current directory inside the program folder.
    process.setWorkingDirectory(QStringLiteral("/"));
    return process.startDetached();
}

}  // namespace tandrel::uninstall
