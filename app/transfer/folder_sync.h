#pragma once
// Synchronizing the two folders the panes show: every file that is on one
// side only, or newer on one side, is copied to the other, in two transfer
// sessions (to the remote PC, then back). Files are matched by name without
// regard to letter case (a 16-mode peer's names against this side's DOS
// names), and times within two seconds of each other count as equal: DOS
// times and FAT media keep times in two-second steps, and a stricter rule
// would send the same files again at every synchronization. Nothing is
// ever deleted or asked.

#include <cstdint>
#include <vector>

#include <QString>

#include "app/files/list_item_record.h"

namespace tandrel {

struct AppState;
class TransferLog;
class TransferPanes;

// Two seconds in file-time units (100 ns).
constexpr uint64_t SyncTimeTolerance = 20'000'000;

// Which way a file goes: 1 to the remote PC (the pane below, "ArrowDn.Ico"),
// -1 to the local PC ("ArrowUp.Ico"), 0 nowhere.
struct SyncVerdict {
    const char* textKey = nullptr;  // section "Synchronize", "Preview1".."Preview7"
    int direction = 0;
};

// The two lists as matched: for every item of one list, its counterpart's
// index in the other, or -1.
struct SyncMatch {
    std::vector<int> remoteOfLocal;
    std::vector<int> localOfRemote;
};
SyncMatch matchSyncLists(const AppState& state, const QString& localFolder,
                         const std::vector<ListedFile>& local,
                         const std::vector<ListedFile>& remote);

// The preview of one item: `overLocal` when the pointer is over the local list.
SyncVerdict syncVerdict(bool overLocal, const ListedFile& file, const ListedFile* counterpart);

// The rows of `from` that a pass copies to the other side: no counterpart,
// or a strictly newer time.
std::vector<int> syncPassRows(const std::vector<ListedFile>& from,
                              const std::vector<ListedFile>& to,
                              const std::vector<int>& counterparts);

// What the Synchronize window shows while the passes run.
class SyncDisplay {
  public:
    virtual ~SyncDisplay() = default;
    virtual void showAction(const QString& text) = 0;  // lblAction
    virtual void showDirection(int direction) = 0;     // picDirection: 1, -1, 0 none
};

struct SyncCounts {
    bool ran = false;  // false: the lists could not be read again (a box said so)
    int toRemote = 0;  // files chosen for each direction
    int toLocal = 0;
    // The local files left out of the comparison because the peer cannot
    // hold their names, as on disk.
    std::vector<QString> leftOut;
};

// The Synchronize button: both lists read again, then the two passes. A
// Stop ends its own pass only.
SyncCounts runFolderSync(AppState& state, SyncDisplay& display, TransferPanes& panes,
                         TransferLog& log, const QString& localFolder, const QString& remoteFolder);

// The result box's text: "To Remote PC: 3", CR, "To Local PC: 0", and
// when files were left out, CR and "Not synchronized (names the other PC
// cannot hold): 2".
QString syncResultText(const AppState& state, const SyncCounts& counts);

}  // namespace tandrel
