// What setup, the uninstaller and the clean-up program share: the places an
// installation uses, the names of its files, the guard against emptying
// folders that hold other things, and the menu entries and shortcut.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "install/removal_sandbox.h"
#include "setup/shared/desktop_entries.h"
#include "setup/shared/install_places.h"
#include "setup/shared/installation_files.h"

namespace tandrel {
namespace {

using test::RemovalSandbox;

// The slots check the install functions by their results and by the files they leave. Where a
// place matters, a slot builds a RemovalSandbox first: it redirects the environment variables that
// decide the places and puts them back in its destructor, so later changes go through its set()
// and not through qputenv. Table-driven slots take their rows from the _data function of the same
// name. Entries that were written are read back from disk with readText and entryValue.
QString readText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives a null string. entryValue then finds no key, and the
    // comparison of the caller fails.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Keeps the permission bits and the setuid, setgid and sticky bits, and masks off the file type,
// so the result compares directly with 0755. A file that stat cannot reach gives 0.
unsigned modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The value of `key` in a desktop entry's text, or a null string.
QString entryValue(const QString& text, const QString& key) {
    // The equals sign belongs to the prefix, so Name does not pick up a line such as Name[de]=.
    // The first match wins, whatever group it stands in. For Name=Tandrel 5 the key has 4
    // characters, and mid(5) leaves Tandrel 5.
    for (const QString& line : text.split('\n'))
        if (line.startsWith(key + '=')) return line.mid(key.size() + 1);
    return {};
}

// Qt Test runs the private slots in the order of their declaration, and one with a _data partner
// once per row. There is no init() here, so each slot that needs a machine makes its own as a
// local, which also restores the environment when a check fails and leaves the slot early.
class InstallLibraryTest : public QObject {
    Q_OBJECT

  private slots:
    // The false rows are mostly near misses, such as another extension or a blank at the end. A
    // match by prefix or by base name would pass the true rows and fail there.
    void namesMatchWithoutRegardToCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ours");
        QTest::newRow("program") << "Tandrel" << true;
        QTest::newRow("program in other case") << "TANDREL" << true;
        QTest::newRow("language file") << "textenu.INI" << true;
        QTest::newRow("port table as written") << "ParPorts.INI" << true;
        QTest::newRow("log") << "~tandrel.log" << true;
        QTest::newRow("old picture") << "Tandrel.Bmp" << true;
        QTest::newRow("setup") << "td5setup" << true;
        QTest::newRow("Windows program name") << "Tandrel.Exe" << false;
        QTest::newRow("a person's file") << "Notes.txt" << false;
        // Linux allows a blank at the end of a file name, so this is a different file, and
        // trimming before the comparison would claim it.
        QTest::newRow("name with a blank after it") << "Tandrel " << false;
        QTest::newRow("language not shipped") << "TextXYZ.Ini" << false;
        // An empty name joined to a folder's path would mean the folder itself.
        QTest::newRow("empty") << "" << false;
    }
    void namesMatchWithoutRegardToCase() {
        QFETCH(QString, name);
        QFETCH(bool, ours);
        QCOMPARE(install::isInstallationFile(name), ours);
    }

    // Run files must be recognised in any case of letters and must count as installation files
    // too, so a name added to one list without the other is noticed here.
    void runFilesAreTheProgramsOwn() {
        for (const QString& name : install::runFileNames()) {
            QVERIFY2(install::isRunFile(name.toUpper()), qPrintable(name));
            QVERIFY2(install::isInstallationFile(name), qPrintable(name));
        }
        // The reverse does not hold: the program is an installation file, as the table above
        // shows, but not a run file.
        QVERIFY(!install::isRunFile(QStringLiteral("Tandrel")));
    }

