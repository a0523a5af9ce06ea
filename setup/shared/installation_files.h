#pragma once
// The names of the installation's own files in the program folder, shared by
// setup, the uninstaller and the clean-up program, and the guard that keeps
// a removal out of folders it must never empty.

#include <QString>
#include <QStringList>

namespace tandrel::install {

// The files an installation brings (and the older names an earlier
// installation may have left), as they are named in the program folder.
const QStringList& installationFileNames();
// The files the program writes into its folder while it runs.
const QStringList& runFileNames();

// Whether `name` (a bare file name) is one of the two lists, compared
// without regard to letter case.
bool isInstallationFile(const QString& name);
// Whether `name` is one of the run files, without regard to letter case.
bool isRunFile(const QString& name);

// The program folder of a program started as `programPath` (argv[0] or an
// absolute path of the program): absolute, cleaned, links resolved.
QString programFolderOf(const QString& programPath);
// The running program's folder (QCoreApplication::applicationDirPath()).
QString programFolder();

// Whether a removal must leave `path` alone:
// - the system's trees and everything in them: /bin /boot /dev /etc /lib*
//   /proc /run /sbin /sys /usr /var, except what is below /usr/local,
//   /run/media and /var/tmp (where programs, removable drives and unpacked
//   archives are); the standard
//   folders of /usr/local (bin etc games include lib libexec man sbin share
//   src) with everything in them;
// - folders that hold other things, and every parent of them: / /home
//   /media /mnt /opt /root /srv /tmp /usr/local /run/media /var/tmp, the home
//   folder, the desktop folder and the temporary folder.
// An empty or relative path is refused. The path is judged as written and
// with its links resolved, so a link to a refused folder is refused too.
bool isRefusedFolder(const QString& path);

}  // namespace tandrel::install
