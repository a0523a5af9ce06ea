#pragma once
// Pictures of the windows a test drove, for a person to look at: one PNG per
// call under the build folder's screens/ (or the folder TANDREL_SCREENS
// names, so that a second run on another platform keeps its own).

#include <QDir>
#include <QString>
#include <QWidget>

namespace tandrel::test {

inline QString saveScreen(QWidget* window, const QString& name) {
    const QString folder =
        qEnvironmentVariable("TANDREL_SCREENS", QStringLiteral(TANDREL_SCREENS_DIR));
    QDir().mkpath(folder);
    QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (window) window->grab().save(path);
    return path;
}

}  // namespace tandrel::test
