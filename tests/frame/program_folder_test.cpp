/*
 * Checks where the program keeps its files: in a folder given by the user, else beside the
 * executable if that can be written, else in the user's configuration folder. A failed choice is
 * an empty path together with an error text. The choice depends on HOME and XDG_CONFIG_HOME, which
 * belong to the whole process, so the fixture points them into a temporary folder before each test
 * and puts them back after it.
 */
#include "app/frame/program_folder.h"

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tandrel {
namespace {

// HOME and XDG_CONFIG_HOME as a test sets them, put back afterwards.
class ProgramFolderTest : public ::testing::Test {
  protected:
    ProgramFolderTest() {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const QByteArray value = qgetenv(name);
            // qgetenv gives an empty array both for an unset variable and for an empty one;
            // nullopt keeps the two apart, so that the destructor can unset what was unset.
            m_saved.emplace_back(
                name, qEnvironmentVariableIsSet(name) ? std::optional(value) : std::nullopt);
        }
        // Keeps the fallback out of the real home folder: home/.config/tandrel now lies in m_temp.
        qputenv("HOME", path("home").toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~ProgramFolderTest() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    QString path(const QString& relative) const { return m_temp.filePath(relative); }
    // Makes the folder, while path only names it; the tests use path for folders that must be
    // missing or that the program has to make.
    QString folder(const QString& relative) const {
        QDir().mkpath(path(relative));
        return path(relative);
    }

  private:
    QTemporaryDir m_temp;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

TEST_F(ProgramFolderTest, AWritableProgramFolderHoldsTheFilesAndAGivenOneWins) {
    std::string error;
    EXPECT_EQ(chooseProgramFolder("", folder("bin"), error), path("bin"));
    const std::string given = path("given/deeper").toStdString();
    EXPECT_EQ(chooseProgramFolder(given, folder("bin"), error), path("given/deeper"));
    EXPECT_TRUE(QFileInfo(path("given/deeper")).isDir());
    // Even when the program's own folder cannot be written.
    EXPECT_EQ(chooseProgramFolder(given, QStringLiteral("/proc"), error), path("given/deeper"));
    // One string served the three calls and was never cleared, so this covers them all.
    EXPECT_EQ(error, "");
    // The trial leaves nothing behind.
    EXPECT_EQ(QDir(path("bin")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(ProgramFolderTest, AnUnwritableProgramFolderSendsTheFilesToTheConfigFolder) {
    // The temporary QFile closes at the end of the statement and leaves an empty file, below which
    // no folder can be made.
    QFile(path("file")).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QString executable;
    } cases[] = {
        {"a system folder", QStringLiteral("/proc")},
        {"a folder that is gone", path("gone")},
        {"a path through a file", path("file/bin")},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(chooseProgramFolder("", c.executable, error), path("home/.config/tandrel"))
            << c.name;
        EXPECT_EQ(error, "") << c.name;
        EXPECT_TRUE(QFileInfo(path("home/.config/tandrel")).isDir()) << c.name;
    }
}

TEST_F(ProgramFolderTest, AFolderWithoutWritePermission) {
    // The permission bits do not stop root, so the locked folder would count as writable.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const QString locked = folder("locked");
    ::chmod(locked.toLocal8Bit().constData(), 0555);
    std::string error;
    EXPECT_EQ(chooseProgramFolder("", locked, error), path("home/.config/tandrel"));
    ::chmod(locked.toLocal8Bit().constData(), 0755);
}

TEST_F(ProgramFolderTest, TheConfigFolderFollowsXdgConfigHome) {
    qputenv("XDG_CONFIG_HOME", path("xdg").toUtf8());
    EXPECT_EQ(userConfigFolder(), path("xdg/tandrel"));
    // A relative one does not count.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(userConfigFolder(), path("home/.config/tandrel"));
    // Set but empty counts as unset, so HOME decides again.
    qputenv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(userConfigFolder(), path("home/.config/tandrel"));
}

TEST_F(ProgramFolderTest, NoFolderThatCanBeMadeIsAnError) {
    QFile(path("file")).open(QIODevice::WriteOnly);
    std::string error;
    // bin could be written, but a given folder that cannot be used is an error and not a reason to
    // look elsewhere.
    EXPECT_EQ(chooseProgramFolder(path("file").toStdString(), folder("bin"), error), QString());
    EXPECT_NE(error, "");

    // With /proc as the program's folder and a plain file as the configuration folder, both places
    // fail.
    qputenv("XDG_CONFIG_HOME", path("file").toUtf8());
    error.clear();
    EXPECT_EQ(chooseProgramFolder("", QStringLiteral("/proc"), error), QString());
    // The message has to name the option by which the user can get out of this.
    EXPECT_NE(error.find("--folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace tandrel
