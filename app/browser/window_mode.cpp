/*
 * Starts a copy, shows it and runs the event loop until the application quits; the copy lives on
 * the stack, so its destructor shuts it down on each way out.
 */
#include "app/browser/window_mode.h"

#include <QApplication>

#include "app/browser/message_box.h"
#include "app/browser/window_copy.h"

namespace tandrel {

int runWindows(const CommandLine& options) {
    WindowCopy copy;
    QString error;
    if (!copy.start(options, error)) {
        if (!error.isEmpty())
            showMessageBox(nullptr, error, QStringLiteral("Tandrel"), MsgButtons::Ok,
                           MsgIcon::Critical);
        return 1;
    }
    copy.show();
    return QApplication::exec();
}

}  // namespace tandrel
