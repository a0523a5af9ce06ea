// Instdrv: sets up the port driver MapMemP, on Linux the kernel's ppdev
// driver with a udev rule, and records it in Tandrel's registry.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "driver_install.h"

namespace {

// Goes to standard output with status 0 for --help, and to standard error with status 2 when the
// arguments do not fit.
const char* const Usage =
    "Usage: Instdrv MapMemP RULEFILE\n"
    "       Instdrv MapMemP --apply\n"
    "Sets up the port driver: makes the key\n"
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\MapMemP (Start 3) in\n"
    "Tandrel's registry, loads the ppdev module now and at boot, and installs the\n"
    "udev rule RULEFILE (MapMemP.Sys) that lets group lp use /dev/parport*.\n"
    "--apply follows the key's Start value: 4 takes ppdev out of the modules\n"
    "loaded at boot, any other start mode puts it in.\n"
    "Without the rights of root nothing is changed: the command root must run is\n"
    "printed and the status is 1.\n"
    "  --help     this text\n"
    "  --version  the program's version\n";

// Finds this program's own path through /proc, because argv[0] may be a bare name that sudo would
// look up elsewhere; it remains the fallback when the link cannot be read.
std::string selfPath(const char* argv0) {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return argv0;
    // readlink adds no terminating zero, so the string is built from the returned length.
    return std::string(path, static_cast<size_t>(length));
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help and --version count only as the sole argument; the real work needs exactly two, the
    // first being MapMemP.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Instdrv %s\n", TANDREL_VERSION);
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "MapMemP") != 0) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // The places and the own path are gathered once here and passed on unchanged.
    const tandrel::instdrv::DriverContext context{
        tandrel::instdrv::SystemPlaces::fromEnvironment(),
        tandrel::registry::RegistryPlaces::fromEnvironment(), selfPath(argv[0])};
    // The word --apply is tested first; any other second argument is taken as the path of the rule
    // file.
    if (std::strcmp(argv[2], "--apply") == 0) return tandrel::instdrv::applyStartMode(context);
    return tandrel::instdrv::installDriver(context, argv[2]);
}
