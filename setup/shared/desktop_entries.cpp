/*
 * Builds the text of the desktop entries, the submenu and its menu file in memory and writes each
 * through one helper that replaces a file whole. One table drives the entry files, the menu file's
 * include list and the removal list, so a new row reaches all three. Folders are worked out anew
 * on each call, so a removal finds the files only with the same `allUsers` value and environment
 * as the writing. The desktop shortcut reuses the program's entry text, then gets its mode, owner
 * and mark once the file exists.
 */
#include "setup/shared/desktop_entries.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "setup/shared/install_places.h"

namespace tandrel::install {
namespace {

// One entry of the submenu: its file, caption, and what it runs.
struct MenuItem {
    const char* fileName;
    const char* caption;
    const char* target;  // in the program folder
    bool opensText;      // opened with the desktop's text viewer
};

// The program must stay the first row: writeDesktopShortcut takes MenuItems[0].
constexpr MenuItem MenuItems[] = {
    {ProgramEntryName, "Tandrel 5", "Tandrel", false},
    {UninstallEntryName, "Uninstall", "TD5Unins", false},
    {LicenseEntryName, "License Agreement", "License.Txt", true},
    {InfoEntryName, "Program Info", "UserInfo.Txt", true},
};

// The escapes of a string value of a desktop entry.
QString escapeValue(const QString& text) {
    // Each character is read once from the source, so a backslash added here is not escaped again.
    // Doing it with successive replacements would depend on their order.
    QString out;
    for (const QChar c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

QString iconPath(bool allUsers) {
    return iconsFolder(allUsers) + "/hicolor/256x256/apps/" + IconFileName;
}

QString directoryPath(bool allUsers) {
    return desktopDirectoriesFolder(allUsers) + "/" + DirectoryFileName;
}

QString menuPath(bool allUsers) {
    return menusFolder(allUsers) + "/" + MenuFileName;
}

// Replaces the file at `path` with `text` at once; the folder is made.
bool writeFile(const QString& path, const QByteArray& text) {
    // mkpath also succeeds when the folder is already there, so a second run passes this step.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // QSaveFile writes to a temporary file and renames it over the target in commit, so a failure
    // part way leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The result need not be looked at here: after a write error commit returns false.
    file.write(text);
    return file.commit();
}

// Reads the source whole before the target is touched; a source that cannot be opened leaves an
// existing target in place.
bool copyFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    return writeFile(to, source.readAll());
}

// With the folder /opt/t5 the license row gives xdg-open "/opt/t5/License.Txt" and the program row
// just "/opt/t5/Tandrel". The command xdg-open stays outside the quotes, or it would be read as
// part of the path.
QString execLine(const QString& programFolder, const MenuItem& item) {
    const QString target = quoteExecArgument(programFolder + "/" + item.target);
    return item.opensText ? "xdg-open " + target : target;
}

// `icon` may be a theme name or a full path; the menu passes the first, the shortcut the second.
// Exec comes from execLine already escaped and must not go through escapeValue again, while Path
// and Icon are plain values and need it. Path sets the working folder, so only the rows that start
// a program get it.
QByteArray entryText(const QString& programFolder, const MenuItem& item, const QString& icon) {
    QString text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += QString("Name=%1\n").arg(item.caption);
    text += "Exec=" + execLine(programFolder, item) + "\n";
    if (!item.opensText) text += "Path=" + escapeValue(programFolder) + "\n";
    text += "Icon=" + escapeValue(icon) + "\nTerminal=false\n";
    // A category of our own: the submenu alone shows the entries.
    text += "Categories=X-Tandrel5;\n";
    return text.toUtf8();
}

QByteArray directoryText() {
    return QString("[Desktop Entry]\nType=Directory\nVersion=1.0\nName=Tandrel 5\nIcon=%1\n")
        .arg(IconName)
        .toUtf8();
}

// The outer menu carries the name Applications so that the desktop merges the inner one into its
// own applications menu. Entries are matched by file name alone, which works because they lie
// directly in the applications folder.
QByteArray menuText() {
    QString text =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
        "<Menu>\n"
        "  <Name>Applications</Name>\n"
        "  <Menu>\n"
        "    <Name>Tandrel 5</Name>\n"
        "    <Directory>" +
        QString(DirectoryFileName) +
        "</Directory>\n"
        "    <Include>\n";
    for (const MenuItem& item : MenuItems)
        text += QString("      <Filename>%1</Filename>\n").arg(item.fileName);
    text +=
        "    </Include>\n"
        "  </Menu>\n"
        "</Menu>\n";
    return text.toUtf8();
}

// Marks the shortcut trusted, so that the desktop starts it without asking.
void markTrusted(const QString& path) {
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty()) return;
    QProcess process;
    process.start(gio, {"set", path, "metadata::trusted", "true"});
    // Also false when gio could not be started. A hanging gio is killed after three seconds and
    // waited for, so that the QProcess is not destroyed while its child runs.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
    }
}

// Run as root through sudo, the shortcut belongs to the user who ran sudo.
void giveToSudoUser(const QString& path) {
    // Asks for the real rights and not runAsRoot(), whose answer the environment can override:
    // changing the owner needs actual root.
    if (geteuid() != 0) return;
    bool uidOk = false, gidOk = false;
    const uid_t uid = qEnvironmentVariable("SUDO_UID").toUInt(&uidOk);
    const gid_t gid = qEnvironmentVariable("SUDO_GID").toUInt(&gidOk);
    // An unset variable reads as empty text and fails the conversion, so a plain root login keeps
    // the file as root's.
    if (!uidOk || !gidOk) return;
    // Left root's when that fails: the shortcut still works, only its owner
    // cannot delete it.
    if (chown(QFile::encodeName(path).constData(), uid, gid) != 0) return;
}

}  // namespace

