#pragma once
// A folder copy of a whole tree in one direction, measured in stretches of
// a few folders. Before the first stretch and after each, this process makes
// the same exchanges bare for the next folder (the bound): the folder made,
// and for each file the question whether it exists and the file itself.
// The copy's time goes against the bound's over the same folders, with and
// without the wait at the end of each session.

#include <string>
#include <vector>

namespace tandrel::bench {

class FolderActing;
class OrderLogReader;

struct TreeCopyCase {
    std::string title;
    bool send = true;
    std::string source;       // Windows paths of the side the copy reads
    std::string destination;  // and of the side it writes
    // Where the bare exchanges make their folders, on the destination's side.
    std::string bareFolder;
    std::vector<std::string> names;  // the files of every folder
    int stretchFolders = 10;
    int bareFolders = 2;  // per measurement of the bound
};

// Runs and prints one copy; false when it failed or was stopped.
bool measureTreeCopy(FolderActing& acting, OrderLogReader& log, const TreeCopyCase& run);

}  // namespace tandrel::bench
