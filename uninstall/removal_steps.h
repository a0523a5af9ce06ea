#pragma once
// The uninstaller's steps after the driver switch, each on its own so that
// the window runs them in order.

#include <QString>

namespace tandrel::uninstall {

// The menu entries: the user's, and the all-users ones when run as root.
void removeMenus();

// Copies the program folder's Cleanup into a new temporary folder, which is
// kept. Returns the copy's path, or empty when there is nothing to copy or
// the copy fails.
QString makeCleanupCopy(const QString& programFolder);

// Deletes the installation's files from the program folder and the desktop
// shortcut, then the installation's files in the "Temp" subfolder and that
// folder when it is empty. Failures are ignored.
void deleteInstallationFiles(const QString& programFolder);

// Starts the clean-up copy without waiting: one argument "FOLDER,COPY", and
// the uninstaller's process id in the environment. False when it does not
// start (that is ignored).
bool startCleanup(const QString& copy, const QString& programFolder);

}  // namespace tandrel::uninstall
