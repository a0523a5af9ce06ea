#pragma once
// The transfer session: the selected files of one pane copied or moved, one
// after another, into the folder the other pane shows, with the overwrite
// question, the counters, the progress and the log. It runs where the user
// acts; the peer only answers orders. The display shows it (the `Transfer`
// window, or a quiet one without windows).

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

namespace tandrel {

struct AppState;
class TransferDisplay;
class TransferLog;

// One selected item of the source list: its size and time come from the
// item, not from the disk.
struct SessionFile {
    QString name;
    uint64_t size = 0;
    uint64_t lastWrite = 0;  // universal file time
};

struct SessionRequest {
    bool send = true;  // local to remote; false fetches
    bool move = false;
    QString sourceFolder;       // lblSrcPath
    QString destinationFolder;  // lblDestPath
    std::vector<SessionFile> files;
    bool confirmOverwrite = true;  // "Confirm Before Overwriting File"
    bool synchronizing = false;    // a synchronization never asks
};

// What the main window's lists do as files are handled; either may be empty.
struct SessionLists {
    // A new file at the destination (action T): add it to the destination list.
    std::function<void(const SessionFile&)> arrived;
    // The source item `index` of the request is done with: deselect it.
    std::function<void(int index)> handled;
    // The session is over: list the destination folder again.
    std::function<void()> refreshDestination;
};

struct SessionResult {
    bool stopped = false;    // Stop was pressed, or the link gave up
    bool cancelled = false;  // Cancel in a Retry/Cancel box or the question
};

// Whether the pane a send (or fetch) goes to shows a folder; shows "Must
// first select a Remote destination folder" (or Local) when it does not.
bool destinationFolderShown(AppState& state, bool send, const QString& destination);

// The start of a Send command: a destination folder is shown, files are
// selected, the local drive is ready. Shows the box of the first check that
// fails and returns false. Outside a folder copy it also sets the counts
// and the total of the request's files.
bool prepareTransferSession(AppState& state, const SessionRequest& request,
                            const QString& localFolder, const QString& remoteFolder);

// RunTransferSession, after prepareTransferSession: every file of the
// request, the status-bar count at the end. Outside a folder copy it opens
// `log` anew and closes it at the end.
SessionResult RunTransferSession(AppState& state, TransferDisplay& display, TransferLog& log,
                                 const SessionRequest& request, const SessionLists& lists = {});

// Whether a size text of the peer ("123.4 KB", "1,5 MB", "999 bytes") can
// stand for `bytes`: within one step of its last digit. False when the
// text cannot be read.
bool sizeTextMatches(const QString& text, uint64_t bytes);

}  // namespace tandrel
