/*
 * Locates files by name without regard to letter case, in one folder or in an ordered list of
 * them. existingEntry() does the matching and reports a miss as an empty string; the callers
 * either pass that on or fall back to the path as written.
 */
#include "app/core/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/core/app_state.h"

namespace tandrel {
namespace {

QString executableFolder() {
    // applicationDirPath() needs an application object to exist.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without an application object (tools, tests) the kernel still knows.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QFileInfo(self.canonicalFilePath()).absolutePath();
}

QString existingEntry(const QString& folder, const QString& name) {
    const QDir dir(folder);
    // The exact spelling is tried first, since a case-sensitive folder may hold several spellings
    // of one name.
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return {};
}

}  // namespace

QString findFileInFolder(const QString& folder, const QString& name) {
    const QString found = existingEntry(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

QString programFilePath(const AppState& state, const QString& name) {
    return findFileInFolder(state.programFolder, name);
}

QStringList installedLanguageFolders() {
    const QString bin = executableFolder();
    if (bin.isEmpty()) return {};
    // For /usr/bin the second folder is /usr/share/tandrel/lang.
    return {bin, QDir::cleanPath(bin + QStringLiteral("/../share/tandrel/lang"))};
}

// Folder order outranks spelling: a match in other letter case in an earlier folder wins over an
// exact one in a later folder.
QString findFileInFolders(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        QString found = existingEntry(folder, name);
        if (!found.isEmpty()) return found;
    }
    return {};
}

QString languageFilePath(const AppState& state, const QString& name) {
    QStringList folders{state.programFolder};
    folders += installedLanguageFolders();
    const QString found = findFileInFolders(folders, name);
    return found.isEmpty() ? QDir(state.programFolder).filePath(name) : found;
}

}  // namespace tandrel
