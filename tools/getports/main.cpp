// GetPorts: writes the port table ParPorts.INI into the program folder from
// the printer ports the kernel knows, for the connection search of Tandrel.
// A machine without printer ports gets a table of zeros; that is no failure.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/program_files.h"
#include "app/frame/program_folder.h"
#include "kernel_ports.h"

namespace {

// Printed on standard output when asked for, and on standard error after an unknown option.
const char* const Usage =
    "Usage: GetPorts [--folder DIR]\n"
    "Writes ParPorts.INI (section \"Installed Ports\", keys LPT1 to LPT3) into the\n"
    "program folder from the ports under /proc/sys/dev/parport.\n"
    "  --folder DIR  the program folder (else TANDREL_FOLDER, else the folder of\n"
    "                the program when it can be written, else ~/.config/tandrel)\n"
    "  --help        this text\n"
    "  --version     the program's version\n"
    "TANDREL_PROC_ROOT names another /proc (for tests).\n";

// A variable that is set but empty counts as unset, so the fallback is used for both. The value is
// copied into a string, so later changes to the environment do not touch it.
std::string environment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

// Settles the folder first, then the table's path, and only then reads the ports and writes. The
// status is 0 when the table was written, 1 when the folder or the file failed, and 2 for a wrong
// option.
int main(int argc, char* argv[]) {
    // The variable is read before the options, so --folder overrides it; an empty string means
    // that neither named a folder.
    std::string folder = environment("TANDREL_FOLDER", "");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("GetPorts %s\n", TANDREL_VERSION);
            return 0;
        }
        // A --folder at the end without a value fails this test and is reported below as an
        // unknown option. When it is given twice, the last one wins.
        if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc) {
            folder = argv[++i];
            continue;
        }
        std::fprintf(stderr, "GetPorts: unknown option %s\n%s", argv[i], Usage);
        return 2;
    }
    std::string error;
    const QString programFolder = tandrel::resolveProgramFolder(folder, error);
    if (programFolder.isEmpty()) {
        std::fprintf(stderr, "GetPorts: %s\n", error.c_str());
        return 1;
    }
    const std::string table =
        tandrel::findFileInFolder(programFolder, QStringLiteral("ParPorts.INI")).toStdString();
    const auto ports = tandrel::kernelPorts(environment("TANDREL_PROC_ROOT", "/proc"));
    // An empty port list is passed on like any other, which makes the table of zeros.
    if (!tandrel::writePortTable(table, ports)) {
        std::fprintf(stderr, "GetPorts: cannot write %s\n", table.c_str());
        return 1;
    }
    return 0;
}
