#pragma once
// The settings file Tandrel.Ini in the program folder, section "Tandrel":
// the main window's place and size, its splitters and list columns, the
// folder of each pane, the Settings menu's switches and NewUsers. Read once
// at start-up, written once when the main window closes. Numbers are
// written in the plain single-precision form (" 1440", " .47", "-1"); every
// other section and key of the file (the drive map among them) is left as
// it stands.

#include <string>
#include <string_view>

#include <QList>
#include <QRect>
#include <QString>

namespace tandrel {

struct AppState;

// Widths of a file list's Name, Size and Date columns, in twips.
struct ColumnWidths {
    int name = 0;
    int size = 0;
    int date = 0;
    bool operator==(const ColumnWidths&) const = default;
};

// What the main window keeps of itself. Lengths are in twips (15 to the
// pixel); the place is the window's outer frame on the desktop.
struct MainWindowSettings {
    static constexpr int DesignWidth = 9120;
    static constexpr int DesignHeight = 6840;

    int left = 0;
    int top = 0;
    int width = DesignWidth;
    int height = DesignHeight;
    double verticalSep = 0.43;    // left of picVertical / window width
    double horizontalSep = 0.47;  // top of picHorizontal / window height
    ColumnWidths localColumns{2100, 870, 1890};
    ColumnWidths remoteColumns{2130, 900, 1815};
    bool confirmDelete = true;     // zConfirmDelete
    bool confirmOverwrite = true;  // zConfirmOW
    bool disableToolTips = false;  // zDisableToolTips
    bool operator==(const MainWindowSettings&) const = default;
};

struct Settings {
    QString localPath;                              // the local folder to open
    QString remotePath = QStringLiteral("Drives");  // the remote folder to reopen
    MainWindowSettings window;
    bool newUsers = true;  // the New Users window opens at start-up
};

// ReadSetting: the value of `key`, or `defaultValue` when it is missing,
// empty or the text "Error" (at most 999 characters).
std::string ReadSetting(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view defaultValue);
// WriteSetting: failures are not reported.
void WriteSetting(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value);

// Every key of section "Tandrel" of `file`, with the defaults for those that
// are missing: the window centred on `centringArea` (in twips), the local
// folder `currentFolder`. A splitter fraction or a column width that cannot
// be right takes its default.
Settings readSettingsFile(const std::string& file, const QRect& centringArea,
                          const QString& currentFolder);
// Writes the keys from "LocalPath" to "Disable ToolTips" in their order.
void writeSettingsFile(const std::string& file, const QString& localPath, const QString& remotePath,
                       const MainWindowSettings& window);

// Tandrel.Ini in the program folder.
std::string settingsFilePath(const AppState& state);

// RecoverSettingsFile: a Temp.Ini left in the program folder becomes
// Tandrel.Ini when there is none, else it is deleted. Called before anything
// reads the settings.
void RecoverSettingsFile(const AppState& state);

// LoadSettings: reads the settings for the main window. The place is made
// usable on `screens` (available areas in pixels, the primary first; see
// usableWindowPlace). The local folder has its first letter in upper case
// and is the current folder when the saved one no longer exists; it goes
// into the local path label. A saved remote folder becomes
// state.SavedRemotePath and the remote path label; none leaves "Drives".
// Needs the drive map and the code page (loadProgramSettings).
Settings LoadSettings(AppState& state, const QList<QRect>& screens);

// SaveSettings: the path labels as they stand in state.views and `window`.
void SaveSettings(const AppState& state, const MainWindowSettings& window);

// What the New Users window writes when it closes: "-1" when it opens at the
// next start, "0" when its box "Don't show this window" is ticked.
void saveNewUsers(const AppState& state, bool showAtStart);

}  // namespace tandrel
