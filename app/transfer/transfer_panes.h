#pragma once
// What a folder copy and a synchronization need of the two panes: to show
// a folder in one of them and read the files its list then holds, and to
// run a transfer session on some of those files. The main window's panes
// implement it with their trees, lists and the `Transfer` window; a copy
// without windows lists the folders itself and runs quiet sessions.

#include <vector>

#include <QString>

#include "app/core/view_state.h"
#include "app/files/list_item_record.h"
#include "app/transfer/transfer_session.h"

namespace tandrel {

class TransferLog;

class TransferPanes {
  public:
    virtual ~TransferPanes() = default;

    // Shows `folder` in the pane of `side` and lists its files; `force`
    // lists them again when the list shows that folder already. False when
    // the listing failed (what went wrong has been shown).
    virtual bool showFolder(Side side, const QString& folder, bool force) = 0;
    // The files the list of `side` holds, in list order.
    virtual std::vector<ListedFile> files(Side side) const = 0;
    // The files of the local folder last shown that its list leaves out
    // because the peer cannot hold their names, as on disk.
    virtual std::vector<QString> localNamesNotShown() const = 0;
    // `folder` existed already and took the letter case asked for: a tree
    // that shows its old spelling rebuilds its parent.
    virtual void folderExisted(Side side, const QString& folder) = 0;
    // A session on the items `rows` of the source list (every field of the
    // request but the files is set; the files are those rows). The lists
    // show its progress: handled items lose their selection, arrivals
    // appear, the destination list is refilled at the end.
    virtual SessionResult runSession(SessionRequest request, const std::vector<int>& rows,
                                     TransferLog& log) = 0;
};

// The request's files from the items `rows` of `files`.
std::vector<SessionFile> sessionFilesOf(const AppState& state, const std::vector<ListedFile>& files,
                                        const std::vector<int>& rows);

}  // namespace tandrel
