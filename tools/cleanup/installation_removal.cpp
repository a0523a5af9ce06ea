#include "installation_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>

#include "setup/shared/installation_files.h"

namespace tandrel {
namespace {

// The folder opened without following a link in its last part, so that the
// names read and the names removed belong to the same folder.
int openRealFolder(const QString& folder) {
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
}

std::vector<std::string> entryNames(int folderFd) {
    std::vector<std::string> names;
    const int listFd = ::dup(folderFd);
    if (listFd < 0) return names;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool isFolderEntry(int folderFd, const std::string& name) {
    struct stat info {};
    return ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(info.st_mode);
}

void removeListedFiles(int folderFd) {
    for (const std::string& name : entryNames(folderFd)) {
        if (!install::isInstallationFile(QFile::decodeName(name.c_str()))) continue;
        if (isFolderEntry(folderFd, name)) continue;
        // unlinkat removes a link itself, never what it points to.
        ::unlinkat(folderFd, name.c_str(), 0);
    }
}

}  // namespace

bool removeInstallationFiles(const QString& folder) {
    const int fd = openRealFolder(folder);
    if (fd < 0) return false;
    removeListedFiles(fd);
    ::close(fd);
    return true;
}

void removeTempSubfolder(const QString& folder) {
    const int fd = openRealFolder(folder);
    if (fd < 0) return;
    for (const std::string& name : entryNames(fd)) {
        if (QFile::decodeName(name.c_str()).compare(QLatin1String("Temp"), Qt::CaseInsensitive))
            continue;
        const int tempFd = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (tempFd < 0) continue;
        removeListedFiles(tempFd);
        ::close(tempFd);
        // Fails, as it should, while anything else is left in it.
        ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    }
    ::close(fd);
}

bool removeFolderIfEmpty(const QString& folder) {
    struct stat info {};
    const QByteArray path = QFile::encodeName(folder);
    if (::lstat(path.constData(), &info) != 0) return true;
    if (!S_ISDIR(info.st_mode)) return false;
    return ::rmdir(path.constData()) == 0;
}

}  // namespace tandrel