    void everyPlaceFollowsItsVariable_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("expected");
        // The numbers are indexes into the places array of the test below. Both must keep the same
        // order, and a new place goes into both at the same position.
        enum { Registry, UserRegistry, Apps, AllApps, Icons, AllIcons, Menus, AllMenus, Desktop };
        // This variable names the registry folder itself, so nothing is added to it. The XDG
        // variables name a base shared with other programs, so /m/cfg becomes /m/cfg/tandrel in
        // the next row.
        QTest::newRow("machine registry")
            << QByteArray("TANDREL_SYSCONFDIR") << "/m/etc" << int(Registry) << "/m/etc";
        QTest::newRow("user registry")
            << QByteArray("XDG_CONFIG_HOME") << "/m/cfg" << int(UserRegistry) << "/m/cfg/tandrel";
        QTest::newRow("user applications")
            << QByteArray("XDG_DATA_HOME") << "/m/data" << int(Apps) << "/m/data/applications";
        QTest::newRow("all-users applications") << QByteArray("TANDREL_SYSTEM_DATADIR") << "/m/usr"
                                                << int(AllApps) << "/m/usr/applications";
        QTest::newRow("user icons")
            << QByteArray("XDG_DATA_HOME") << "/m/data" << int(Icons) << "/m/data/icons";
        QTest::newRow("all-users icons")
            << QByteArray("TANDREL_SYSTEM_DATADIR") << "/m/usr" << int(AllIcons) << "/m/usr/icons";
        QTest::newRow("user menus") << QByteArray("XDG_CONFIG_HOME") << "/m/cfg" << int(Menus)
                                    << "/m/cfg/menus/applications-merged";
        QTest::newRow("all-users menus") << QByteArray("TANDREL_SYSTEM_XDGDIR") << "/m/xdg"
                                         << int(AllMenus) << "/m/xdg/menus/applications-merged";
        QTest::newRow("desktop") << QByteArray("TANDREL_DESKTOP_DIR") << "/m/Desk" << int(Desktop)
                                 << "/m/Desk";
    }
    void everyPlaceFollowsItsVariable() {
        QFETCH(QByteArray, variable);
        QFETCH(QString, value);
        QFETCH(int, place);
        QFETCH(QString, expected);
        RemovalSandbox machine;
        // Replaces the value that the sandbox's constructor set. It has to happen before the array
        // is filled, because that is where the places are worked out.
        machine.set(variable.constData(), value.toUtf8());
        const QString places[] = {install::registryFolder(),
                                  install::userRegistryFolder(),
                                  install::applicationsFolder(false),
                                  install::applicationsFolder(true),
                                  install::iconsFolder(false),
                                  install::iconsFolder(true),
                                  install::menusFolder(false),
                                  install::menusFolder(true),
                                  install::desktopFolder()};
        // All nine places were worked out, but only the one the row names is compared. For the row
        // "user icons" place is 4, which picks iconsFolder(false).
        QCOMPARE(places[place], expected);
    }

    void unsetVariablesFallBackBelowTheHome() {
        RemovalSandbox machine;
        const QString home = machine.path(QStringLiteral("home"));
        // An empty value leaves the variable present but empty, so this checks that empty counts
        // as unset, as the XDG rules for base folders want it.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "TANDREL_DESKTOP_DIR"})
            machine.set(name, QByteArray());
        // The sandbox starts with root switched on. Left so, a SUDO_USER in the tester's own
        // environment could lead to another user's desktop, as the next test shows.
        machine.set("TANDREL_AS_ROOT", "0");
        QCOMPARE(install::applicationsFolder(false), home + "/.local/share/applications");
        QCOMPARE(install::menusFolder(false), home + "/.config/menus/applications-merged");
        QCOMPARE(install::userRegistryFolder(), home + "/.config/tandrel");
        // No desktop of its own in user-dirs.dirs: the home's Desktop.
        QCOMPARE(install::desktopFolder(), home + "/Desktop");
    }

