#pragma once
// The peer's folders and files as this side's panes show them, and the
// in-place changes the panes make there: one request each (orders 36, 38,
// 54 and 84), the replies read through the trusted readers.

#include <string_view>
#include <vector>

#include "app/catalogue/listing_payloads.h"
#include "app/files/list_item_record.h"
#include "app/link/reply_outcome.h"

namespace tandrel {

struct AppState;

struct RemoteFolderLevel {
    ReplyOutcome outcome;
    // False when the exchange was stopped or the reply carried nothing: the
    // level is then left to be tried again.
    bool read = false;
    std::vector<FolderItem> folders;
};
// Order 36: the subfolders of one remote folder, each with whether it has
// subfolders of its own.
RemoteFolderLevel RemoteSubfolders(AppState& state, std::string_view folder);

struct RemoteFileListing {
    ReplyOutcome outcome;
    std::vector<ListedFile> files;
};
// Order 38: the files of one remote folder. A 16-mode peer's DOS dates and
// times (its local time) become universal file times through this PC's
// time zone.
RemoteFileListing RemoteFiles(AppState& state, std::string_view folder);

// Whether a failed listing is to be reported as "Cannot read remote files":
// an error other than 2 and 3 (the folder's own troubles, which the panes
// mend) that the request layer did not already show in a box.
bool cannotReadRemoteFiles(const ReplyOutcome& outcome);

// Order 54: whether a file of `path` exists on the peer. `stopped` tells
// when the exchange was stopped (the answer is then false).
bool remoteFileExists(AppState& state, std::string_view path, bool& stopped);

// Order 84: renames `oldPath` to `newPath` on the peer.
ReplyOutcome remoteRename(AppState& state, std::string_view oldPath, std::string_view newPath);

}  // namespace tandrel
