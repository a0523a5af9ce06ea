/*
 * Carries the window's place, the columns, the paths and the switches between Tandrel.Ini and the
 * running program. LoadSettings reads them with defaults for what is missing, then fits the window
 * to the screens, checks the local path and sets the path labels. SaveSettings takes both paths
 * back from those labels, not from the Settings that LoadSettings returned. RecoverSettingsFile
 * must come before LoadSettings, or a leftover file is not seen by that load.
 */
#include "app/frame/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/catalogue/payload_text.h"
#include "app/core/app_state.h"
#include "app/core/program_files.h"
#include "app/files/file_queries.h"
#include "app/frame/current_folder.h"
#include "app/frame/single_text.h"
#include "app/frame/window_place.h"
#include "platform/ini_file.h"

namespace tandrel {
namespace {

constexpr std::string_view Section = "Tandrel";
// Default of RemotePath. LoadSettings compares the stored text with it exactly and treats anything
// else as a folder to return to.
constexpr const char* NoRemoteFolder = "Drives";
// Wider than any screen: a column beyond it is a damaged value.
constexpr int MaxColumnTwips = 100000;

// Paths are kept in the file as UTF-8, whatever the link's code page; fromStdString in
// readSettingsFile reverses this.
std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The fallback goes through text too, so a missing key and a stored default take the same way
// through numericSingle.
double number(const std::string& file, std::string_view key, double fallback) {
    return numericSingle(ReadSetting(file, Section, key, plainSingle(fallback)));
}

int whole(const std::string& file, std::string_view key, int fallback) {
    return numericWhole(ReadSetting(file, Section, key, plainSingle(fallback)));
}

bool checked(const std::string& file, std::string_view key, bool fallback) {
    // Any number but 0 counts as checked, so a hand-written 1 works as well as the value linkBool
    // gives for true.
    return numericSingle(ReadSetting(file, Section, key, plainNumber(linkBool(fallback)))) != 0;
}

int columnWidth(const std::string& file, const std::string& key, int fallback) {
    const int width = whole(file, key, fallback);
    // Width 0 is kept; -1 and 100001 both give the pane's default.
    return width >= 0 && width <= MaxColumnTwips ? width : fallback;
}

ColumnWidths readColumns(const std::string& file, const std::string& pane,
                         const ColumnWidths& fallback) {
    return {columnWidth(file, pane + " Name ColWidth", fallback.name),
            columnWidth(file, pane + " Size ColWidth", fallback.size),
            columnWidth(file, pane + " Date ColWidth", fallback.date)};
}

// The key names must stay the same as in readColumns, or saved widths are silently replaced by the
// defaults at the next start.
void writeColumns(const std::string& file, const std::string& pane, const ColumnWidths& widths) {
    WriteSetting(file, Section, pane + " Name ColWidth", plainSingle(widths.name));
    WriteSetting(file, Section, pane + " Size ColWidth", plainSingle(widths.size));
    WriteSetting(file, Section, pane + " Date ColWidth", plainSingle(widths.date));
}

int centred(int areaStart, int areaLength, int length) {
    // An area of 1000 from 200 and a length of 600 give 200 + 400 / 2 = 400. A length greater than
    // the area gives a start before the area's own; a length of 0, as when there is no screen,
    // gives 0.
    return areaLength > 0 ? areaStart + (areaLength - length) / 2 : 0;
}

QString withFirstUpper(QString path) {
    if (!path.isEmpty()) path[0] = path[0].toUpper();
    return path;
}

QRect inTwips(const QRect& pixels) {
    return {twipsFromPixels(pixels.x()), twipsFromPixels(pixels.y()),
            twipsFromPixels(pixels.width()), twipsFromPixels(pixels.height())};
}

// The saved place stays as written unless it is not usable on the screens.
void placeOnScreens(MainWindowSettings& window, const QList<QRect>& screens) {
    const QRect saved(pixelsFromTwips(window.left), pixelsFromTwips(window.top),
                      pixelsFromTwips(window.width), pixelsFromTwips(window.height));
    const QRect usable = usableWindowPlace(saved, screens);
    // Compared in pixels and left early, because converting to pixels and back could round the
    // twips and make the saved place drift from one start to the next.
    if (usable == saved) return;
    const QRect twips = inTwips(usable);
    window.left = twips.x();
    window.top = twips.y();
    window.width = twips.width();
    window.height = twips.height();
}

}  // namespace

std::string ReadSetting(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
    const std::string value = readProfileString(file, section, key, defaultValue, 1000);
    // An empty value counts as missing, so a setting stored as empty text comes back as its
    // default, as does one that reads "Error".
    return value.empty() || value == "Error" ? std::string(defaultValue) : value;
}

void WriteSetting(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value) {
    writeProfileString(file, section, key, value);
}

Settings readSettingsFile(const std::string& file, const QRect& centringArea,
                          const QString& currentFolder) {
    const MainWindowSettings defaults;
    Settings settings;
    MainWindowSettings& window = settings.window;
    // Centring uses the default size, not the file's Width and Height; it matters only when Left
    // or Top is missing.
    window.left =
        whole(file, "Left", centred(centringArea.x(), centringArea.width(), defaults.width));
    window.top =
        whole(file, "Top", centred(centringArea.y(), centringArea.height(), defaults.height));
    window.width = whole(file, "Width", defaults.width);
    window.height = whole(file, "Height", defaults.height);
    window.verticalSep =
        usableFraction(number(file, "Vertical Sep", defaults.verticalSep), defaults.verticalSep);
    window.horizontalSep = usableFraction(number(file, "Horizontal Sep", defaults.horizontalSep),
                                          defaults.horizontalSep);
    window.localColumns = readColumns(file, "Local", defaults.localColumns);
    window.remoteColumns = readColumns(file, "Remote", defaults.remoteColumns);
    settings.localPath =
        QString::fromStdString(ReadSetting(file, Section, "LocalPath", utf8(currentFolder)));
    settings.remotePath =
        QString::fromStdString(ReadSetting(file, Section, "RemotePath", NoRemoteFolder));
    window.confirmDelete = checked(file, "Confirm Delete", defaults.confirmDelete);
    window.confirmOverwrite = checked(file, "Confirm Overwrite", defaults.confirmOverwrite);
    window.disableToolTips = checked(file, "Disable ToolTips", defaults.disableToolTips);
    settings.newUsers = checked(file, "NewUsers", true);
    return settings;
}

// NewUsers is left out on purpose of this list's callers: only saveNewUsers writes it, so saving
// the window does not change that choice.
void writeSettingsFile(const std::string& file, const QString& localPath, const QString& remotePath,
                       const MainWindowSettings& window) {
    WriteSetting(file, Section, "LocalPath", utf8(localPath));
    WriteSetting(file, Section, "RemotePath", utf8(remotePath));
    WriteSetting(file, Section, "Left", plainSingle(window.left));
    WriteSetting(file, Section, "Top", plainSingle(window.top));
    WriteSetting(file, Section, "Width", plainSingle(window.width));
    WriteSetting(file, Section, "Height", plainSingle(window.height));
    WriteSetting(file, Section, "Vertical Sep", plainSingle(window.verticalSep));
    WriteSetting(file, Section, "Horizontal Sep", plainSingle(window.horizontalSep));
    writeColumns(file, "Local", window.localColumns);
    writeColumns(file, "Remote", window.remoteColumns);
    WriteSetting(file, Section, "Confirm Delete", plainNumber(linkBool(window.confirmDelete)));
    WriteSetting(file, Section, "Confirm Overwrite",
                 plainNumber(linkBool(window.confirmOverwrite)));
    WriteSetting(file, Section, "Disable ToolTips", plainNumber(linkBool(window.disableToolTips)));
}

std::string settingsFilePath(const AppState& state) {
    return programFilePath(state, QStringLiteral("Tandrel.Ini")).toStdString();
}

void RecoverSettingsFile(const AppState& state) {
    const QString settings = programFilePath(state, QStringLiteral("Tandrel.Ini"));
    const QString leftover = programFilePath(state, QStringLiteral("Temp.Ini"));
    if (!QFileInfo(leftover).isFile()) return;
    // With both files present Tandrel.Ini wins and the leftover goes; alone, the leftover becomes
    // Tandrel.Ini. Saving settings before this step could create a new Tandrel.Ini and so cost the
    // user the leftover's contents.
    if (QFileInfo(settings).isFile())
        QFile::remove(leftover);
    else
        QFile::rename(leftover, QDir(state.programFolder).filePath(QStringLiteral("Tandrel.Ini")));
}

// Needs the drive map and the code page, so loadDriveSettings has to run first: the current folder
// is named through the drives, and both paths are converted to the link's code page.
Settings LoadSettings(AppState& state, const QList<QRect>& screens) {
    // Only the first screen is used for centring, while placeOnScreens looks at all of them.
    // Without screens the empty rectangle makes the default place 0, 0.
    const QRect centringArea = screens.isEmpty() ? QRect() : inTwips(screens.front());
    const QString current = currentWindowsFolder(state);
    Settings settings = readSettingsFile(settingsFilePath(state), centringArea, current);
    placeOnScreens(settings.window, screens);

    settings.localPath = withFirstUpper(settings.localPath);
    // The folder may have been removed or its drive taken out of the map since the last save. The
    // fallback can itself be empty when there are no drives.
    if (!FolderExists(state, state.codePage.fromUnicode(settings.localPath)))
        settings.localPath = current;
    state.views.setPathLabel(Side::Local, settings.localPath);

    // Set first, so that the state holds the marker when no remote folder was saved; the remote
    // label is then left as it is. A saved remote path is taken over without a check here, unlike
    // the local one.
    state.SavedRemotePath = NoRemoteFolder;
    if (settings.remotePath != QLatin1String(NoRemoteFolder)) {
        settings.remotePath = withFirstUpper(settings.remotePath);
        state.SavedRemotePath = state.codePage.fromUnicode(settings.remotePath);
        state.views.setPathLabel(Side::Remote, settings.remotePath);
    }
    return settings;
}

void SaveSettings(const AppState& state, const MainWindowSettings& window) {
    writeSettingsFile(settingsFilePath(state), state.views.pathLabel(Side::Local),
                      state.views.pathLabel(Side::Remote), window);
}

// Writes this one key at once, leaving the rest of the settings to SaveSettings.
void saveNewUsers(const AppState& state, bool showAtStart) {
    WriteSetting(settingsFilePath(state), Section, "NewUsers",
                 trimmedNumber(linkBool(showAtStart)));
}

}  // namespace tandrel
