/*
 * Works out folders and program names from environment variables with built-in fallbacks; nothing
 * is cached or created. The menu, icon and registry folders are built on a few roots, chosen by
 * whether the installation is for all users. The desktop takes more steps: the sudo user's home is
 * looked up in the account database, then xdg-user-dir is asked with that home.
 */
#include "setup/shared/install_places.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace tandrel::install {
namespace {

QString variable(const char* name) {
    return qEnvironmentVariable(name);
}

// An empty variable counts as unset; otherwise an empty XDG_DATA_HOME would turn the applications
// folder into "/applications".
QString variableOr(const char* name, const QString& fallback) {
    const QString value = variable(name);
    return value.isEmpty() ? fallback : value;
}

QString userConfigFolder() {
    return variableOr("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
}

QString userDataFolder() {
    return variableOr("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
}

// The user who ran sudo, when this run is root through sudo.
QString sudoUser() {
    QString user = variable("SUDO_USER");
    // SUDO_USER alone is not enough: with TANDREL_AS_ROOT=0 the desktop stays that of the running
    // user.
    if (user.isEmpty() || user == "root" || !runAsRoot()) return {};
    return user;
}

QString homeOf(const QString& user) {
    // Null for an unknown user; otherwise it points to storage a later lookup may overwrite, so
    // the folder is copied at once.
    const passwd* entry = getpwnam(user.toLocal8Bit().constData());
    return entry && entry->pw_dir ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

// xdg-user-dir reads the user's own user-dirs.dirs below that home.
QString xdgDesktopOf(const QString& home, bool otherUser) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    // An inherited value would win over the new HOME and lead to the wrong user's settings.
    if (otherUser) env.remove("XDG_CONFIG_HOME");
    process.setProcessEnvironment(env);
    process.start("xdg-user-dir", {"DESKTOP"});
    // Also false when the program cannot be started; the empty result makes desktopFolder fall
    // back to Desktop below the home.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    QString folder = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // Without a desktop of its own a user's desktop folder is the home.
    if (folder.isEmpty() || QDir(folder) == QDir(home)) return {};
    return folder;
}

}  // namespace

QString registryFolder() {
    return variableOr("TANDREL_SYSCONFDIR", "/etc/tandrel");
}

QString userRegistryFolder() {
    return userConfigFolder() + "/tandrel";
}

QString dataFolder(bool allUsers) {
    return allUsers ? variableOr("TANDREL_SYSTEM_DATADIR", "/usr/local/share") : userDataFolder();
}

QString applicationsFolder(bool allUsers) {
    return dataFolder(allUsers) + "/applications";
}

QString desktopDirectoriesFolder(bool allUsers) {
    return dataFolder(allUsers) + "/desktop-directories";
}

QString iconsFolder(bool allUsers) {
    return dataFolder(allUsers) + "/icons";
}

QString menusFolder(bool allUsers) {
    // Menu files go below the configuration root, not below dataFolder like the entries and icons.
    const QString root =
        allUsers ? variableOr("TANDREL_SYSTEM_XDGDIR", "/etc/xdg") : userConfigFolder();
    return root + "/menus/applications-merged";
}

QString desktopUserHome() {
    const QString user = sudoUser();
    if (!user.isEmpty()) {
        QString home = homeOf(user);
        if (!home.isEmpty()) return home;
    }
    return QDir::homePath();
}

QString desktopFolder() {
    QString fixed = variable("TANDREL_DESKTOP_DIR");
    if (!fixed.isEmpty()) return fixed;
    // Under sudo, for a user with home /home/u and no answer from xdg-user-dir, the result is
    // /home/u/Desktop, whatever HOME says.
    const QString home = desktopUserHome();
    const QString folder = xdgDesktopOf(home, !sudoUser().isEmpty());
    return folder.isEmpty() ? home + "/Desktop" : folder;
}

QString modulesLoadFolder() {
    return variableOr("TANDREL_MODULES_LOAD_DIR", "/etc/modules-load.d");
}

QString udevRulesFolder() {
    return variableOr("TANDREL_UDEV_RULES_DIR", "/etc/udev/rules.d");
}

QString modprobeProgram() {
    return variableOr("TANDREL_MODPROBE", "modprobe");
}

QString udevadmProgram() {
    return variableOr("TANDREL_UDEVADM", "udevadm");
}

bool runAsRoot() {
    // Any value but exactly "1" or "0" is ignored and the effective user id decides.
    const QString fixed = variable("TANDREL_AS_ROOT");
    if (fixed == "1") return true;
    if (fixed == "0") return false;
    return geteuid() == 0;
}

QString temporaryFolder() {
    return variableOr("TMPDIR", "/tmp");
}

}  // namespace tandrel::install