    void underSudoTheDesktopIsTheCallingUsers() {
        RemovalSandbox machine;
        // The sandbox points this variable at a desktop of its own, which would win over the
        // calling user's. Emptied, it leaves the choice to the user's home.
        machine.set("TANDREL_DESKTOP_DIR", QByteArray());
        machine.set("TANDREL_AS_ROOT", "1");
        // The account nobody has the home /nonexistent on Debian and its relatives, which is what
        // the two comparisons expect. The name has to be looked up among the accounts, as HOME
        // still points into the sandbox.
        machine.set("SUDO_USER", "nobody");
        QCOMPARE(install::desktopUserHome(), QStringLiteral("/nonexistent"));
        QCOMPARE(install::desktopFolder(), QStringLiteral("/nonexistent/Desktop"));
        // Not root, the variable means nothing.
        machine.set("TANDREL_AS_ROOT", "0");
        QCOMPARE(install::desktopUserHome(), machine.path(QStringLiteral("home")));
    }

    // Both values are tried because one of them contradicts the real user of the test run, whoever
    // that is. Only a variable that wins over the real user id passes both checks.
    void rootComesFromTheVariableFirst() {
        RemovalSandbox machine;
        machine.set("TANDREL_AS_ROOT", "1");
        QVERIFY(install::runAsRoot());
        machine.set("TANDREL_AS_ROOT", "0");
        QVERIFY(!install::runAsRoot());
    }

