/*
 * Checks how program files are looked up when letter case, folder order or a missing file matters.
 * The tests fill temporary folders with empty files in chosen spellings and compare the full path
 * that comes back. The lookup is tried in one folder, in a list of folders, and in the program
 * folder backed by the installed language folders. Some files differ in case alone, so the tests
 * need a file system that keeps such names apart.
 */
#include "app/core/program_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/app_state.h"

namespace tandrel {
namespace {

// A failed open marks the test as failed but returns from this helper only, so the caller runs on.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(ProgramFilesTest, FindsAFileWithoutRegardToLetterCase) {
    QTemporaryDir dir;
    touch(dir.filePath("PARPORTS.INI"));
    touch(dir.filePath("tandrel.ini"));
    touch(dir.filePath("Tandrel.Ini"));
    QDir(dir.path()).mkdir("Text.Ini");
    EXPECT_EQ(findFileInFolder(dir.path(), "ParPorts.INI"), dir.filePath("PARPORTS.INI"));
    // The spelling asked for wins where both exist.
    EXPECT_EQ(findFileInFolder(dir.path(), "Tandrel.Ini"), dir.filePath("Tandrel.Ini"));
    // A missing file, or a folder of that name, gives the path to create.
    EXPECT_EQ(findFileInFolder(dir.path(), "~Tandrel.Log"), dir.filePath("~Tandrel.Log"));
    EXPECT_EQ(findFileInFolder(dir.path(), "TEXT.INI"), dir.filePath("TEXT.INI"));

    AppState state;
    state.programFolder = dir.path();
    EXPECT_EQ(programFilePath(state, "parports.ini"), dir.filePath("PARPORTS.INI"));
}

TEST(ProgramFilesTest, TheFirstFolderHoldingTheFileWins) {
    QTemporaryDir first;
    QTemporaryDir second;
    touch(second.filePath("textdeu.ini"));
    touch(second.filePath("TextENU.Ini"));
    touch(first.filePath("TEXTENU.INI"));
    const QStringList folders{first.path(), second.path()};
    EXPECT_EQ(findFileInFolders(folders, "TextENU.Ini"), first.filePath("TEXTENU.INI"));
    EXPECT_EQ(findFileInFolders(folders, "TextDEU.Ini"), second.filePath("textdeu.ini"));
    // Unlike the lookup in one folder, the lookup in a list offers no path to create: a miss gives
    // an empty string.
    EXPECT_EQ(findFileInFolders(folders, "TextFRA.Ini"), QString());
}

TEST(ProgramFilesTest, LanguageFilesFallBackToTheInstalledOnes) {
    const QString bin = QDir(TANDREL_BIN_DIR).canonicalPath();
    const QStringList installed = installedLanguageFolders();
    ASSERT_EQ(installed.size(), 2);
    EXPECT_EQ(installed[0], bin);
    EXPECT_EQ(installed[1], QDir::cleanPath(bin + "/../share/tandrel/lang"));

    QTemporaryDir dir;
    AppState state;
    state.programFolder = dir.path();
    EXPECT_EQ(languageFilePath(state, "TextENU.Ini"), bin + "/TextENU.Ini");
    // No folder holds this file, so the path to create lies in the program folder, not in an
    // installed one.
    EXPECT_EQ(languageFilePath(state, "TextXXX.Ini"), dir.filePath("TextXXX.Ini"));
    // Any spelling in the program folder takes precedence over the installed file with the exact
    // spelling.
    touch(dir.filePath("textenu.ini"));
    EXPECT_EQ(languageFilePath(state, "TextENU.Ini"), dir.filePath("textenu.ini"));
}

}  // namespace
}  // namespace tandrel
