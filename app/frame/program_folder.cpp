#include "app/frame/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tandrel {

QString resolveProgramFolder(const std::string& given, std::string& error) {
    if (!given.empty()) {
        const QString folder = QDir(QString::fromStdString(given)).absolutePath();
        if (!QDir().mkpath(folder)) {
            error = "cannot create the program folder " + given;
            return {};
        }
        return folder;
    }
    const QString exeFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(exeFolder).isWritable()) return exeFolder;
    error = "the program's folder " + exeFolder.toStdString() +
            " is not writable; give one with --folder DIR";
    return {};
}

}  // namespace tandrel
