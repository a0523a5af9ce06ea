#include "app/ui/kit/window_title.h"

#include <QDir>
#include <QSysInfo>

#include "app/core/app_state.h"
#include "app/core/sentence_texts.h"

namespace tandrel {

QString thisPcName(const AppState& state) {
    QString folder = state.programFolder.isEmpty()
                         ? QString()
                         : QDir(QDir::cleanPath(state.programFolder)).dirName();
    // The root folder has no name ("/" gives "" or ".").
    if (!folder.isEmpty() && folder != QStringLiteral(".")) return folder;
    return QSysInfo::machineHostName();
}

QString mainWindowTitle(const AppState& state, bool linked) {
    return mainTitle(state, thisPcName(state), linked);
}

}  // namespace tandrel
