// The start-up steps that start or remove other programs.

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QThread>

#include "app/core/app_state.h"
#include "app/frame/single_instance.h"
#include "app/frame/startup_steps.h"
#include "platform/ini_file.h"
#include "support/scripted_prompts.h"
#include "support/temp_tree.h"

namespace tandrel {
namespace {

class StartupStepsTest : public ::testing::Test, protected test::TempTree {
  protected:
    StartupStepsTest() {
        folder("prog");
        state.programFolder = QString::fromStdString(path("prog"));
    }
    AppState state;
};

// Waits until `done` holds, at most 30 s.
template <class F>
bool eventually(F done) {
    // The condition is tried before the deadline is looked at, so it is checked at least once,
    // then about every 10 ms.
    QDeadlineTimer deadline(30000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(10);
    }
    return true;
}

TEST_F(StartupStepsTest, GetPortsIsStartedWithoutWaiting) {
    folder("proc/sys/dev/parport/parport0");
    file("proc/sys/dev/parport/parport0/base-addr", "53248\t53256\n");
    // The child inherits this process's environment, so the variable has to be set before the
    // start. It can go right afterwards, and does so before the ASSERT, which might leave the test
    // early.
    qputenv("TANDREL_PROC_ROOT", path("proc").c_str());
    const bool started = startGetPorts(state);
    qunsetenv("TANDREL_PROC_ROOT");
    ASSERT_TRUE(started);
    // The table is replaced whole at each key; the last key ends the run.
    const std::string ini = path("prog/ParPorts.INI");
    ASSERT_TRUE(
        eventually([&] { return readProfileString(ini, "Installed Ports", "LPT3", "") == "0"; }));
    EXPECT_EQ(readProfileString(ini, "Installed Ports", "LPT1", "?"), "53248");
}

TEST_F(StartupStepsTest, AGetPortsInTheProgramFolderComesFirst) {
    // The script notes its working folder and its arguments, one to a line. It writes to ran.new
    // and renames that, so once "ran" exists it is complete. The lower-case name must be found as
    // well.
    file("prog/getports",
         "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > ran.new && mv ran.new ran\n");
    ::chmod(path("prog/getports").c_str(), 0755);
    ASSERT_TRUE(startGetPorts(state));
    ASSERT_TRUE(eventually([&] { return exists("prog/ran"); }));
    EXPECT_EQ(contents("prog/ran"), path("prog") + "\n--folder\n" + path("prog") + "\n");
}

TEST_F(StartupStepsTest, ASecondCopyIsToldAndEnds) {
    QFile::copy(QStringLiteral(TANDREL_SOURCE_DIR "/lang/TextENU.Ini"),
                QString::fromStdString(path("prog/TextENU.Ini")));
    file("prog/Tandrel.Wav", "RIFF");
    // A player that notes what it played, alone on PATH.
    folder("bin");
    // PATH will hold nothing but this folder, so mv needs its full path, while printf is built
    // into the shell.
    file("bin/paplay",
         "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.new\" && /bin/mv \"$0.new\" \"$0.played\"\n");
    ::chmod(path("bin/paplay").c_str(), 0755);
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", path("bin").c_str());
    test::ScriptedPrompts user;
    state.setPrompts(&user);

    // Stays in scope and keeps its claim while the second one tries.
    SingleInstance first(state.programFolder);
    EXPECT_TRUE(claimProgramFolder(state, first));
    EXPECT_TRUE(user.boxes.empty());
    SingleInstance second(state.programFolder);
    // Kept in a variable so that PATH is restored before any check can end the test.
    const bool claimed = claimProgramFolder(state, second);
    qputenv("PATH", searchPath);
    EXPECT_FALSE(claimed);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, QStringLiteral("Tandrel is already running on this PC."));
    EXPECT_EQ(user.boxes[0].title, QStringLiteral("Tandrel"));
    EXPECT_EQ(user.boxes[0].icon, MsgIcon::Exclamation);
    // The player is a process of its own and may finish after claimProgramFolder has returned,
    // hence the waiting.
    ASSERT_TRUE(eventually([&] { return exists("bin/paplay.played"); }));
    EXPECT_EQ(contents("bin/paplay.played"), path("prog/Tandrel.Wav"));
}

TEST_F(StartupStepsTest, ALeftoverSetupProgramIsRemoved) {
    // Found although its case differs from TD5Setup, but the whole name has to match: TD5Setup.txt
    // stays.
    file("prog/td5setup", "setup");
    file("prog/TD5Setup.txt", "notes");
    removeLeftoverSetup(state);
    EXPECT_FALSE(exists("prog/td5setup"));
    EXPECT_TRUE(exists("prog/TD5Setup.txt"));
    // A folder of that name is no program; nothing there is no error.
    folder("prog/TD5Setup");
    // The program file is gone since the first call, so this one meets only the folder and must
    // leave it.
    removeLeftoverSetup(state);
    EXPECT_TRUE(exists("prog/TD5Setup"));
}

}  // namespace
}  // namespace tandrel
