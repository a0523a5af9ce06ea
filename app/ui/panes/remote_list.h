#pragma once
// lvRemote: the files of the remote folder shown, read by one order 38,
// each with the theme's icon for the type its name says.

#include "app/ui/panes/file_list_controller.h"

namespace tandrel {

class RemoteFileList : public FileListController {
    Q_OBJECT
  public:
    RemoteFileList(AppState& state, CommandGuard& guard, QTreeWidget* lvRemote);

    // FillRemoteList. A folder the peer cannot list leaves the list empty
    // with the path label set; a folder that no longer exists has its
    // parent node rebuilt and listed instead. A failure the request layer
    // did not show is reported as "Cannot read remote files".
    int fill(const QString& path, bool force) override;

  protected:
    // Order 84; with a 16-mode peer the new name must be an 8.3 name, and a
    // new name (not only new letter case) must not be taken (order 54).
    bool renameFile(const QString& oldPath, const QString& newPath) override;
    QIcon iconOf(const QString& folder, const ListedFile& file) override;
};

}  // namespace tandrel
