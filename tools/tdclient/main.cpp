// tdclient: lists, fetches, sends, makes, deletes and renames on another
// Tandrel copy over the cable, through the same engine as the program. Like
// the program it first finds the other PC (the connection search), then
// runs its commands.

#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include "app/connect/connection_search.h"
#include "app/core/app_state.h"
#include "app/core/headless_prompts.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/frame/command_line.h"
#include "app/frame/startup.h"
#include "app/link/order_listener.h"
#include "client_commands.h"
#include "command_script.h"
#include "peer_checks.h"

namespace {

using namespace tandrel;

constexpr int DefaultTimeoutSeconds = 30;

struct ClientOptions {
    QStringList common{QStringLiteral("tdclient")};  // for parseCommandLine
    int timeout = DefaultTimeoutSeconds;
    QList<QStringList> commands;
    bool fromInput = false;  // "-": the commands come from standard input
    bool help = false;
    bool version = false;
    std::string error;
};

bool takesValue(const QString& option) {
    return option == QLatin1String("--folder") || option == QLatin1String("--cable") ||
           option == QLatin1String("--port") || option == QLatin1String("--timeout");
}

// The options come first; the first other word begins the commands.
ClientOptions parseClientOptions(const QStringList& arguments) {
    ClientOptions o;
    int at = 1;
    for (; at < arguments.size() && arguments[at].startsWith(QLatin1String("--")); ++at) {
        const QString& a = arguments[at];
        if (a == QLatin1String("--help")) {
            o.help = true;
        } else if (a == QLatin1String("--version")) {
            o.version = true;
        } else if (a == QLatin1String("--no-search")) {
            o.common << a;
        } else if (!takesValue(a)) {
            o.error = "unknown option " + a.toStdString();
        } else if (at + 1 >= arguments.size()) {
            o.error = "option " + a.toStdString() + " needs a value";
        } else if (a == QLatin1String("--timeout")) {
            bool ok = false;
            o.timeout = arguments[++at].toInt(&ok);
            if (!ok || o.timeout <= 0) o.error = "--timeout takes a number of seconds above 0";
        } else {
            o.common << a << arguments[++at];
        }
    }
    const QStringList words = arguments.mid(at);
    o.fromInput = words == QStringList{QStringLiteral("-")};
    if (!o.fromInput) o.commands = commandsOfWords(words);
    return o;
}

// Set by SIGINT, SIGTERM or SIGHUP. A Stop alone would not do: it ends the
// exchange that runs, and each try of the search's handshake runs on a
// token of its own.
bool g_interrupted = false;

// Runs the event loop until the search has connected, the limit has passed,
// the peer turned out not to work with us, or a signal came: each of them
// ends `waiting`, and in between the loop sleeps until the search's timers
// or the cable's answers wake it.
bool findPeer(AppState& state, ConnectionSearch& search, QEventLoop& waiting, int seconds) {
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &waiting, &QEventLoop::quit);
    QObject::connect(&search, &ConnectionSearch::connected, &waiting, &QEventLoop::quit);
    QObject::connect(&state.views, &ViewState::programEndRequested, &waiting, &QEventLoop::quit);
    limit.start(std::chrono::seconds(seconds));
    search.start();
    if (!search.isConnected() && !g_interrupted) waiting.exec();
    return search.isConnected();
}

int runCommands(AppState& state, const QList<QStringList>& commands) {
    for (const QStringList& command : commands) {
        const int status = runClientCommand(state, command.front(), command.mid(1));
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ClientOptions client = parseClientOptions(QCoreApplication::arguments());
    if (client.help) {
        std::fputs(clientUsage(), stdout);
        return 0;
    }
    if (client.version) {
        std::printf("tdclient %s\n", AppState::ProgramVersion);
        return 0;
    }
    const CommandLine options = parseCommandLine(client.common);
    if (client.fromInput) {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly))
            client.commands = commandsOfLines(QString::fromUtf8(input.readAll()));
    }
    const std::string error = client.error.empty() ? options.error : client.error;
    if (!error.empty() || client.commands.isEmpty() || options.serve) {
        if (!error.empty()) std::fprintf(stderr, "tdclient: %s\n", error.c_str());
        std::fputs(clientUsage(), stderr);
        return 2;
    }
    AppState state;
    logStatusTexts(state.views);
    // Nobody sits at a command line to press Stop: a silent peer ends it.
    state.NoAnswerSeconds = client.timeout;
    QEventLoop waiting;  // the search's; a signal ends it
    ProgramInstance instance(state);
    StartSteps steps;
    steps.program = "tdclient";
    steps.holdsFolder = false;
    steps.endSignal = [&state, &waiting] {
        g_interrupted = true;
        state.work.requestStop();
        waiting.quit();
    };
    std::string failure;
    if (!instance.start(options, steps, failure)) {
        std::fprintf(stderr, "tdclient: %s\n", failure.c_str());
        return 1;
    }
    // A command this side would refuse is refused before the search, which
    // could take the whole time limit, and before the first command runs.
    for (const QStringList& command : client.commands)
        if (const int status = checkClientCommand(state, command.front(), command.mid(1)))
            return status;

    // While it looks for the peer this instance serves the peer's part of the
    // handshake like any other instance.
    OrderListener listener(state, [&state](int code, const std::string& payload) {
        OrderDispatcher(state, code, payload);
    });
    bool incompatible = false;
    QObject::connect(&state.views, &ViewState::programEndRequested, [&] { incompatible = true; });
    if (ConnectionSearch* search = instance.search()) {
        if (!findPeer(state, *search, waiting, client.timeout)) {
            if (incompatible || g_interrupted) return 1;
            std::fprintf(stderr,
                         "tdclient: no answer from the other PC: no copy of Tandrel "
                         "answered on the cable within %d s\n",
                         client.timeout);
            return 1;
        }
        listener.setTimerEnabled(false);
        instance.endSearch();
    } else if (movesFiles(client.commands)) {
        learnWhetherPeerChecksFiles(state);
    }
    return runCommands(state, client.commands);
}
