#pragma once
// The program's own files (settings, log, port table, language texts, icons)
// live in its folder. Their names are written in more than one spelling of
// letter case, so a file is found whatever case it carries on disk.

#include <QString>
#include <QStringList>

namespace tandrel {

struct AppState;

// The path of `name` in `folder`: the entry spelled exactly so if there is
// one, else the first entry equal to it without regard to case, else
// `folder`/`name` as written (the path a new file is created under).
QString findFileInFolder(const QString& folder, const QString& name);

// findFileInFolder for the program folder.
QString programFilePath(const AppState& state, const QString& name);

// Where language files are installed beside the program: the folder of the
// executable, then <prefix>/share/tandrel/lang relative to it.
QStringList installedLanguageFolders();

// The first of `folders` that holds `name` (any letter case); empty when none.
QString findFileInFolders(const QStringList& folders, const QString& name);

// The language file `name`: in the program folder, else among the installed
// ones; the program-folder path as written when no folder has it.
QString languageFilePath(const AppState& state, const QString& name);

}  // namespace tandrel
