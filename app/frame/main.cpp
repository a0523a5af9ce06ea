// Tandrel: moves files between two PCs joined by a parallel cable.

#include <cstdio>

#include <QCoreApplication>

#include "app/core/app_state.h"
#include "app/frame/command_line.h"
#include "app/frame/serve_mode.h"

// Answers --help and --version before the options are parsed, so either works even beside options
// that would be refused. After that, options with an error and a start without --serve both return
// 2 with a message on standard error; otherwise the result of runServe becomes the exit status.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QLatin1String("--help"))) {
        std::fputs(tandrel::usageText(), stdout);
        return 0;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        std::printf("Tandrel %s\n", tandrel::AppState::ProgramVersion);
        return 0;
    }
    const tandrel::CommandLine options = tandrel::parseCommandLine(arguments);
    if (!options.error.empty()) {
        std::fprintf(stderr, "Tandrel: %s\n%s", options.error.c_str(), tandrel::usageText());
        return 2;
    }
    if (!options.serve) {
        std::fputs("Tandrel: this build has no windows yet; start the serving copy with --serve\n",
                   stderr);
        return 2;
    }
    return tandrel::runServe(options);
}
