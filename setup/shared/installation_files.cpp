#include "setup/shared/installation_files.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "setup/shared/install_places.h"

namespace tandrel::install {
namespace {

QStringList languageFiles() {
    QStringList names;
    for (const char* code : {"DAN", "DEU", "ENU", "ESP", "FIN", "FRA", "HRV", "IND", "ITA", "NLD",
                             "NOR", "PTG", "SLV", "SVE"})
        names << QString("Text%1.Ini").arg(code);
    return names;
}

bool containsName(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

// Trees of the system: nothing in them is a program folder to empty, except
// below the places where programs are put by hand.
const QStringList& systemTrees() {
    static const QStringList trees{"/bin", "/boot", "/dev", "/etc", "/proc",
                                   "/run", "/sbin", "/sys", "/usr", "/var"};
    return trees;
}

// Inside the system trees, where a program folder may still be.
const QStringList& programPlaces() {
    static const QStringList places{"/usr/local/", "/run/media/", "/var/tmp/"};
    return places;
}

// The standard folders of /usr/local, refused with everything in them.
const QStringList& localTrees() {
    static const QStringList trees{"/usr/local/bin",     "/usr/local/etc",  "/usr/local/games",
                                   "/usr/local/include", "/usr/local/lib",  "/usr/local/libexec",
                                   "/usr/local/man",     "/usr/local/sbin", "/usr/local/share",
                                   "/usr/local/src"};
    return trees;
}

// Folders that hold other things: refused themselves and their parents, but
// a folder inside them may be a program folder.
const QStringList& sharedFolders() {
    static const QStringList folders{"/",          "/home",      "/media",  "/mnt",
                                     "/opt",       "/root",      "/srv",    "/tmp",
                                     "/usr/local", "/run/media", "/var/tmp"};
    return folders;
}

QString realHome() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

// The user's own folders that hold other things than the installation.
QStringList userFolders() {
    return {QDir::homePath(), realHome(), desktopUserHome(), desktopFolder(), temporaryFolder()};
}

// A folder as written and as it really is (links resolved).
QStringList formsOf(const QString& path) {
    QStringList forms{QDir::cleanPath(path)};
    const QString real = QFileInfo(path).canonicalFilePath();
    if (!real.isEmpty() && !forms.contains(real)) forms << real;
    return forms;
}

bool isInside(const QString& path, const QString& tree) {
    return path == tree || path.startsWith(tree + '/');
}

bool isSameOrParent(const QString& path, const QString& folder) {
    if (path == folder || path == "/") return true;
    return folder.startsWith(path + '/');
}

// /lib, /lib32, /lib64, /libx32 and everything in them.
bool isInLibraryTree(const QString& path) {
    const qsizetype slash = path.indexOf('/', 1);
    return path.left(slash < 0 ? path.size() : slash).startsWith("/lib");
}

bool isInSystemTree(const QString& path) {
    if (isInLibraryTree(path)) return true;
    for (const QString& tree : localTrees())
        if (isInside(path, tree)) return true;
    for (const QString& place : programPlaces())
        if (path.startsWith(place)) return false;
    for (const QString& tree : systemTrees())
        if (isInside(path, tree)) return true;
    return false;
}

bool isRefusedForm(const QString& path, const QStringList& folders) {
    if (isInSystemTree(path)) return true;
    for (const QString& folder : folders)
        if (isSameOrParent(path, folder)) return true;
    return false;
}

}  // namespace

const QStringList& installationFileNames() {
    static const QStringList names =
        QStringList{"Tandrel",     "libTDLink32.so", "TD5Setup",     "TD5Unins",    "Cleanup",
                    "Instdrv",     "GetPorts",       "Order",        "tdclient",    "tdcable",
                    "MapMemP.Sys", "License.Txt",    "UserInfo.Txt", "Tandrel.png", "ArrowUp.Ico",
                    "ArrowDn.Ico", "NoDrop.Ico",     "DragFldr.Ico", "Transfer",    "Tandrel.Bmp",
                    "Tandrel.Wav", "Drag1Pg.Ico",    "Drag2Pg.Ico",  "Drag3Pg.Ico", "Temp.Ini"} +
        languageFiles();
    return names;
}

const QStringList& runFileNames() {
    static const QStringList names{"Tandrel.Ini", "~Tandrel.Log", "ParPorts.Ini", "Tandrel.lock",
                                   "Tandrel.Parts"};
    return names;
}

bool isInstallationFile(const QString& name) {
    return containsName(installationFileNames(), name) || isRunFile(name);
}

bool isRunFile(const QString& name) {
    return containsName(runFileNames(), name);
}

QString programFolderOf(const QString& programPath) {
    QString path = programPath;
    if (!path.contains('/')) {
        // Started by name: the shell found it on the search path.
        const QString found = QStandardPaths::findExecutable(path);
        if (!found.isEmpty()) path = found;
    }
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty()) return QFileInfo(real).absolutePath();
    return QDir::cleanPath(info.absolutePath());
}

QString programFolder() {
    return programFolderOf(QCoreApplication::applicationFilePath());
}

bool isRefusedFolder(const QString& path) {
    if (path.isEmpty() || QDir::isRelativePath(path)) return true;
    QStringList folders = sharedFolders();
    for (const QString& folder : userFolders())
        if (!folder.isEmpty()) folders << formsOf(folder);
    for (const QString& form : formsOf(path))
        if (isRefusedForm(form, folders)) return true;
    return false;
}

}  // namespace tandrel::install
