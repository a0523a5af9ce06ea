#pragma once
// Pictures of the windows a test drove, for a person to look at: one PNG per
// call under the build folder's screens/.

#include <QDir>
#include <QString>
#include <QWidget>

namespace tandrel::test {

inline QString saveScreen(QWidget* window, const QString& name) {
    QDir().mkpath(QStringLiteral(TANDREL_SCREENS_DIR));
    const QString path = QStringLiteral(TANDREL_SCREENS_DIR "/") + name + QStringLiteral(".png");
    if (window) window->grab().save(path);
    return path;
}

}  // namespace tandrel::test
