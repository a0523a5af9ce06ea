// TD5Setup: makes the folder it is run from the program's installed folder:
// menu entries, the port driver, a desktop shortcut.

#include <QApplication>
#include <QFileInfo>

#include "setup/setup_run.h"
#include "setup/setup_window.h"
#include "setup/shared/installation_files.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tandrel::setup::SetupOptions options;
    options.programFolder = tandrel::install::programFolder();
    options.setupName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    tandrel::setup::SetupWindow window(options.programFolder);
    tandrel::setup::SetupRun run(window, options);
    int exitCode = 0;
    QObject::connect(&run, &tandrel::setup::SetupRun::finished, &app, [&](int code) {
        exitCode = code;
        QCoreApplication::quit();
    });
    run.start();
    QApplication::exec();
    return exitCode;
}
