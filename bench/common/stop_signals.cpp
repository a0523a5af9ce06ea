/*
 * The handler just sets a flag of a type that a signal handler may write, and the benchmark polls
 * it.
 */
#include "stop_signals.h"

#include <signal.h>

#include <initializer_list>

namespace tandrel::bench {
namespace {

volatile sig_atomic_t stopAsked = 0;

void onStopSignal(int) {
    stopAsked = 1;
}

}  // namespace

void catchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND puts back the default action for the signal that arrived; SA_RESTART resumes
    // interrupted system calls that allow it.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool stopRequested() {
    return stopAsked != 0;
}

}  // namespace tandrel::bench
