#include "failure_scenarios.h"

#include <signal.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "stop_signals.h"

namespace tandrel::bench {
namespace {

const char* const Setup = "setup";
// The moments after the leaving instance's end at which (d) starts the next one,
// taken in turn.
const double Moments[] = {0, 0.25, 0.5, 1};

struct Scenario {
    const char* key;
    const char* title;
    bool display;     // works a window on the X display
    bool windowLogs;  // needs window instances that say "connected"
    bool (*run)(Attempt& attempt, const std::string& key, int repetition);
};

const Options& options(Attempt& attempt) {
    return attempt.run().options;
}

// The attempt's first connect; false (counted as not staged) when it stalled.
bool firstConnect(Attempt& attempt, const std::string& key, Instance& one, Instance& two) {
    const Instance& later = one.startedAt > two.startedAt ? one : two;
    if (!attempt.awaitConnect({&one, &two}, later.startedAt, Setup).stalled) return true;
    if (!stopRequested()) attempt.notStaged(key, "the first connect stalled");
    return false;
}

// The instance that comes back, `returning`, and the one that stayed, `stayed`.
bool reconnect(Attempt& attempt, const std::string& key, Instance& stayed, Instance& returning) {
    attempt.awaitConnect({&stayed, &returning}, returning.startedAt, key);
    return !stopRequested();
}

QStringList fetchCommand(const Pc& pc) {
    return {"get", "C:\\big.bin", QString::fromStdString(pc.folder.driveC + "/big.bin")};
}

// (a) tdclient killed a few seconds into a fetch of a big file; a new
// tdclient info on the same PC.
bool clientKilledInFetch(Attempt& attempt, const std::string& key, int) {
    const Pc server = attempt.pc("serve", true), client = attempt.pc("client");
    Instance serve, fetching, again;
    fetching.label = "tdclient get";
    again.label = "new tdclient";
    if (!attempt.start(serve, Kind::Serve, server, "serve.log") ||
        !attempt.start(fetching, Kind::Client, client, "client.log", fetchCommand(client)))
        return false;
    if (!firstConnect(attempt, key, serve, fetching)) return !stopRequested();
    if (!waitForLine(serve, "order 66 ", 15)) {
        attempt.notStaged(key, "the fetch did not begin");
        return !stopRequested();
    }
    if (!pause(options(attempt).killAfter)) return false;
    if (!fetching.running()) {
        attempt.notStaged(key, "the fetch ended before the kill");
        return true;
    }
    endInstance(fetching, SIGKILL, 5);
    if (!pause(options(attempt).restartPause)) return false;
    serve.markLog();
    if (!attempt.start(again, Kind::Client, client, "client-again.log", {"info"})) return false;
    return reconnect(attempt, key, serve, again);
}

// (b) A window instance on the X display killed while it fetches a big file
// that it asked for from its remote list; started again on the same PC.
bool windowKilledWhileReceiving(Attempt& attempt, const std::string& key, int) {
    const XDisplay& display = *attempt.run().display;
    const Pc server = attempt.pc("serve", true), pc = attempt.pc("window");
    Instance serve, window, again;
    again.label = "restarted window copy";
    if (!attempt.start(serve, Kind::Serve, server, "serve.log") ||
        !attempt.start(window, Kind::XWindow, pc, "window.log"))
        return false;
    if (!firstConnect(attempt, key, serve, window)) return !stopRequested();
    // Once connected the window instance opens its saved remote folder, C:\.
    if (!waitForLine(serve, "order 38 ", 15) || !pause(1)) {
        attempt.notStaged(key, "the window copy did not list the remote folder");
        return !stopRequested();
    }
    bool fetching = false;
    for (int tries = 0; tries < 2 && !fetching; ++tries)
        fetching = display.sendFirstRemoteFile(window.pid()) && waitForLine(serve, "order 66 ", 5);
    if (!fetching) {
        attempt.notStaged(key, "the Send item of the remote list began no fetch");
        return !stopRequested();
    }
    if (!pause(options(attempt).killAfter)) return false;
    if (!window.running()) {
        attempt.notStaged(key, "the window copy ended during the fetch");
        return true;
    }
    endInstance(window, SIGKILL, 5);
    if (!pause(options(attempt).restartPause)) return false;
    serve.markLog();
    if (!attempt.start(again, Kind::XWindow, pc, "window-again.log")) return false;
    return reconnect(attempt, key, serve, again);
}

// (c) tdclient info ends by itself; a new one on the same PC.
bool clientEnds(Attempt& attempt, const std::string& key, int) {
    const Pc server = attempt.pc("serve"), client = attempt.pc("client");
    Instance serve, first, again;
    again.label = "new tdclient";
    if (!attempt.start(serve, Kind::Serve, server, "serve.log") ||
        !attempt.start(first, Kind::Client, client, "client.log", {"info"}))
        return false;
    if (!firstConnect(attempt, key, serve, first)) return !stopRequested();
    if (!waitForEnd(first, 10)) {
        attempt.notStaged(key, "tdclient did not end after info");
        return !stopRequested();
    }
    first.process.stop();
    if (!pause(options(attempt).restartPause)) return false;
    serve.markLog();
    if (!attempt.start(again, Kind::Client, client, "client-again.log", {"info"})) return false;
    return reconnect(attempt, key, serve, again);
}

// (c) A window instance on the X display closed from its File menu, started
// again on the same PC.
bool windowCloses(Attempt& attempt, const std::string& key, int) {
    const XDisplay& display = *attempt.run().display;
    const Pc server = attempt.pc("serve"), pc = attempt.pc("window");
    Instance serve, window, again;
    again.label = "restarted window copy";
    if (!attempt.start(serve, Kind::Serve, server, "serve.log") ||
        !attempt.start(window, Kind::XWindow, pc, "window.log"))
        return false;
    if (!firstConnect(attempt, key, serve, window)) return !stopRequested();
    // The search window and the About splash are gone once the remote
    // folder is listed; the File menu is the main window's own then.
    waitForLine(serve, "order 38 ", 15);
    if (!pause(0.5)) return false;
    if (!display.closeFromFileMenu(window.pid()) || !waitForEnd(window, 10)) {
        attempt.notStaged(key, "the window copy did not close from its File menu");
        return !stopRequested();
    }
    window.process.stop();
    if (!pause(options(attempt).restartPause)) return false;
    serve.markLog();
    if (!attempt.start(again, Kind::XWindow, pc, "window-again.log")) return false;
    return reconnect(attempt, key, serve, again);
}

// (c) A window instance ended by SIGTERM, started again on the same PC.
bool windowTerminated(Attempt& attempt, const std::string& key, int) {
    const Pc server = attempt.pc("serve"), pc = attempt.pc("window");
    Instance serve, window, again;
    again.label = "restarted window copy";
    if (!attempt.start(serve, Kind::Serve, server, "serve.log") ||
        !attempt.start(window, Kind::Window, pc, "window.log"))
        return false;
    if (!firstConnect(attempt, key, serve, window)) return !stopRequested();
    // A normal close: not while the serving instance still replies to the
    // window instance's listing, which would be a failure of a kind (a) shows.
    waitForLine(serve, "order 38 ", 15);
    if (!waitUntilIdle(serve, 10)) {
        attempt.notStaged(key, "the serving copy did not come to rest");
        return !stopRequested();
    }
    if (!endInstance(window, SIGTERM, 5)) {
        attempt.notStaged(key, "the window copy did not end on SIGTERM");
        return !stopRequested();
    }
    if (!pause(options(attempt).restartPause)) return false;
    serve.markLog();
    if (!attempt.start(again, Kind::Window, pc, "window-again.log")) return false;
    return reconnect(attempt, key, serve, again);
}

// (c) The serving instance ended by SIGTERM and started again on the same PC
// while a window instance keeps running.
bool serveTerminated(Attempt& attempt, const std::string& key, int) {
    const Pc server = attempt.pc("serve"), pc = attempt.pc("window");
    Instance serve, window, again;
    again.label = "restarted serving copy";
    if (!attempt.start(serve, Kind::Serve, server, "serve.log") ||
        !attempt.start(window, Kind::Window, pc, "window.log"))
        return false;
    if (!firstConnect(attempt, key, serve, window)) return !stopRequested();
    waitForLine(serve, "order 38 ", 15);
    if (!endInstance(serve, SIGTERM, 10)) {
        attempt.notStaged(key, "the serving copy did not end on SIGTERM within 10 s");
        return !stopRequested();
    }
    if (!pause(options(attempt).restartPause)) return false;
    window.markLog();
    if (!attempt.start(again, Kind::Serve, server, "serve-again.log")) return false;
    return reconnect(attempt, key, window, again);
}

// (c) One of two window instances ended by SIGTERM and started again.
bool windowOfTwoTerminated(Attempt& attempt, const std::string& key, int) {
    const Pc one = attempt.pc("window-1"), two = attempt.pc("window-2");
    Instance stays, leaves, again;
    stays.label = "window copy 1";
    leaves.label = "window copy 2";
    again.label = "restarted window copy 2";
    if (!attempt.start(stays, Kind::Window, one, "window-1.log") ||
        !attempt.start(leaves, Kind::Window, two, "window-2.log"))
        return false;
    if (!firstConnect(attempt, key, stays, leaves)) return !stopRequested();
    if (!endInstance(leaves, SIGTERM, 5)) {
        attempt.notStaged(key, "the window copy did not end on SIGTERM");
        return !stopRequested();
    }
    if (!pause(options(attempt).restartPause)) return false;
    stays.markLog();
    if (!attempt.start(again, Kind::Window, two, "window-2-again.log")) return false;
    return reconnect(attempt, key, stays, again);
}

// (d) `stayKind` and `leaveKind` start together; as soon as the staying instance
// has found the cable (its settling second and the handshake follow), the
// other is killed, and a moment later a new one of its kind starts on its PC.
bool startedDuringHandshake(Attempt& attempt, const std::string& key, int repetition, Kind stayKind,
                            Kind leaveKind) {
    const Pc stayPc = attempt.pc("stays"), leavePc = attempt.pc("leaves");
    Instance stays, leaves, again;
    again.label = std::string("new ") + (leaveKind == Kind::Serve    ? "serving copy"
                                         : leaveKind == Kind::Client ? "tdclient"
                                                                     : "window copy");
    const auto command = [](Kind kind) {
        return kind == Kind::Client ? QStringList{"info"} : QStringList();
    };
    if (!attempt.start(stays, stayKind, stayPc, "stays.log", command(stayKind)) ||
        !attempt.start(leaves, leaveKind, leavePc, "leaves.log", command(leaveKind)))
        return false;
    if (!waitForLine(stays, cableLine(stayKind), options(attempt).limit)) {
        attempt.notStaged(key, "the staying copy never found the cable");
        return !stopRequested();
    }
    endInstance(leaves, SIGKILL, 5);
    if (stays.log().find(connectedLine(stayKind)) != std::string::npos) {
        attempt.notStaged(key, "the copies connected before the kill");
        return true;
    }
    const double moment = Moments[size_t(repetition) % std::size(Moments)];
    if (!pause(moment)) return false;
    stays.markLog();
    if (!attempt.start(again, leaveKind, leavePc, "again.log", command(leaveKind))) return false;
    return reconnect(attempt, key, stays, again);
}

const Scenario Scenarios[] = {
    {"a", "(a) tdclient killed in a fetch, a new tdclient info", false, false, clientKilledInFetch},
    {"b", "(b) window copy killed while it receives, started again", true, false,
     windowKilledWhileReceiving},
    {"c1", "(c) tdclient info ended, a new tdclient info", false, false, clientEnds},
    {"c2", "(c) window copy closed (File, Close), started again", true, false, windowCloses},
    {"c3", "(c) window copy ended by SIGTERM, started again", false, false, windowTerminated},
    {"c4", "(c) serving copy ended by SIGTERM, started again; window copy stays", false, false,
     serveTerminated},
    {"c5", "(c) one of two window copies ended by SIGTERM, started again", false, true,
     windowOfTwoTerminated},
    {"d1", "(d) serving copy in its handshake, tdclient killed, a new one", false, false,
     [](Attempt& a, const std::string& k, int r) {
         return startedDuringHandshake(a, k, r, Kind::Serve, Kind::Client);
     }},
    {"d2", "(d) tdclient in its handshake, serving copy killed, a new one", false, false,
     [](Attempt& a, const std::string& k, int r) {
         return startedDuringHandshake(a, k, r, Kind::Client, Kind::Serve);
     }},
    {"d3", "(d) serving copy in its handshake, window copy killed, a new one", false, false,
     [](Attempt& a, const std::string& k, int r) {
         return startedDuringHandshake(a, k, r, Kind::Serve, Kind::Window);
     }},
    {"d4", "(d) window copy in its handshake, serving copy killed, a new one", false, true,
     [](Attempt& a, const std::string& k, int r) {
         return startedDuringHandshake(a, k, r, Kind::Window, Kind::Serve);
     }},
};

// Why the run cannot measure `scenario`; empty when it can.
std::string obstacle(const Run& run, const Scenario& scenario) {
    if (scenario.windowLogs && !run.windowLogs)
        return "not measured: window copies do not say on standard error that they connected";
    if (scenario.display && !run.display) return "not measured: no X display";
    return {};
}

}  // namespace

bool failuresNeedDisplay(const Run& run) {
    if (run.options.failureRepeats == 0) return false;
    for (const Scenario& scenario : Scenarios)
        if (scenario.display && run.wanted(scenario.key)) return true;
    return false;
}

int failureScenarios(const Run& run) {
    int count = 0;
    for (const Scenario& scenario : Scenarios)
        if (run.wanted(scenario.key) && obstacle(run, scenario).empty()) ++count;
    return count;
}

bool failureRound(Run& run, int repetition) {
    for (const Scenario& scenario : Scenarios) {
        if (!run.wanted(scenario.key)) continue;
        ScenarioFigures& row = run.scenario(scenario.key, scenario.title);
        row.skipped = obstacle(run, scenario);
        if (!row.skipped.empty() || run.cutOff(scenario.key)) continue;
        run.scenario(Setup, "first connects of (a)-(d), before the failure");
        Attempt attempt(run, scenario.key, repetition);
        if (!scenario.run(attempt, scenario.key, repetition)) return false;
    }
    return true;
}

}  // namespace tandrel::bench
