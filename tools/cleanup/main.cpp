// Cleanup: the last step of an uninstall. The uninstaller starts a copy of
// this program from a temporary folder and ends; the copy removes what the
// uninstaller could not: the installation's files still left in the program
// folder, the folder itself when nothing else is in it, and finally the copy
// and its temporary folder.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "cleanup_request.h"
#include "installation_removal.h"
#include "process_wait.h"
#include "setup/shared/installation_files.h"

namespace {

using namespace tandrel;

const char* const Usage =
    "Usage: Cleanup FOLDER,SELF\n"
    "       Cleanup FOLDER SELF\n"
    "Removes the installation's own files left in the program folder FOLDER\n"
    "(never following a symbolic link), then FOLDER when it is empty, then SELF,\n"
    "this program's own copy, with its temporary folder when that is empty.\n"
    "Other files and FOLDER with them stay. The home folder, system folders and\n"
    "the root are refused.\n"
    "First waits, at most a few seconds, for the uninstaller to end: the process\n"
    "that TANDREL_UNINSTALLER_PID names, else the one that started Cleanup.\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "Exit status 0 when done, 1 with the reason on standard error.\n";

const int UninstallerWaitMs = 3000;

int fail(const QString& message) {
    std::fprintf(stderr, "Cleanup: %s\n", qPrintable(message));
    return 1;
}

QString ownPath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool sameFile(const QString& a, const QString& b) {
    struct stat first {
    }, second{};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void waitForUninstaller() {
    const char* named = std::getenv(UninstallerPidVariable);
    const pid_t pid = named && *named ? pid_t(std::atol(named)) : ::getppid();
    waitForProcessEnd(pid, UninstallerWaitMs);
}

// The copy deletes itself; its folder goes too when it is the temporary one
// the uninstaller made and nothing else is in it.
void removeSelf(const QString& self) {
    ::unlink(QFile::encodeName(self).constData());
    const QFileInfo folder(QFileInfo(self).path());
    if (folder.fileName().startsWith(QLatin1String(CleanupFolderPrefix)) &&
        !install::isRefusedFolder(folder.filePath()))
        removeFolderIfEmpty(folder.filePath());
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Cleanup %s\n", TANDREL_VERSION);
            return 0;
        }
        arguments << QFile::decodeName(argv[i]);
    }
    const QString own = ownPath();
    CleanupRequest request;
    QString error;
    if (!parseCleanupRequest(arguments, own, request, error))
        return fail(error + QStringLiteral(" (see --help)"));
    if (install::isRefusedFolder(request.folder))
        return fail(QStringLiteral("refusing to clean %1").arg(request.folder));
    const bool isSelf = sameFile(request.self, own);
    waitForUninstaller();

    const QFileInfo folder(request.folder);
    if (folder.exists() || folder.isSymLink()) {
        if (!removeInstallationFiles(request.folder))
            return fail(QStringLiteral("%1 is not a folder").arg(request.folder));
        removeTempSubfolder(request.folder);
        if (!removeFolderIfEmpty(request.folder))
            std::printf("Cleanup: %s stays: it holds other files\n", qPrintable(request.folder));
    }
    if (!isSelf) return fail(QStringLiteral("%1 is not this program; it stays").arg(request.self));
    removeSelf(request.self);
    return 0;
}
