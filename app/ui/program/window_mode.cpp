#include "app/ui/program/window_mode.h"

#include <QApplication>

#include "app/ui/kit/message_box.h"
#include "app/ui/program/window_instance.h"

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
