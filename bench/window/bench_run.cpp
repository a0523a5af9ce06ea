/*
 * Makes the program folders of a serving and a window instance and fills the folder of many files
 * on each drive C, stopping at the first step that fails.
 */
#include "bench_run.h"

#include "many_files.h"

namespace tandrel::bench {

bool makeInstanceFolders(const Run& run, const std::string& serverName,
                         const std::string& windowName, InstanceFolder& server,
                         InstanceFolder& window) {
    server = run.folders.instanceFolder(serverName);
    window = run.folders.instanceFolder(windowName, ManyFolder, ManyFolder);
    return server.made && window.made &&
           makeManyFiles(server.driveC + "/Many", run.options.files) &&
           makeManyFiles(window.driveC + "/Many", run.options.files);
}

}  // namespace tandrel::bench
