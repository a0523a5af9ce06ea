#include "folder_files.h"

#include <QDir>
#include <QFileInfo>

namespace tandrel::uninstall {

QString findInFolder(const QString& folder, const QString& name) {
    QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo(exact).isFile()) return exact;
    // Name filters match without regard to case unless told otherwise.
    const QStringList found =
        QDir(folder).entryList({name}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    return found.isEmpty() ? QString() : folder + QLatin1Char('/') + found.first();
}

}  // namespace tandrel::uninstall
