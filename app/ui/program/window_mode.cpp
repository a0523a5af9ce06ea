/*
 * Keeps one WindowInstance alive on the stack for the whole event loop: a failed start returns 1
 * before the loop begins, otherwise the loop's exit status is returned.
 */
#include "app/ui/program/window_mode.h"

#include <QApplication>

#include "app/ui/kit/message_box.h"
#include "app/ui/program/window_instance.h"

namespace tandrel {

int runWindows(const CommandLine& options) {
    WindowInstance instance;
    QString error;
    if (!instance.start(options, error)) {
        if (!error.isEmpty())
            showMessageBox(nullptr, error, QStringLiteral("Tandrel"), MsgButtons::Ok,
                           MsgIcon::Critical);
        return 1;
    }
    instance.show();
    return QApplication::exec();
}

}  // namespace tandrel
