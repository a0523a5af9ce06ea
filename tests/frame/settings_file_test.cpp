/*
 * Holds the settings file to its exact text and its reading to values a window can use. Saving
 * takes the two paths from the labels in the state and the rest from a MainWindowSettings; loading
 * returns the values and also sets the labels and SavedRemotePath in the state. Since a missing
 * local path is replaced by the current folder, the fixture changes that folder for the whole
 * process and restores it. The last tests cover the temporary file that an interrupted save can
 * leave.
 */
#include "app/frame/settings_file.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QDir>

#include "app/frame/window_place.h"
#include "platform/ini_file.h"
#include "support/drive_fixture.h"

namespace tandrel {
namespace {

// Screens are given in pixels, window places in units of 15 to the pixel, so this one is 28800 by
// 16200 units.
const QList<QRect> FullHd{QRect(0, 0, 1920, 1080)};

// The settings file in the program folder "prog" beside drive C; the
// current folder is drive C's folder "Data".
class SettingsFileTest : public test::DriveFixture {
  protected:
    SettingsFileTest() : m_cwd(QDir::currentPath()) {
        folder("Data");
        // A QDir only names its folder; mkpath on "." makes prog itself.
        m_program.mkpath(QStringLiteral("."));
        state.programFolder = m_program.path();
        // This is what the tests see as C:\Data whenever no saved local folder can be opened.
        QDir::setCurrent(QString::fromStdString(native("Data")));
    }
    // The body runs before the members and the base class are destroyed, so the process has left
    // the test's folders by then.
    ~SettingsFileTest() override { QDir::setCurrent(m_cwd); }

    std::string ini() const { return settingsFilePath(state); }
    void writeIni(const std::string& text) const { writeFile(ini(), text); }
    std::string iniText() const { return readFile(ini()); }

