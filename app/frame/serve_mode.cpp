#include "app/frame/serve_mode.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include "app/core/app_state.h"
#include "app/core/headless_prompts.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/files/transfer_file.h"
#include "app/frame/command_line.h"
#include "app/frame/end_signals.h"
#include "app/frame/order_log.h"
#include "app/frame/shutdown.h"
#include "app/frame/startup.h"
#include "app/link/order_listener.h"
#include "app/link/port_link.h"

namespace tandrel {
namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "Tandrel: %s\n", message.c_str());
    return 1;
}

}  // namespace

int runServe(const CommandLine& options) {
    AppState state;
    logStatusTexts(state.views);
    TdLink32Library library;
    std::string error;
    if (!startHeadlessCopy(state, options, library, error)) return fail(error);
    // Two copies in one folder would be one PC twice.
    QLockFile lock(QDir(state.programFolder).filePath(QStringLiteral("Tandrel.lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock())
        return fail("Tandrel is already running in " + state.programFolder.toStdString());

    OrderLog log(state);
    OrderListener listener(state, [&](int code, const std::string& payload) {
        log.order(code, payload);
        OrderDispatcher(state, code, payload);
    });
    // A wait in progress is stopped, then the loop ends and the port is quieted.
    catchEndSignals([&state] {
        state.StopRequested = true;
        QCoreApplication::quit();
    });
    listener.setTimerEnabled(true);
    std::fprintf(stderr, "Tandrel %s serving on port %x with drives %s from %s\n",
                 AppState::ProgramVersion, static_cast<unsigned>(state.PortBase),
                 state.LocalDriveList.c_str(), qPrintable(state.programFolder));
    const int status = QCoreApplication::exec();

    listener.setTimerEnabled(false);
    log.endRun();
    CloseTransferFile(state);
    QuietPort(state, {});
    std::fprintf(stderr, "Tandrel served %ld orders; port %x left quiet\n", listener.ordersServed(),
                 static_cast<unsigned>(state.PortBase));
    return status;
}

}  // namespace tandrel
