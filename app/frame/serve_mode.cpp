#include "app/frame/serve_mode.h"

#include <cstdio>

#include <QCoreApplication>

#include "app/connect/connection_search.h"
#include "app/core/app_state.h"
#include "app/core/headless_prompts.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/files/transfer_file.h"
#include "app/frame/command_line.h"
#include "app/frame/order_log.h"
#include "app/frame/shutdown.h"
#include "app/frame/startup.h"
#include "app/link/order_listener.h"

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
    ProgramInstance instance(state);
    StartSteps steps;
    // A wait in progress is stopped, then the loop ends and the port is quieted.
    steps.endSignal = [&state] {
        state.work.requestStop();
        QCoreApplication::quit();
    };
    std::string error;
    if (!instance.start(options, steps, error)) return fail(error);

    OrderLog log(state);
    OrderListener listener(state, [&](int code, const std::string& payload) {
        log.order(code, payload);
        OrderDispatcher(state, code, payload);
    });
    // A peer whose version cannot work with ours (the box is in the log)
    // does not end a copy that serves whoever comes: it waits for the next
    // search. Queued, so that the handshake or the order that met the
    // version ends first.
    QObject::connect(
        &state.views, &ViewState::programEndRequested, &state.views,
        [&instance] {
            std::fprintf(stderr, "Tandrel: waiting for the next search\n");
            if (ConnectionSearch* search = instance.search()) search->waitForNextSearch();
        },
        Qt::QueuedConnection);
    std::fprintf(stderr, "Tandrel %s serving on port %x with drives %s from %s\n",
                 AppState::ProgramVersion, static_cast<unsigned>(state.PortBase),
                 state.LocalDriveList.c_str(), qPrintable(state.programFolder));
    if (ConnectionSearch* search = instance.search()) {
        search->start();
    } else {
        listener.setTimerEnabled(true);
    }
    const int status = QCoreApplication::exec() != 0 ? 1 : 0;

    listener.setTimerEnabled(false);
    log.endRun();
    CloseTransferFile(state);
    quietPort(state, state.PortList);
    std::fprintf(stderr, "Tandrel served %ld orders; port %x left quiet\n", listener.ordersServed(),
                 static_cast<unsigned>(state.PortBase));
    return status;
}

}  // namespace tandrel
