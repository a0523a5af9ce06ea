// Tandrel: moves files between two PCs joined by a parallel cable.

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>

#include "app/core/app_state.h"
#include "app/frame/command_line.h"
#include "app/frame/serve_mode.h"
#include "app/ui/program/window_mode.h"

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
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
    // The serving instance needs no display.
    if (options.serve) {
        QCoreApplication app(argc, argv);
        return tandrel::runServe(options);
    }
    QApplication app(argc, argv);
    // The desktop matches the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tandrel"));
    const QString icon = QCoreApplication::applicationDirPath() + QStringLiteral("/Tandrel.png");
    if (QFileInfo::exists(icon)) QApplication::setWindowIcon(QIcon(icon));
    return tandrel::runWindows(options);
}
