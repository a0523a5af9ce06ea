// Carries the test programs' own home and locale and reports them, so that
// the support tests can watch a whole process: what it inherits, what it
// makes, and what is left once it has ended.
//
//   home_probe            prints NAME=value for the home's and the locale's
//                         variables
//   home_probe --lock     also leaves a folder in the home that its owner
//                         can neither read nor write
//   home_probe --fork     also ends a forked child by exit(), as a death
//                         test does, and says whether the home outlived it

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const char* const Variables[] = {
    "TANDREL_TEST_HOME", "HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
    "XDG_STATE_HOME",    "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "XAUTHORITY",
    "WAYLAND_DISPLAY",   "LANG",           "LC_ALL",          "LC_NUMERIC",
    "LC_TIME",           "LC_MESSAGES",    "LANGUAGE"};

bool exists(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0;
}

void leaveLockedFolder() {
    const std::string folder = std::string(std::getenv("HOME")) + "/locked";
    ::mkdir(folder.c_str(), S_IRWXU);
    ::mkdir((folder + "/inner").c_str(), S_IRWXU);
    std::ofstream(folder + "/inner/file") << "x";
    ::chmod((folder + "/inner").c_str(), 0);
    ::chmod(folder.c_str(), 0);
}

void forkAndExit() {
    const pid_t child = ::fork();
    if (child == 0) std::exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::printf("KEPT_AFTER_A_FORKED_EXIT=%s\n", exists(std::getenv("HOME")) ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* name : Variables) {
        const char* value = std::getenv(name);
        std::printf("%s=%s\n", name, value ? value : "<unset>");
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lock") == 0) leaveLockedFolder();
        if (std::strcmp(argv[i], "--fork") == 0) forkAndExit();
    }
    return 0;
}
