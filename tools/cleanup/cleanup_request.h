#pragma once
// What the uninstaller hands the clean-up copy: the program folder and the
// copy's own path, as one argument "FOLDER,SELF" or as two.

#include <QString>
#include <QStringList>

namespace tandrel {

// The temporary folder the uninstaller puts the clean-up copy in starts with
// this name; only such a folder is removed with the copy.
inline constexpr const char* CleanupFolderPrefix = "Tandrel-Cleanup-";

// The environment variable naming the uninstaller's process id, which the
// clean-up copy waits for.
inline constexpr const char* UninstallerPidVariable = "TANDREL_UNINSTALLER_PID";

struct CleanupRequest {
    QString folder;
    QString self;
};

// Splits the arguments. A folder may hold a comma, so the one-argument form
// is split at the comma after which the running program's own path follows
// (`ownPath`); failing that, at the last comma. Both parts must be absolute.
// False with `error` set otherwise.
bool parseCleanupRequest(const QStringList& arguments, const QString& ownPath,
                         CleanupRequest& request, QString& error);

}  // namespace tandrel
