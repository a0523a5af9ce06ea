#pragma once
// The program folder: where this instance's own files live (settings, log, port
// table, lock), and where language files are looked for first.

#include <string>

#include <QString>

namespace tandrel {

// The folder of the running executable.
QString executableFolder();

// $XDG_CONFIG_HOME/tandrel when that variable names an absolute folder,
// else ~/.config/tandrel: the program folder of an installed program, whose
// own folder cannot be written.
QString userConfigFolder();

// Whether a file can be created in `folder` (the folder must exist).
bool folderIsWritable(const QString& folder);

// The program folder: the one given (--folder or TANDREL_FOLDER), created
// when missing; else `executable`'s folder when it can be written; else the
// user's configuration folder, created when missing. Empty with `error` set
// when the chosen folder cannot be made.
QString chooseProgramFolder(const std::string& given, const QString& executable,
                            std::string& error);

// chooseProgramFolder for this executable.
QString resolveProgramFolder(const std::string& given, std::string& error);

}  // namespace tandrel