    // Two kinds of refusal are told apart here. Folders such as /etc, /lib and /usr/share are
    // refused together with the folders below them, while /opt, /usr/local, /home and /var are
    // refused themselves but can hold a program folder, as the false rows show.
    void refusedFolders_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        // Relative to the machine's root when they begin with "@".
        QTest::newRow("root") << "/" << true;
        QTest::newRow("root written twice") << "//" << true;
        QTest::newRow("usr") << "/usr" << true;
        QTest::newRow("usr/bin") << "/usr/bin" << true;
        QTest::newRow("inside usr/share") << "/usr/share/applications" << true;
        QTest::newRow("etc with a slash after it") << "/etc/" << true;
        QTest::newRow("inside etc") << "/etc/xdg" << true;
        QTest::newRow("lib64") << "/lib64" << true;
        QTest::newRow("inside lib") << "/lib/x86_64-linux-gnu" << true;
        QTest::newRow("var") << "/var" << true;
        QTest::newRow("home") << "/home" << true;
        QTest::newRow("opt") << "/opt" << true;
        QTest::newRow("tmp") << "/tmp" << true;
        QTest::newRow("usr/local") << "/usr/local" << true;
        QTest::newRow("inside usr/local/share") << "/usr/local/share/Tandrel" << true;
        // Two steps up from /opt/Tandrel end at the root, so this means /etc, although the text
        // begins like an allowed program folder. The dots have to be resolved before the path is
        // judged.
        QTest::newRow("dot-dot up to etc") << "/opt/Tandrel/../../etc" << true;
        QTest::newRow("empty") << "" << true;
        // A relative path would mean another folder whenever the current folder changes, so it is
        // refused whatever it leads to.
        QTest::newRow("relative") << "Tandrel 5" << true;
        QTest::newRow("the home") << "@home" << true;
        // Emptying a parent would take the home with it, so the folders above the home are refused
        // as well.
        QTest::newRow("a parent of the home") << "@" << true;
        QTest::newRow("the desktop") << "@home/Desktop" << true;
        QTest::newRow("the temporary folder") << "@tmp" << true;
        // By its text this path looks like the allowed folder unpacked in the same place. It is
        // refused for the target of the link, so the link has to be followed first.
        QTest::newRow("a link to etc") << "@tmp/etc-link" << true;
        QTest::newRow("a link to the home") << "@tmp/home-link" << true;
        QTest::newRow("program folder in opt") << "/opt/Tandrel 5" << false;
        QTest::newRow("program folder in usr/local") << "/usr/local/Tandrel" << false;
        QTest::newRow("program folder in the home") << "@home/Tandrel 5" << false;
        QTest::newRow("unpacked in the temporary folder") << "@tmp/unpacked" << false;
        QTest::newRow("on a removable drive") << "/run/media/u/STICK/Tandrel" << false;
        QTest::newRow("in var/tmp") << "/var/tmp/Tandrel" << false;
    }
    void refusedFolders() {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        RemovalSandbox machine;
        QDir().mkpath(machine.path(QStringLiteral("home/Desktop")));
        // The links are made anew for each row, as each row has its own sandbox. The tmp folder
        // they go into was created by the sandbox's constructor.
        QVERIFY(QFile::link(QStringLiteral("/etc"), machine.path(QStringLiteral("tmp/etc-link"))));
        QVERIFY(QFile::link(machine.path(QStringLiteral("home")),
                            machine.path(QStringLiteral("tmp/home-link"))));
        // For "@home" the mark is dropped and the machine's root put in front. A bare "@" gives
        // the root with a slash after it, which cleanPath takes off. Rows without the mark stay as
        // written, so "//" and "/etc/" reach the function uncleaned.
        if (path.startsWith('@')) path = QDir::cleanPath(machine.path(path.mid(1)));
        QCOMPARE(install::isRefusedFolder(path), refused);
    }

    // Tries the ways a program can be named when it is started: full path, path with a dot in it,
    // link, relative path and bare name. Each has to give the same canonical folder.
    void programFolderIsWhereTheProgramReallyIs() {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("Tandrel 5"));
        QDir().mkpath(real);
        QVERIFY(RemovalSandbox::write(real + "/TD5Setup", "#!/bin/sh\n"));
        // The execute bit matters for the last case, since a search along PATH passes over files
        // that cannot be executed.
        QFile::setPermissions(real + "/TD5Setup", QFile::ReadOwner | QFile::ExeOwner);
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        QVERIFY(QFile::link(real + "/TD5Setup", dir.filePath(QStringLiteral("bin/TD5Setup"))));
        // The temporary folder may itself be reached through a link. The expected path is
        // therefore made canonical too, and not taken from the text in real.
        const QString canonical = QFileInfo(real).canonicalFilePath();

        QCOMPARE(install::programFolderOf(real + "/TD5Setup"), canonical);
        QCOMPARE(install::programFolderOf(real + "/./TD5Setup"), canonical);
        // A link elsewhere leads to the folder of the real program.
        QCOMPARE(install::programFolderOf(dir.filePath(QStringLiteral("bin/TD5Setup"))), canonical);
        // Started by a path relative to the current folder.
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString relative = install::programFolderOf(QStringLiteral("Tandrel 5/TD5Setup"));
        // The current folder belongs to the whole process. It is put back before the comparison,
        // because a failing QCOMPARE leaves the slot at once and later slots would run in a folder
        // that has been deleted.
        QDir::setCurrent(before);
        QCOMPARE(relative, canonical);
        // Started by name from the search path.
        const QByteArray path = qgetenv("PATH");
        // PATH holds nothing but the program's folder during the call, so no other TD5Setup on the
        // tester's machine can be found. It is put back before the comparison for the same reason
        // as the current folder.
        qputenv("PATH", QFile::encodeName(real));
        const QString byName = install::programFolderOf(QStringLiteral("TD5Setup"));
        qputenv("PATH", path);
        QCOMPARE(byName, canonical);
    }

    void execArgumentsAreQuoted_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank") << "/opt/Tandrel 5/Tandrel"
                               << "\"/opt/Tandrel 5/Tandrel\"";
        // Two layers of escaping apply. Inside the quotes the dollar sign gets a backslash, and
        // that backslash is doubled because the value is also a desktop entry string. The file
        // thus holds two backslashes before the sign, which C++ source writes as four.
        QTest::newRow("dollar") << "/opt/a$b"
                                << "\"/opt/a\\\\$b\"";
        QTest::newRow("double quote") << "/opt/a\"b"
                                      << "\"/opt/a\\\\\"b\"";
        QTest::newRow("backquote") << "/opt/a`b"
                                   << "\"/opt/a\\\\`b\"";
        // One backslash becomes two by the quoting and four by the string layer, which makes eight
        // in the source.
        QTest::newRow("backslash") << "/opt/a\\b"
                                   << "\"/opt/a\\\\\\\\b\"";
        // A percent sign begins a field code such as %f in an Exec line. It is doubled to stand
        // for itself and takes no backslash.
        QTest::newRow("percent") << "/opt/100%/T"
                                 << "\"/opt/100%%/T\"";
        // Within double quotes a single quote has no special meaning, so it stays as it is.
        QTest::newRow("single quote") << "/opt/it's"
                                      << "\"/opt/it's\"";
    }
    void execArgumentsAreQuoted() {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QCOMPARE(install::quoteExecArgument(argument), expected);
    }

    void menuEntriesStartTheProgramFolder_data() {
        QTest::addColumn<bool>("allUsers");
        QTest::newRow("per user") << false;
        QTest::newRow("all users") << true;
    }
    void menuEntriesStartTheProgramFolder() {
        QFETCH(bool, allUsers);
        RemovalSandbox machine;
        const QString folder = machine.folder();
        // The picture has to lie in the folder before the entries are written, as the icon is
        // copied from there. The programs are left out on purpose: the entries hold only their
        // paths.
        QVERIFY(RemovalSandbox::write(folder + "/Tandrel.png", "picture"));
        QVERIFY(install::writeMenuEntries(folder, allUsers));

        const QString apps = install::applicationsFolder(allUsers);
        const QString program = readText(apps + "/" + install::ProgramEntryName);
        // The folder's name has a blank in it, so without the quotes the command would end at the
        // word before the blank. Plain quotes are the right expectation as long as the temporary
        // path has none of the characters that need escaping.
        QCOMPARE(entryValue(program, "Exec"), "\"" + folder + "/Tandrel\"");
        // Path is a plain value and not a command line, so it has no quotes.
        QCOMPARE(entryValue(program, "Path"), folder);
        QCOMPARE(entryValue(program, "Name"), QStringLiteral("Tandrel 5"));
        QCOMPARE(entryValue(program, "Icon"), QString(install::IconName));
        const QString uninstall = readText(apps + "/" + install::UninstallEntryName);
        QCOMPARE(entryValue(uninstall, "Exec"), "\"" + folder + "/TD5Unins\"");
        QCOMPARE(entryValue(uninstall, "Name"), QStringLiteral("Uninstall"));
        const QString license = readText(apps + "/" + install::LicenseEntryName);
        // The text files are no programs, so the command is xdg-open and only its argument is
        // quoted.
        QCOMPARE(entryValue(license, "Exec"), "xdg-open \"" + folder + "/License.Txt\"");
        QCOMPARE(entryValue(license, "Name"), QStringLiteral("License Agreement"));
        const QString info = readText(apps + "/" + install::InfoEntryName);
        QCOMPARE(entryValue(info, "Exec"), "xdg-open \"" + folder + "/UserInfo.Txt\"");
        QCOMPARE(entryValue(info, "Name"), QStringLiteral("Program Info"));

        const QString directory = readText(install::desktopDirectoriesFolder(allUsers) + "/" +
                                           install::DirectoryFileName);
        QCOMPARE(entryValue(directory, "Type"), QStringLiteral("Directory"));
        QCOMPARE(entryValue(directory, "Name"), QStringLiteral("Tandrel 5"));
        const QString menu = readText(install::menusFolder(allUsers) + "/" + install::MenuFileName);
        QVERIFY(menu.contains("<Name>Tandrel 5</Name>"));
        QVERIFY(menu.contains(
            QStringLiteral("<Directory>%1</Directory>").arg(install::DirectoryFileName)));
        // An entry file on disk that the menu file does not list would be missing from the
        // submenu, so each name is looked for here.
        for (const QString& name : install::menuEntryNames())
            QVERIFY2(menu.contains("<Filename>" + name + "</Filename>"), qPrintable(name));
        // The picture is renamed on its way into the icon theme. Comparing the bytes shows that it
        // is the one from the program folder.
        QCOMPARE(RemovalSandbox::read(install::iconsFolder(allUsers) +
                                      "/hicolor/256x256/apps/tandrel5.png"),
                 QByteArray("picture"));
        // The other kind of user's places stay empty.
        QVERIFY(!QFileInfo::exists(install::applicationsFolder(!allUsers)));
    }

    void removingTakesAwayExactlyTheEntries() {
        RemovalSandbox machine;
        const QString folder = machine.folder();
        QVERIFY(RemovalSandbox::write(folder + "/Tandrel.png", "picture"));
        QVERIFY(install::writeMenuEntries(folder, true));
        QVERIFY(install::writeDesktopShortcut(folder));
        const QString apps = install::applicationsFolder(true);
        const QString menus = install::menusFolder(true);
        const QString icons = install::iconsFolder(true) + "/hicolor/256x256/apps";
        const QString desktop = install::desktopFolder();
        // One foreign file is put beside the installation's own in each folder, with an extension
        // they use too. Removal by extension or of the whole folder would take it along.
        QVERIFY(RemovalSandbox::write(apps + "/other.desktop", "x"));
        QVERIFY(RemovalSandbox::write(menus + "/other.menu", "x"));
        QVERIFY(RemovalSandbox::write(icons + "/other.png", "x"));
        QVERIFY(RemovalSandbox::write(desktop + "/Other.desktop", "x"));

        install::removeMenuEntries(true);
        QVERIFY(install::removeDesktopShortcut());
        for (const QString& file : install::menuFiles(true))
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        // The exact list proves two things at once: the foreign file is still there, and nothing
        // of the installation is left beside it.
        QCOMPARE(RemovalSandbox::entries(apps), QStringList{"other.desktop"});
        QCOMPARE(RemovalSandbox::entries(menus), QStringList{"other.menu"});
        QCOMPARE(RemovalSandbox::entries(icons), QStringList{"other.png"});
        QCOMPARE(RemovalSandbox::entries(desktop), QStringList{"Other.desktop"});
        // Removing what is not there is no failure.
        install::removeMenuEntries(true);
        QVERIFY(install::removeDesktopShortcut());
    }

    void shortcutIsAnExecutableEntry() {
        RemovalSandbox machine;
        const QString folder = machine.folder();
        QVERIFY(install::writeDesktopShortcut(folder));
        const QString shortcut = install::desktopFolder() + "/Tandrel 5.desktop";
        QCOMPARE(install::shortcutFile(), shortcut);
        // Many desktops start an entry lying on the desktop only if it is executable. The exact
        // value also means that the mode must not depend on the tester's umask.
        QCOMPARE(modeOf(shortcut), 0755u);
        const QString text = readText(shortcut);
        QCOMPARE(entryValue(text, "Exec"), "\"" + folder + "/Tandrel\"");
        // The shortcut names its picture by full path, while the menu entry uses an icon name. It
        // therefore needs no icon in the theme, and none has been installed here.
        QCOMPARE(entryValue(text, "Icon"), folder + "/Tandrel.png");
        // Written again, still one file with the new folder.
        QVERIFY(install::writeDesktopShortcut(folder + "/new"));
        QCOMPARE(RemovalSandbox::entries(install::desktopFolder()),
                 QStringList{"Tandrel 5.desktop"});
        // The folder "new" does not exist; only its path goes into the entry.
        QCOMPARE(entryValue(readText(shortcut), "Exec"), "\"" + folder + "/new/Tandrel\"");
    }
};

}  // namespace
}  // namespace tandrel

// Makes a QCoreApplication, so the tests run without a display. A test that needs widgets or fonts
// cannot be added here without changing this.
QTEST_GUILESS_MAIN(tandrel::InstallLibraryTest)
#include "install_library_test.moc"
