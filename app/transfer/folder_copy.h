#pragma once
// The folder copy: a folder with all its subfolders and files sent to the
// other PC. The source tree is walked first (here, or by the peer through
// order 40); then, folder by folder in breadth-first order, the destination
// folder is made and a transfer session copies the source folder's files.
// The counters, the overwrite answer and the log hold across the whole copy.

#include <vector>

#include <QString>

#include "app/files/subtree_walk.h"

namespace tandrel {

struct AppState;
class TransferLog;
class TransferPanes;

struct FolderCopyRequest {
    bool send = true;  // local to remote; false fetches
    bool move = false;
    QString source;       // the folder copied
    QString destination;  // the folder it is copied into
    bool confirmOverwrite = true;
};

struct FolderPair {
    QString source, destination;
};

struct FolderCopyPlan {
    QString containing;            // the folder that holds the source
    QString name;                  // the source folder's own name
    std::vector<FolderPair> work;  // the source folder first, breadth-first
    // Linked folders the walk did not enter (this PC's walk only).
    std::vector<QString> links;
    // Files and folders of this PC's walk whose names the peer cannot hold:
    // never sent, and logged as skipped.
    std::vector<LeftOutName> unnamable;
    bool walkComplete = true;  // false: a folder could not be read
};

// TransferSubs while the copy runs.
class FolderCopyDisplay {
  public:
    virtual ~FolderCopyDisplay() = default;
    // lblNthSub: the folder in hand, from 1.
    virtual void showFolderNumber(int number) = 0;
};

struct FolderCopyResult {
    // Every folder made and every file transferred or overwritten: only
    // then may a cut source go.
    bool complete = false;
    bool stopped = false;
    bool cancelled = false;
    // What was left out for its name, "path (reason)": this PC's names the
    // peer cannot hold, and the peer's folders this PC cannot hold.
    std::vector<QString> leftOut;
};

// The box that tells what a copy left out for their names: the reason,
// then the first few paths, then how many more.
QString leftOutText(const AppState& state, const std::vector<QString>& leftOut);

// The checks, the question about a whole drive, the walk and the work list.
// Sets the session counts for the whole copy. False when the copy is not to
// run (a box said why, or the person said No).
bool prepareFolderCopy(AppState& state, const FolderCopyRequest& given, FolderCopyPlan& plan);

// The folder loop in the request's direction, with one log for all of it.
FolderCopyResult runFolderCopy(AppState& state, FolderCopyDisplay& display, TransferPanes& panes,
                               TransferLog& log, const FolderCopyRequest& request,
                               const FolderCopyPlan& plan);

// The remote folder for local folder `local` when the peer keeps DOS names:
// the components that come from the source tree take their short forms.
// `relativeDepth` is the number of trailing components of both paths that
// are the source tree's.
QString dosFolderPath(const AppState& state, const QString& local, const QString& remote,
                      int relativeDepth);

}  // namespace tandrel
