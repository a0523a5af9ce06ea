#include "app/frame/end_signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

namespace tandrel {
namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler only writes a byte here; the event loop reads it. Made once
// and kept: a signal may arrive at any moment, even between two catchers.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void handleSignals(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    // A read or a wait of the port library that the signal interrupts goes on.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : Signals) sigaction(signal, &action, nullptr);
}

struct Catchers {
    std::vector<const EndSignals*> stack;  // the newest last
    // Kept with the application and switched off between catchers: the last
    // catcher may end inside the notifier's own call.
    QPointer<QSocketNotifier> notifier;
};

Catchers& catchers() {
    static Catchers c;
    return c;
}

// One call of the newest catcher for each signal that arrived. Non-blocking
// reads: the pipe may hold fewer bytes than a notice promised.
void deliver() {
    char byte;
    while (read(signalPipe[0], &byte, 1) == 1) {
        if (catchers().stack.empty()) return;
        catchers().stack.back()->call();
    }
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal)) {
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    Catchers& all = catchers();
    if (!all.notifier) {
        all.notifier =
            new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(all.notifier, &QSocketNotifier::activated, all.notifier, deliver);
    }
    if (all.stack.empty()) {
        // A signal that came for a catcher already gone is not this one's.
        char byte;
        while (read(signalPipe[0], &byte, 1) == 1) {
        }
        all.notifier->setEnabled(true);
        handleSignals(tandrel::onSignal);
    }
    all.stack.push_back(this);
}

EndSignals::~EndSignals() {
    Catchers& all = catchers();
    const auto at = std::find(all.stack.begin(), all.stack.end(), this);
    if (at == all.stack.end()) return;
    all.stack.erase(at);
    if (!all.stack.empty()) return;
    handleSignals(SIG_DFL);
    if (all.notifier) all.notifier->setEnabled(false);
}

void EndSignals::call() const {
    // A copy: the call may end this catcher.
    const std::function<void()> onSignal = m_onSignal;
    if (onSignal) onSignal();
}

}  // namespace tandrel