    static void writeFile(const std::string& path, const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // A failed ASSERT returns from this function only; the calling test goes on, though it is
        // marked as failed.
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    static std::string readFile(const std::string& path) {
        std::string text;
        // A missing file reads as an empty string, just like an empty one.
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }

  private:
    QString m_cwd;
    QTemporaryDir m_temp;
    // Initialized from m_temp, so it must stay declared after it.
    QDir m_program{m_temp.filePath(QStringLiteral("prog"))};
};

// Every key, in the order and number forms the program writes them.
const std::string AllKeys =
    "[Tandrel]\r\n"
    "LocalPath=C:\\Data\r\n"
    "RemotePath=D:\\Share\\Mail\r\n"
    "Left= 1440\r\n"
    "Top=-15\r\n"
    "Width= 9600\r\n"
    "Height= 7200\r\n"
    "Vertical Sep= .4299342\r\n"
    "Horizontal Sep= .5\r\n"
    "Local Name ColWidth= 2100\r\n"
    "Local Size ColWidth= 0\r\n"
    "Local Date ColWidth= 1890\r\n"
    "Remote Name ColWidth= 2130\r\n"
    "Remote Size ColWidth= 900\r\n"
    "Remote Date ColWidth= 1815\r\n"
    "Confirm Delete=-1\r\n"
    "Confirm Overwrite= 0\r\n"
    "Disable ToolTips=-1\r\n";

// Numbers have a blank where a minus sign would stand and no zero before the point, and flags are
// -1 or 0. The fraction 3921/9120 is 0.42993421..., written with seven digits as .4299342. The
// column widths not set here come from the defaults of MainWindowSettings.
TEST_F(SettingsFileTest, WritesEveryKeyInItsOrderAndNumberForm) {
    state.views.setPathLabel(Side::Local, QStringLiteral("C:\\Data"));
    state.views.setPathLabel(Side::Remote, QStringLiteral("D:\\Share\\Mail"));
    MainWindowSettings window;
    window.left = 1440;
    window.top = -15;
    window.width = 9600;
    window.height = 7200;
    window.verticalSep = 3921.0 / 9120.0;
    window.horizontalSep = 0.5;
    window.localColumns.size = 0;
    window.confirmOverwrite = false;
    window.disableToolTips = true;
    SaveSettings(state, window);
    EXPECT_EQ(iniText(), AllKeys);
}

TEST_F(SettingsFileTest, WhatIsReadIsWrittenBackTheSame) {
    writeIni(AllKeys);
    const Settings read = readSettingsFile(ini(), QRect(), QString());
    EXPECT_EQ(read.localPath, QStringLiteral("C:\\Data"));
    EXPECT_EQ(read.remotePath, QStringLiteral("D:\\Share\\Mail"));
    EXPECT_EQ(read.window.top, -15);
    // Compared with the seven digits in the file: 3921/9120 itself is about 1e-8 away and would
    // miss this tolerance.
    EXPECT_NEAR(read.window.verticalSep, 0.4299342, 1e-9);
    EXPECT_FALSE(read.window.confirmOverwrite);
    EXPECT_TRUE(read.window.disableToolTips);

    // Written to a new file, because in an existing one the keys would keep the places they
    // already have and the order would prove nothing.
    const std::string copy = native("copy.ini");
    writeSettingsFile(copy, read.localPath, read.remotePath, read.window);
    EXPECT_EQ(readFile(copy), AllKeys);
}

TEST_F(SettingsFileTest, TheFirstRunHasTheDefaults) {
    const Settings settings = LoadSettings(state, FullHd);
    MainWindowSettings expected;
    // Centred: (1920 * 15 - 9120) / 2 and (1080 * 15 - 6840) / 2.
    expected.left = 9840;
    expected.top = 4680;
    // Compares the whole struct, so any field that loading changes without a file shows up here.
    EXPECT_EQ(settings.window, expected);
    EXPECT_DOUBLE_EQ(settings.window.verticalSep, 0.43);
    EXPECT_DOUBLE_EQ(settings.window.horizontalSep, 0.47);
    EXPECT_TRUE(settings.window.confirmDelete);
    EXPECT_TRUE(settings.window.confirmOverwrite);
    EXPECT_FALSE(settings.window.disableToolTips);
    EXPECT_TRUE(settings.newUsers);
    // The current folder, and nothing to reopen on the remote side.
    EXPECT_EQ(settings.localPath, QStringLiteral("C:\\Data"));
    EXPECT_EQ(state.views.pathLabel(Side::Local), QStringLiteral("C:\\Data"));
    EXPECT_EQ(state.SavedRemotePath, "Drives");
    EXPECT_EQ(state.views.pathLabel(Side::Remote), QString());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(ini())));  // reading writes nothing
}

TEST_F(SettingsFileTest, TheDefaultPlaceIsCentredOnThePrimaryScreen) {
    // The first screen in the list is the primary one, even though the second starts at 0,0.
    const Settings settings =
        LoadSettings(state, {QRect(1920, 40, 1280, 984), QRect(0, 0, 800, 600)});
    // In numbers, 28800 + (19200 - 9120) / 2 = 33840.
    EXPECT_EQ(settings.window.left, 1920 * 15 + (1280 * 15 - 9120) / 2);
    // In numbers, 600 + (14760 - 6840) / 2 = 4560.
    EXPECT_EQ(settings.window.top, 40 * 15 + (984 * 15 - 6840) / 2);
}

TEST_F(SettingsFileTest, SavingLeavesEveryOtherSectionAndKeyAsItStands) {
    // Keys are matched without regard to case: "left=100" becomes "Left= 0" in its old place. Keys
    // not yet there follow NewUsers in their usual order, before the blank line that ends the
    // section. Width in [Other] has the same name as a key of the program but must stay 1.
    writeIni(
        "[Drives]\r\nC=5,/home/ann\r\nWideLinks=C\r\n\r\n"
        "[Tandrel]\r\nCodePage=1250\r\nleft=100\r\nNewUsers=0\r\n\r\n"
        "[Other]\r\nWidth=1\r\n");
    state.views.setPathLabel(Side::Local, QStringLiteral("C:\\"));
    SaveSettings(state, MainWindowSettings{});
    EXPECT_EQ(iniText(),
              "[Drives]\r\nC=5,/home/ann\r\nWideLinks=C\r\n\r\n"
              "[Tandrel]\r\nCodePage=1250\r\nLeft= 0\r\nNewUsers=0\r\n"
              "LocalPath=C:\\\r\nRemotePath=\r\nTop= 0\r\nWidth= 9120\r\nHeight= 6840\r\n"
              "Vertical Sep= .43\r\nHorizontal Sep= .47\r\n"
              "Local Name ColWidth= 2100\r\nLocal Size ColWidth= 870\r\n"
              "Local Date ColWidth= 1890\r\nRemote Name ColWidth= 2130\r\n"
              "Remote Size ColWidth= 900\r\nRemote Date ColWidth= 1815\r\n"
              "Confirm Delete=-1\r\nConfirm Overwrite=-1\r\nDisable ToolTips= 0\r\n"
              "\r\n[Other]\r\nWidth=1\r\n");
}

TEST_F(SettingsFileTest, DamagedValuesGiveAUsableWindow) {
    // Taken while no settings file exists; each case expects these values, changed only by its own
    // function.
    const MainWindowSettings firstRun = LoadSettings(state, FullHd).window;
    // Text that is no number counts as 0. A width of 0 is raised to 400 pixels, 400 * 15 = 6000
    // units, a column may stay at 0, and a flag becomes false. "Error" and an empty value give the
    // default instead, and so do separators and column widths out of range.
    const struct {
        const char* key;
        const char* value;
        std::function<void(MainWindowSettings&)> expect;
    } cases[] = {
        {"Width", "abc", [](auto& w) { w.width = 400 * 15; }},
        {"Height", " 0", [](auto& w) { w.height = 300 * 15; }},
        {"Width", "-9120", [](auto& w) { w.width = 400 * 15; }},
        {"Width", "Error", [](auto&) {}},
        {"Width", "", [](auto&) {}},
        {"Width", "99999999999",
         [](auto& w) {
             // Cut to the width of the screen, 28800 units; such a window fits only with its left
             // edge at 0, not at the 9840 of the first run.
             w.width = 1920 * 15;
             w.left = 0;
         }},
        {"Left", "-100000", [](auto&) {}},  // off the screen: centred again
        {"Top", "1e30", [](auto&) {}},
        {"Vertical Sep", "1.5", [](auto&) {}},
        {"Vertical Sep", "-.2", [](auto&) {}},
        {"Horizontal Sep", "none", [](auto&) {}},
        {"Horizontal Sep", " .25", [](auto& w) { w.horizontalSep = 0.25; }},
        {"Local Name ColWidth", "-50", [](auto&) {}},
        {"Remote Date ColWidth", "1E+12", [](auto&) {}},
        {"Remote Size ColWidth", "junk", [](auto& w) { w.remoteColumns.size = 0; }},
        {"Confirm Delete", "no", [](auto& w) { w.confirmDelete = false; }},
    };
    for (const auto& c : cases) {
        // The file is written anew with a single key, so no damaged value of an earlier case
        // remains.
        writeIni(std::string("[Tandrel]\r\n") + c.key + "=" + c.value + "\r\n");
        MainWindowSettings expected = firstRun;
        c.expect(expected);
        EXPECT_EQ(LoadSettings(state, FullHd).window, expected) << c.key << "=" << c.value;
    }
}

TEST_F(SettingsFileTest, TheLocalFolderOpensWhereItStillExists) {
    // Without this folder the second case would fall back to C:\Data like the last two.
    folder("Bücher");
    const struct {
        const char* saved;
        const char* shown;
    } cases[] = {
        {"c:\\data", "C:\\data"},      // first letter upper-cased, the rest as saved
        {"C:\\Bücher", "C:\\Bücher"},  // UTF-8 in the file, the code page on the link
        {"C:\\Gone", "C:\\Data"},      // the current folder instead
        {"Q:\\Data", "C:\\Data"},      // a drive this instance does not have
    };
    for (const auto& c : cases) {
        writeIni(std::string("[Tandrel]\r\nLocalPath=") + c.saved + "\r\n");
        const Settings settings = LoadSettings(state, FullHd);
        EXPECT_EQ(settings.localPath, QString::fromUtf8(c.shown)) << c.saved;
        // The label in the state has to agree with the returned path, as SaveSettings later writes
        // the label.
        EXPECT_EQ(state.views.pathLabel(Side::Local), QString::fromUtf8(c.shown)) << c.saved;
    }
}

TEST_F(SettingsFileTest, ASavedRemoteFolderIsKeptForAfterTheConnection) {
    writeIni("[Tandrel]\r\nRemotePath=d:\\Mail\r\n");
    // Nothing is connected yet, so the remote folder cannot be looked up; it is taken as saved,
    // apart from the upper-cased drive letter.
    LoadSettings(state, FullHd);
    EXPECT_EQ(state.SavedRemotePath, "D:\\Mail");
    EXPECT_EQ(state.views.pathLabel(Side::Remote), QStringLiteral("D:\\Mail"));

    // Closing with no remote folder shown stores an empty value, read back as "Drives".
    state.views.setPathLabel(Side::Remote, QString());
    SaveSettings(state, MainWindowSettings{});
    // The default "?" would come back if the key were missing, so this shows that it was written
    // with an empty value.
    EXPECT_EQ(readProfileString(ini(), "Tandrel", "RemotePath", "?"), "");
    // A marker: loading an empty remote path must leave the label alone, though the returned path
    // and SavedRemotePath become "Drives".
    state.views.setPathLabel(Side::Remote, QStringLiteral("unchanged"));
    const Settings again = LoadSettings(state, FullHd);
    EXPECT_EQ(again.remotePath, QStringLiteral("Drives"));
    EXPECT_EQ(state.SavedRemotePath, "Drives");
    EXPECT_EQ(state.views.pathLabel(Side::Remote), QStringLiteral("unchanged"));
}

TEST_F(SettingsFileTest, TheNewUsersWindowWritesItsOwnKey) {
    saveNewUsers(state, false);
    EXPECT_EQ(readProfileString(ini(), "Tandrel", "NewUsers", "?"), "0");
    EXPECT_FALSE(LoadSettings(state, FullHd).newUsers);
    saveNewUsers(state, true);
    EXPECT_EQ(readProfileString(ini(), "Tandrel", "NewUsers", "?"), "-1");
    EXPECT_TRUE(LoadSettings(state, FullHd).newUsers);
    // The main window's save leaves it alone.
    saveNewUsers(state, false);
    // SaveSettings does not write NewUsers, so the False stored just before must survive it.
    SaveSettings(state, MainWindowSettings{});
    EXPECT_FALSE(LoadSettings(state, FullHd).newUsers);
}

TEST_F(SettingsFileTest, ALeftoverTempIniIsRecoveredOrRemoved) {
    const QDir program(state.programFolder);
    const auto path = [&](const char* name) {
        return program.filePath(QString::fromLatin1(name)).toStdString();
    };
    // Counts plain files only; a folder of that name gives false.
    const auto exists = [&](const char* name) {
        return QFileInfo(program.filePath(QString::fromLatin1(name))).isFile();
    };

    // No settings file: the leftover becomes it, and its values are read.
    writeFile(path("temp.ini"), "[Tandrel]\r\nWidth= 7500\r\n");
    // The leftover is spelled temp.ini here and Temp.Ini below, and has to be found both ways.
    RecoverSettingsFile(state);
    EXPECT_FALSE(exists("temp.ini"));
    EXPECT_EQ(readFile(path("Tandrel.Ini")), "[Tandrel]\r\nWidth= 7500\r\n");
    // 7500 is above the smallest width of 6000 units, so it comes back unchanged.
    EXPECT_EQ(LoadSettings(state, FullHd).window.width, 7500);

    // A settings file there: the leftover is deleted and the file kept.
    writeFile(path("Temp.Ini"), "[Tandrel]\r\nWidth= 1\r\n");
    // Both files exist now, and the settings file wins: a width of 1 in it would mean that the
    // leftover had replaced it.
    RecoverSettingsFile(state);
    EXPECT_FALSE(exists("Temp.Ini"));
    EXPECT_EQ(readFile(path("Tandrel.Ini")), "[Tandrel]\r\nWidth= 7500\r\n");

    // Nothing left over: nothing happens.
    RecoverSettingsFile(state);
    EXPECT_EQ(readFile(path("Tandrel.Ini")), "[Tandrel]\r\nWidth= 7500\r\n");
}

TEST_F(SettingsFileTest, AFolderNamedLikeTheSettingsFileIsNoSettingsFile) {
    const QDir program(state.programFolder);
    // The folder takes the name, so the leftover cannot be renamed to it; a test for mere
    // existence would take the folder for a settings file and delete the only copy of the
    // settings.
    program.mkdir(QStringLiteral("Tandrel.Ini"));
    writeFile(program.filePath(QStringLiteral("Temp.Ini")).toStdString(), "[Tandrel]\r\n");
    RecoverSettingsFile(state);
    // The leftover could not take the name; it is not deleted as if a settings file were there.
    EXPECT_TRUE(QFileInfo(program.filePath(QStringLiteral("Temp.Ini"))).isFile());
}

}  // namespace
}  // namespace tandrel
