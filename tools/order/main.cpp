// Order: the order form for the cable, started from the Help menu with the
// language in use. It tells what to ask a shop for and how the cable is
// wired, so that a bought cable can be checked or one made.

#include <cstdio>
#include <cstring>
#include <string>

#include <QApplication>

#include "app/core/app_state.h"
#include "order_language.h"
#include "order_window.h"

namespace {

const char* const Usage =
    "Usage: Order [--language CODE]\n"
    "Shows the order form for the cable: what to ask a shop for, the wiring,\n"
    "and how to check a cable.\n"
    "  --language CODE  the language of the texts (ENU, DEU, HRV, ...; else the\n"
    "                   system's language, else English)\n"
    "  --help           this text\n"
    "  --version        the program's version\n";

}  // namespace

int main(int argc, char* argv[]) {
    std::string language;
    // The options are read before the window system is reached, so that
    // --help and --version answer on a machine without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Order %s\n", TANDREL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) {
            language = argv[++i];
            continue;
        }
        std::fprintf(stderr, "Order: unknown option %s\n%s", argv[i], Usage);
        return 2;
    }
    QApplication application(argc, argv);
    tandrel::AppState state;
    // The language files are installed beside the program.
    state.programFolder = QCoreApplication::applicationDirPath();
    tandrel::chooseOrderLanguage(state, language);
    tandrel::OrderWindow window(state);
    window.exec();
    return 0;
}
