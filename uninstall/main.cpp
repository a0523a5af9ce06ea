// TD5Unins: removes the installation in its own folder.

#include <cstdio>
#include <cstring>

#include <QApplication>

#include "setup/shared/installation_files.h"
#include "uninstall_window.h"

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("TD5Unins %s\n", TANDREL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts(
                "Usage: TD5Unins\n"
                "Removes the installation in the folder of this program: switches the\n"
                "port driver off, removes the menu entries and the desktop shortcut,\n"
                "deletes the installation's files and hands over to Cleanup.");
            return 0;
        }
    }
    QApplication app(argc, argv);
    tandrel::uninstall::UninstallWindow window(tandrel::install::programFolder());
    window.show();
    QApplication::exec();
    return window.exitCode();
}
