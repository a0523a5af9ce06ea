// tdclient: lists, fetches, sends, makes, deletes and renames on a serving
// Tandrel copy over the cable, through the same engine as the program.

#include <cstdio>

#include <QCoreApplication>

#include "app/core/app_state.h"
#include "app/frame/command_line.h"
#include "app/frame/end_signals.h"
#include "app/core/headless_ui.h"
#include "app/frame/startup.h"
#include "app/link/port_link.h"
#include "client_commands.h"

int main(int argc, char* argv[]) {
    using namespace tandrel;
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // The options come first; the first other word is the command.
    int at = 1;
    while (at < arguments.size() && arguments[at].startsWith(QLatin1String("--")) &&
           arguments[at] != QLatin1String("--outright"))
        at += arguments[at] == QLatin1String("--help") ? 1 : 2;
    const CommandLine options = parseCommandLine(arguments.mid(0, at));
    if (!options.error.empty() || at >= arguments.size() ||
        arguments.contains(QLatin1String("--help"))) {
        if (!options.error.empty()) std::fprintf(stderr, "tdclient: %s\n", options.error.c_str());
        std::fputs(clientUsage(), stderr);
        return 2;
    }
    AppState state;
    HeadlessUi ui;
    state.ui = &ui;
    TdLink32Library library;
    std::string error;
    if (!startHeadlessCopy(state, options, library, error)) {
        std::fprintf(stderr, "tdclient: %s\n", error.c_str());
        return 1;
    }
    catchEndSignals([&state] { state.StopRequested = true; });

    std::vector<std::string> args;
    for (int i = at + 1; i < arguments.size(); ++i)
        args.push_back(state.codePage.fromUnicode(arguments[i]));
    return runClientCommand(state, arguments[at].toStdString(), args);
}
