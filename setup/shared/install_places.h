#pragma once
// Where an installation puts its things on this machine. Every place can be
// moved by an environment variable, read again on each call, so that a test
// points them all into a temporary tree and the real system stays untouched.
//
//   TANDREL_SYSCONFDIR      machine-wide registry files   /etc/tandrel
//   XDG_CONFIG_HOME         per-user registry, menu files ~/.config
//   XDG_DATA_HOME           per-user applications, icons  ~/.local/share
//   TANDREL_SYSTEM_DATADIR  all-users applications, icons /usr/local/share
//   TANDREL_SYSTEM_XDGDIR   all-users menu files          /etc/xdg
//   TANDREL_DESKTOP_DIR     desktop folder                xdg-user-dir DESKTOP, ~/Desktop
//   TANDREL_MODULES_LOAD_DIR                              /etc/modules-load.d
//   TANDREL_UDEV_RULES_DIR                                /etc/udev/rules.d
//   TANDREL_MODPROBE, TANDREL_UDEVADM                     modprobe, udevadm
//   TANDREL_AS_ROOT (1/0)                                 geteuid() == 0
//   TMPDIR                                                /tmp

#include <QString>

namespace tandrel::install {

// The folder of the machine-wide registry files (HKEY_LOCAL_MACHINE.reg and
// the other machine-wide roots).
QString registryFolder();
// The folder of the per-user registry file HKEY_CURRENT_USER.reg.
QString userRegistryFolder();

// The data folder that holds applications/, icons/ and desktop-directories/.
QString dataFolder(bool allUsers);
// Where the menu entries (.desktop files) go.
QString applicationsFolder(bool allUsers);
// Where a submenu's .directory file goes.
QString desktopDirectoriesFolder(bool allUsers);
// The icon themes' root (the hicolor theme is below it).
QString iconsFolder(bool allUsers);
// Where the menu files that merge a submenu go (menus/applications-merged).
QString menusFolder(bool allUsers);

// The desktop folder. Run as root through sudo, it is the desktop of the
// user who ran sudo ($SUDO_USER), else the running user's.
QString desktopFolder();
// The home folder of the user the desktop folder belongs to.
QString desktopUserHome();

QString modulesLoadFolder();
QString udevRulesFolder();
QString modprobeProgram();
QString udevadmProgram();

// Whether this run has the rights of root (TANDREL_AS_ROOT overrides).
bool runAsRoot();

// The folder for temporary copies (the clean-up program's copy).
QString temporaryFolder();

}  // namespace tandrel::install
