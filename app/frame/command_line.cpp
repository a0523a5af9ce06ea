/*
 * Turns the argument list into a CommandLine, offers the usage text, and can map a port to a
 * virtual cable. Parsing reports trouble only through the error field, so a caller must test it
 * before using the rest. The environment is consulted last, for a folder the arguments did not
 * give.
 */
#include "app/frame/command_line.h"

#include "linklib/tdlink_ports.h"

#include <cstdio>
#include <cstdlib>

namespace tandrel {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // An option that needs a value but stands last fails its test below and ends up as an
        // unknown option.
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--serve")) {
            options.serve = true;
        } else if (a == QLatin1String("--no-search")) {
            options.noSearch = true;
        } else if (a == QLatin1String("--folder") && hasValue) {
            options.folder = arguments[++i].toStdString();
        } else if (a == QLatin1String("--cable") && hasValue) {
            options.cable = arguments[++i].toStdString();
        } else if (a == QLatin1String("--port") && hasValue) {
            bool ok = false;
            // Read in base 16, so "378" becomes 888; zero, negative and unreadable values set the
            // error.
            const int32_t port = arguments[++i].toInt(&ok, 16);
            if (!ok || port <= 0) options.error = "--port takes a hexadecimal address, such as 378";
            options.port = port;
        } else {
            // Parsing goes on after an error, so the last one found is the one reported.
            options.error = "unknown option " + a.toStdString();
        }
    }
    if (options.folder.empty()) {
        if (const char* env = std::getenv("TANDREL_FOLDER")) options.folder = env;
    }
    return options;
}

void plugPortIntoCable(int32_t port, const std::string& cable) {
    prependPortMapEntry(port, "cable:" + cable);
}

const char* usageText() {
    return "usage: Tandrel [--serve] [--no-search] [--folder DIR] [--cable NAME] [--port ADDRESS]\n"
           "  --serve         no window: serve the peer's orders until ended by a signal\n"
           "  --no-search     take the port as given: no cable test, no handshake\n"
           "  --folder DIR    the program folder (settings, drive map, log, language files)\n"
           "  --cable NAME    plug the port into the virtual cable NAME\n"
           "  --port ADDRESS  the printer port's base address in hexadecimal (default 378)\n"
           "  --help          this text\n"
           "  --version       the program's version\n";
}

}  // namespace tandrel
