/*
 * Hands signals to the event loop through a pipe: the signal handler writes a byte, and a socket
 * notifier reads it and calls the given function.
 */
#include "app/frame/end_signals.h"

#include <unistd.h>
#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace tandrel {
namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    // write is among the few calls allowed inside a signal handler.
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

}  // namespace

void catchEndSignals(std::function<void()> handler) {
    // A second call returns here, keeping the first handler.
    if (signalPipe[0] >= 0 || pipe(signalPipe) != 0) return;
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler] {
        char byte;
        [[maybe_unused]] const ssize_t n = read(signalPipe[0], &byte, 1);
        handler();
    });
    // Installed last, so that the pipe exists before a signal can write to it.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace tandrel
