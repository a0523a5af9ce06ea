#include "app/ui/kit/system_clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QUrl>

#include "app/core/app_state.h"
#include "app/files/path_names.h"

namespace tandrel {
namespace {

// The mark of what this process put on the clipboard: its process id.
const QString OwnMark = QStringLiteral("application/x-tandrel-copy");

QByteArray ownMarkValue() {
    return QByteArray::number(QCoreApplication::applicationPid());
}

bool holds(const std::string& folder, const std::string& path) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// The drive whose folder holds `path` (the deepest when drives nest).
const DriveEntry* driveHolding(const DriveMap& drives, const std::string& path, bool canonical) {
    const DriveEntry* best = nullptr;
    size_t bestLength = 0;
    for (const DriveEntry& drive : drives.drives()) {
        std::string folder = drive.folder;
        if (canonical) {
            const QString real = QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
            if (real.isEmpty()) continue;
            folder = real.toStdString();
        }
        if (holds(folder, path) && (!best || folder.size() > bestLength)) {
            best = &drive;
            bestLength = folder.size();
        }
    }
    return best;
}

bool windowsPathUnder(const AppState& state, const std::string& path, bool canonical,
                      std::string& windowsPath) {
    const DriveEntry* drive = driveHolding(state.driveMap, path, canonical);
    if (!drive) return false;
    std::string folder = drive->folder;
    if (canonical)
        folder = QFileInfo(QString::fromStdString(folder)).canonicalFilePath().toStdString();
    std::string result = std::string(1, drive->letter) + ":\\";
    const QStringList below = QString::fromStdString(path.substr(folder == "/" ? 0 : folder.size()))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& component : below) {
        std::string name;
        if (!windowsNameOf(state.codePage, component.toStdString(), name)) return false;
        result = JoinPath(result, name);
    }
    windowsPath = result;
    return true;
}

}  // namespace

void offerFilesOnSystemClipboard(const AppState& state,
                                 const std::vector<std::string>& windowsPaths, bool cut) {
    QList<QUrl> urls;
    QStringList natives;
    QByteArray copied = cut ? "cut" : "copy";
    for (const std::string& item : windowsPaths) {
        NativePath native;
        if (nativePathOf(state, item, native) != 0) continue;
        const QString path = QString::fromStdString(native.path);
        urls << QUrl::fromLocalFile(path);
        natives << path;
        copied += '\n' + urls.back().toEncoded();
    }
    if (urls.isEmpty()) return;
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setText(natives.join(QLatin1Char('\n')));
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    data->setData(QStringLiteral("application/x-kde-cutselection"), cut ? "1" : "0");
    data->setData(OwnMark, ownMarkValue());
    QGuiApplication::clipboard()->setMimeData(data);
}

QStringList outsideFilesOnSystemClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls() || data->data(OwnMark) == ownMarkValue()) return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QFileInfo file(url.toLocalFile());
        if (file.exists()) paths << QDir::cleanPath(file.absoluteFilePath());
    }
    return paths;
}

void withdrawOwnSystemClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (data && data->data(OwnMark) == ownMarkValue()) clipboard->clear();
}

bool windowsPathOfNative(const AppState& state, const QString& nativePath,
                         std::string& windowsPath) {
    const std::string path =
        QDir::cleanPath(QFileInfo(nativePath).absoluteFilePath()).toStdString();
    if (windowsPathUnder(state, path, false, windowsPath)) return true;
    // The path may reach a drive's folder through a link, or the drive's
    // folder may be one.
    const QString real = QFileInfo(nativePath).canonicalFilePath();
    return !real.isEmpty() && windowsPathUnder(state, real.toStdString(), true, windowsPath);
}

}  // namespace tandrel
