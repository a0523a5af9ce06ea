// The home every test program gets (test_home.cpp): the process's own, in
// the temporary folder, where Qt looks for it and trashes into it, handed
// down to the programs a test starts, and gone once the process has ended.

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/home_probe.h"

namespace tandrel::test {
namespace {

std::string variable(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

std::string ownRoot() {
    return variable("TANDREL_TEST_HOME");
}

bool isFolder(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isDir();
}

std::string parentOf(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

TEST(TestHome, EveryFolderLiesInTheProcesssOwnRootAndQtUsesIt) {
    const std::string root = ownRoot();
    ASSERT_FALSE(root.empty());
    // Right in the folder QTemporaryDir uses, so on the same device as the
    // tests' files.
    EXPECT_EQ(parentOf(root), QDir::tempPath().toStdString());
    struct Row {
        const char* name;
        QString qtSees;
    };
    const Row rows[] = {
        {"HOME", QDir::homePath()},
        {"XDG_CONFIG_HOME",
         QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)},
        {"XDG_DATA_HOME", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)},
        {"XDG_CACHE_HOME", QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)},
        {"XDG_RUNTIME_DIR", QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)},
        {"XDG_STATE_HOME", qEnvironmentVariable("HOME") + QStringLiteral("/.local/state")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string value = variable(row.name);
        EXPECT_EQ(value.rfind(root + "/", 0), 0u) << value;
        EXPECT_TRUE(isFolder(value));
        EXPECT_EQ(value, row.qtSees.toStdString());
    }
}

// Qt, and the desktop's rules, take a runtime folder only when it is so.
TEST(TestHome, TheRuntimeFolderIsTheOwnersAlone) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    ASSERT_EQ(::stat(runtime.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

// Qt trashes into the home's trash only what lies on the home's device;
// anything else goes to a trash at the top of that device, outside the home.
TEST(TestHome, ATemporaryFileGoesToTheHomesOwnTrash) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("gone.txt"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    QString inTrash;
    ASSERT_TRUE(QFile::moveToTrash(file, &inTrash));
    EXPECT_EQ(inTrash.toStdString(), variable("XDG_DATA_HOME") + "/Trash/files/gone.txt");
    EXPECT_TRUE(QFileInfo::exists(inTrash));
}

// A program started by a test (a serving instance, a helper run) shares the
// test's home, and so its trash and its cables' folder; it takes nothing
// away at its end.
TEST(TestHome, AProgramATestStartsKeepsTheTestsHome) {
    ProbeReport report = runProbe(QProcessEnvironment::systemEnvironment());
    for (const char* name : {"TANDREL_TEST_HOME", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(report[name], variable(name));
    }
    EXPECT_TRUE(isFolder(variable("HOME")));
}

TEST(TestHome, AProgramOfItsOwnGetsAFreshHomeAndTakesItAwayAtItsEnd) {
    struct Case {
        const char* name;
        QStringList arguments;
        const char* saysYes;  // a line the probe prints, NAME=yes
    };
    const Case cases[] = {
        {"plain", {}, nullptr},
        // Root may remove it anyway; another owner must open it up first.
        {"with a locked folder", {QStringLiteral("--lock")}, nullptr},
        {"with a forked child that exits", {QStringLiteral("--fork")}, "KEPT_AFTER_A_FORKED_EXIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeReport report = runProbe(freshEnvironment(), c.arguments);
        const std::string root = report["TANDREL_TEST_HOME"];
        ASSERT_FALSE(root.empty());
        EXPECT_NE(root, ownRoot());
        EXPECT_EQ(parentOf(root), QDir::tempPath().toStdString());
        EXPECT_EQ(report["HOME"], root + "/home");
        EXPECT_FALSE(isFolder(root)) << "left behind: " << root;
        if (c.saysYes) {
            EXPECT_EQ(report[c.saysYes], "yes") << c.saysYes;
        }
    }
    EXPECT_TRUE(isFolder(ownRoot()));
}

// A window test on the user's own display still reaches it: the X cookie
// in the home the program was given, a Wayland display named in the
// runtime folder it was given.
TEST(TestHome, TheDisplayStaysReachable) {
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    const QString withCookie = user.filePath(QStringLiteral("ann"));
    const QString withoutCookie = user.filePath(QStringLiteral("bob"));
    QDir().mkpath(withCookie);
    QDir().mkpath(withoutCookie);
    ASSERT_TRUE(QFile(withCookie + QStringLiteral("/.Xauthority")).open(QIODevice::WriteOnly));
    struct Case {
        const char* name;
        std::map<QString, QString> set;  // an empty value removes the variable
        const char* variable;
        QString expected;
    };
    const Case cases[] = {
        {"cookie in the home",
         {{"HOME", withCookie}, {"XAUTHORITY", ""}},
         "XAUTHORITY",
         withCookie + QStringLiteral("/.Xauthority")},
        {"cookie named",
         {{"HOME", withCookie}, {"XAUTHORITY", "/run/cookie"}},
         "XAUTHORITY",
         QStringLiteral("/run/cookie")},
        {"no cookie", {{"HOME", withoutCookie}, {"XAUTHORITY", ""}}, "XAUTHORITY", "<unset>"},
        {"Wayland by name",
         {{"XDG_RUNTIME_DIR", "/run/user/7"}, {"WAYLAND_DISPLAY", "wayland-1"}},
         "WAYLAND_DISPLAY",
         QStringLiteral("/run/user/7/wayland-1")},
        {"Wayland by path",
         {{"XDG_RUNTIME_DIR", "/run/user/7"}, {"WAYLAND_DISPLAY", "/run/w"}},
         "WAYLAND_DISPLAY",
         QStringLiteral("/run/w")},
        {"no Wayland", {{"WAYLAND_DISPLAY", ""}}, "WAYLAND_DISPLAY", "<unset>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = freshEnvironment();
        for (const auto& [name, value] : c.set) {
            if (value.isEmpty())
                environment.remove(name);
            else
                environment.insert(name, value);
        }
        ProbeReport report = runProbe(environment);
        EXPECT_EQ(report[c.variable], c.expected.toStdString());
    }
}

}  // namespace
}  // namespace tandrel::test
