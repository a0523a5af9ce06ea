#pragma once
// put -r and get -r: a folder with everything below it copied into a
// folder of the other side, by the program's own folder copy (the walk,
// the folders made breadth-first, a session per folder), with no question
// about overwriting.

#include <QString>

namespace tandrel {

struct AppState;

// `source` (a folder) and `destination` are Windows paths, the local one
// of this side's drive map. Prints a line per folder and a summary; the exit
// status: 0 only when every folder was made and every file copied.
int copyFolderTree(AppState& state, bool send, const QString& source, const QString& destination);

}  // namespace tandrel
