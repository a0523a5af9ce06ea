#pragma once
// A machine of its own for removal tests: every place an installation
// touches points into one temporary tree (the real system stays untouched),
// with an installed program folder in it: the installation's files, the
// real port library, Cleanup and Instdrv from the build, the driver's
// service key, the menu entries and the desktop shortcut.

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include "setup/shared/desktop_entries.h"
#include "setup/shared/installation_files.h"

namespace tandrel::test {

class RemovalSandbox {
  public:
    explicit RemovalSandbox(const QString& folderName = QStringLiteral("Tandrel 5")) {
        m_root = QDir(m_dir.path()).filePath(QStringLiteral("machine"));
        point("TANDREL_SYSCONFDIR", "etc/tandrel");
        point("XDG_CONFIG_HOME", "home/.config");
        point("XDG_DATA_HOME", "home/.local/share");
        point("TANDREL_SYSTEM_DATADIR", "usr/local/share");
        point("TANDREL_SYSTEM_XDGDIR", "etc/xdg");
        point("TANDREL_DESKTOP_DIR", "home/Desktop");
        point("TANDREL_MODULES_LOAD_DIR", "etc/modules-load.d");
        point("TANDREL_UDEV_RULES_DIR", "etc/udev/rules.d");
        point("TMPDIR", "tmp");
        point("HOME", "home");
        set("TANDREL_MODPROBE", "true");
        set("TANDREL_UDEVADM", "true");
        set("TANDREL_AS_ROOT", "1");
        m_folder = path(QStringLiteral("opt/") + folderName);
        QDir().mkpath(m_folder);
    }
    ~RemovalSandbox() {
        // Read-only folders a test made must not stop the tree's removal.
        QDirIterator all(m_root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (all.hasNext()) ::chmod(QFile::encodeName(all.next()).constData(), 0755);
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }
    RemovalSandbox(const RemovalSandbox&) = delete;
    RemovalSandbox& operator=(const RemovalSandbox&) = delete;

    QString root() const { return m_root; }
    QString path(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }
    // The program folder.
    QString folder() const { return m_folder; }
    QString inFolder(const QString& name) const { return m_folder + QLatin1Char('/') + name; }
    QString temporaryFolder() const { return path(QStringLiteral("tmp")); }
    QString machineRegistry() const {
        return path(QStringLiteral("etc/tandrel/HKEY_LOCAL_MACHINE.reg"));
    }

    void set(const char* name, const QByteArray& value) {
        m_saved.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
        qputenv(name, value);
    }

    // Every file of the installation, the port library, Cleanup and Instdrv
    // being the built ones; a "Temp" subfolder with a language file.
    void install() {
        const QStringList built{QStringLiteral("libTDLink32.so"), QStringLiteral("Cleanup"),
                                QStringLiteral("Instdrv")};
        for (const QString& name : install::installationFileNames() + install::runFileNames()) {
            const QString bin = QStringLiteral(TANDREL_BIN_DIR "/") + name;
            if (built.contains(name) && QFile::exists(bin))
                QFile::copy(bin, inFolder(name));
            else
                write(inFolder(name), name.toUtf8());
        }
        write(inFolder(QStringLiteral("Temp/TextENU.Ini")), "[Texts]\r\n");
        write(machineRegistry(),
              "REGEDIT4\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP]\r\n"
              "\"Start\"=dword:00000002\r\n\r\n");
        write(path(QStringLiteral("etc/modules-load.d/tandrel.conf")), "ppdev\n");
        write(path(QStringLiteral("etc/udev/rules.d/60-tandrel-parport.rules")),
              "KERNEL==\"parport[0-9]*\", GROUP=\"lp\", MODE=\"0660\"\n");
        install::writeMenuEntries(m_folder, false);
        install::writeMenuEntries(m_folder, true);
        install::writeDesktopShortcut(m_folder);
    }

    static bool write(const QString& file, const QByteArray& contents) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               out.write(contents) == contents.size();
    }
    static QByteArray read(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    // Every path below the root (links not followed) with its contents, so
    // that a run that must change nothing can be compared.
    QStringList snapshot() const {
        QStringList lines;
        QDirIterator all(m_root,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QFileInfo entry(all.next());
            QString line = entry.filePath().mid(m_root.size());
            if (entry.isSymLink())
                line += QStringLiteral(" -> ") + entry.symLinkTarget();
            else if (entry.isFile())
                line += QStringLiteral(" = ") + QString::number(qHash(read(entry.filePath())));
            lines << line;
        }
        lines.sort();
        return lines;
    }

    // The names left in a folder.
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

  private:
    void point(const char* name, const char* relative) {
        const QString folder = path(QString::fromLatin1(relative));
        QDir().mkpath(folder);
        set(name, QFile::encodeName(folder));
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_folder;
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

}  // namespace tandrel::test
