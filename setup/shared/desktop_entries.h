#pragma once
// The program's menu entries, its submenu and icon, and the desktop
// shortcut. Writing replaces what is there, so a second run leaves one copy;
// removing takes away exactly these files.

#include <QString>
#include <QStringList>

namespace tandrel::install {

// The four menu entries in the applications folder: the program, the
// uninstaller, the license text and the program information text.
inline constexpr const char* ProgramEntryName = "tandrel5-tandrel.desktop";
inline constexpr const char* UninstallEntryName = "tandrel5-uninstall.desktop";
inline constexpr const char* LicenseEntryName = "tandrel5-license.desktop";
inline constexpr const char* InfoEntryName = "tandrel5-info.desktop";
// The submenu "Tandrel 5": its .directory file (desktop-directories) and its
// menu file (menus/applications-merged).
inline constexpr const char* DirectoryFileName = "tandrel5.directory";
inline constexpr const char* MenuFileName = "tandrel5.menu";
// The icon (the program's Tandrel.png, 256 by 256), in the hicolor theme's
// 256x256/apps, and its theme name.
inline constexpr const char* IconFileName = "tandrel5.png";
inline constexpr const char* IconName = "tandrel5";
// The desktop shortcut in the desktop folder.
inline constexpr const char* ShortcutFileName = "Tandrel 5.desktop";

QStringList menuEntryNames();

// The full paths of every file writeMenuEntries makes.
QStringList menuFiles(bool allUsers);
// The full path of the desktop shortcut.
QString shortcutFile();

// Quotes one argument of an Exec line: double quotes with `"`, `` ` ``,
// `$` and `\` escaped, then `\` and `%` escaped for the entry's value.
QString quoteExecArgument(const QString& argument);

// Writes the four entries (Exec with the program folder's full paths), the
// .directory file, the menu file and the icon (the program folder's
// Tandrel.png). Returns true when every entry and the menu file were
// written; the icon alone missing does not count as a failure.
bool writeMenuEntries(const QString& programFolder, bool allUsers);
// Deletes exactly the files writeMenuEntries makes. Missing ones are fine.
void removeMenuEntries(bool allUsers);

// Writes the desktop shortcut to the program (mode 0755, marked trusted by
// `gio set` when gio exists, errors ignored). When run as root through sudo
// the file is given to that user. Returns whether the file was written.
bool writeDesktopShortcut(const QString& programFolder);
// Deletes the desktop shortcut; true when it is gone afterwards.
bool removeDesktopShortcut();

}  // namespace tandrel::install
