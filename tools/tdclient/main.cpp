// tdclient: lists, fetches, sends, makes, deletes and renames on a serving
// Tandrel copy over the cable, through the same engine as the program.

#include <cstdio>

#include <QCoreApplication>

#include "app/core/app_state.h"
#include "app/core/headless_prompts.h"
#include "app/frame/command_line.h"
#include "app/frame/end_signals.h"
#include "app/frame/startup.h"
#include "app/link/port_link.h"
#include "client_commands.h"

namespace {

constexpr int DefaultTimeoutSeconds = 30;

struct ClientOptions {
    QStringList common{QStringLiteral("tdclient")};  // for parseCommandLine
    int timeout = DefaultTimeoutSeconds;
    QString command;
    QStringList args;
    bool help = false;
    bool version = false;
    std::string error;
};

// The options come first; the first other word is the command.
ClientOptions parseClientOptions(const QStringList& arguments) {
    ClientOptions o;
    int at = 1;
    for (; at < arguments.size() && arguments[at].startsWith(QLatin1String("--")); ++at) {
        const QString& a = arguments[at];
        const bool hasValue = at + 1 < arguments.size();
        if (a == QLatin1String("--help")) {
            o.help = true;
        } else if (a == QLatin1String("--version")) {
            o.version = true;
        } else if (a == QLatin1String("--timeout") && hasValue) {
            bool ok = false;
            o.timeout = arguments[++at].toInt(&ok);
            if (!ok || o.timeout <= 0) o.error = "--timeout takes a number of seconds above 0";
        } else if (hasValue) {
            o.common << a << arguments[++at];
        } else {
            o.error = "option " + a.toStdString() + " needs a value";
        }
    }
    if (at < arguments.size()) o.command = arguments[at];
    o.args = arguments.mid(at + 1);
    return o;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace tandrel;
    QCoreApplication app(argc, argv);
    const ClientOptions client = parseClientOptions(QCoreApplication::arguments());
    if (client.help) {
        std::fputs(clientUsage(), stdout);
        return 0;
    }
    if (client.version) {
        std::printf("tdclient %s\n", AppState::ProgramVersion);
        return 0;
    }
    const CommandLine options = parseCommandLine(client.common);
    const std::string error = client.error.empty() ? options.error : client.error;
    if (!error.empty() || client.command.isEmpty() || options.serve) {
        if (!error.empty()) std::fprintf(stderr, "tdclient: %s\n", error.c_str());
        std::fputs(clientUsage(), stderr);
        return 2;
    }
    AppState state;
    logStatusTexts(state.views);
    // Nobody sits at a command line to press Stop: a silent peer ends it.
    state.NoAnswerSeconds = client.timeout;
    TdLink32Library library;
    std::string failure;
    if (!startHeadlessCopy(state, options, library, failure)) {
        std::fprintf(stderr, "tdclient: %s\n", failure.c_str());
        return 1;
    }
    catchEndSignals([&state] { state.StopRequested = true; });
    return runClientCommand(state, client.command, client.args);
}
