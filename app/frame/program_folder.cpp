/*
 * Settles which folder holds this instance's own files. resolveProgramFolder hands the
 * executable's folder to chooseProgramFolder, which takes a given folder first, then the
 * executable's, then the user's configuration folder. A given folder that cannot be made is an
 * error and does not fall through to the others.
 */
#include "app/frame/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace tandrel {
namespace {

// mkpath says yes for an existing file too; a folder is wanted.
bool createFolder(const QString& folder) {
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

}  // namespace

QString executableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without an application object (tools) the kernel still knows.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // The canonical path follows the link; absolutePath() of the link itself would name a folder
    // under /proc.
    return QFileInfo(self.canonicalFilePath()).absolutePath();
}

QString userConfigFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value counts as unset, or the folder would depend on where the program was
    // started.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/tandrel"));
}

bool folderIsWritable(const QString& folder) {
    // Permission bits do not tell for root or a read-only mount; a trial does.
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tandrel-probe-XXXXXX")));
    // The probe removes its file when it goes out of scope, so a successful trial leaves nothing
    // behind.
    return probe.open();
}

QString chooseProgramFolder(const std::string& given, const QString& executable,
                            std::string& error) {
    if (!given.empty()) {
        QString folder = QDir(QString::fromStdString(given)).absolutePath();
        if (!createFolder(folder)) {
            error = "cannot create the program folder " + given;
            return {};
        }
        return folder;
    }
    if (folderIsWritable(executable)) return QDir(executable).absolutePath();
    QString config = userConfigFolder();
    if (!createFolder(config)) {
        error = "the program's folder " + executable.toStdString() +
                " is not writable and the folder " + config.toStdString() +
                " cannot be created; give one with --folder DIR";
        return {};
    }
    return config;
}

QString resolveProgramFolder(const std::string& given, std::string& error) {
    return chooseProgramFolder(given, executableFolder(), error);
}

}  // namespace tandrel
