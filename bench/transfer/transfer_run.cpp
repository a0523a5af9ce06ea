#include "transfer_run.h"

#include <cstdio>

namespace tandrel::bench {

bool startInstances(Run& run) {
    run.server = run.folders.instanceFolder("server");
    run.window = run.folders.instanceFolder("window");
    if (!run.folders.made() || !run.cables.made() || !run.server.made || !run.window.made) {
        std::fprintf(stderr, "transfer_bench: cannot make the folders\n");
        return false;
    }
    const std::string cable = run.cables.cable("link");
    std::string error;
    if (!startServing(run.serving, TANDREL_BIN_DIR "/Tandrel", run.server.program, cable,
                      run.folders.path("server.log"), error)) {
        std::fprintf(stderr, "transfer_bench: %s\n", error.c_str());
        return false;
    }
    if (!run.instance.start(run.window.program, cable, error)) {
        std::fprintf(stderr, "transfer_bench: %s\n", error.c_str());
        return false;
    }
    run.instance.setPictureFolder(run.options.pictures);
    return true;
}

void printServerLog(const Run& run) {
    const std::string log = run.serving.log();
    // The end says what went wrong.
    const size_t from = log.size() > 4000 ? log.size() - 4000 : 0;
    std::fprintf(stderr, "the serving copy's log ends:\n%s\n", log.c_str() + from);
}

}  // namespace tandrel::bench