QStringList menuEntryNames() {
    QStringList names;
    for (const MenuItem& item : MenuItems) names << item.fileName;
    return names;
}

QStringList menuFiles(bool allUsers) {
    QStringList files;
    for (const QString& name : menuEntryNames()) files << applicationsFolder(allUsers) + "/" + name;
    files << directoryPath(allUsers) << menuPath(allUsers) << iconPath(allUsers);
    return files;
}

QString shortcutFile() {
    return desktopFolder() + "/" + ShortcutFileName;
}

// Quoting comes first and the value's escapes second, because a reader undoes them in the reverse
// order. So a$b becomes "a\$b" and then "a\\$b", a single backslash ends up as four, and 5%
// becomes "5%%".
QString quoteExecArgument(const QString& argument) {
    QString quoted = "\"";
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return escapeValue(quoted).replace('%', "%%");
}

bool writeMenuEntries(const QString& programFolder, bool allUsers) {
    // The icon is a help, not a condition: without it the entries still work.
    copyFile(programFolder + "/Tandrel.png", iconPath(allUsers));
    bool written = true;
    for (const MenuItem& item : MenuItems) {
        const QString path = applicationsFolder(allUsers) + "/" + item.fileName;
        // writeFile stands left of && so that it runs even after an earlier failure; one bad entry
        // does not stop the rest.
        written = writeFile(path, entryText(programFolder, item, IconName)) && written;
    }
    written = writeFile(directoryPath(allUsers), directoryText()) && written;
    return writeFile(menuPath(allUsers), menuText()) && written;
}

void removeMenuEntries(bool allUsers) {
    for (const QString& path : menuFiles(allUsers)) QFile::remove(path);
}

bool writeDesktopShortcut(const QString& programFolder) {
    const QString path = shortcutFile();
    const MenuItem& program = MenuItems[0];
    if (!writeFile(path, entryText(programFolder, program, programFolder + "/Tandrel.png")))
        return false;
    // Set after the write, since the new text arrives as a new file without execute rights.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    giveToSudoUser(path);
    markTrusted(path);
    return true;
}

bool removeDesktopShortcut() {
    const QString path = shortcutFile();
    QFile::remove(path);
    // Judged by what is left, not by the result of remove, so a shortcut that never existed counts
    // as success.
    return !QFileInfo::exists(path);
}

}  // namespace tandrel::install
