#pragma once
// The main window's panes as a folder copy and a synchronization use them:
// a folder opened in a tree lists its files, a session runs in the
// `Transfer` window on items of one list, and its progress shows in both
// lists. The Send commands run their sessions through it too.

#include "app/transfer/transfer_panes.h"
#include "app/ui/panes/pane_controllers.h"

namespace tandrel {

class FileListController;
class FolderTreeController;
class MainWindow;

class WindowTransferPanes : public TransferPanes {
  public:
    WindowTransferPanes(AppState& state, MainWindow& main, LocalPane local, RemotePane remote);

    bool showFolder(Side side, const QString& folder, bool force) override;
    std::vector<ListedFile> files(Side side) const override;
    std::vector<QString> localNamesNotShown() const override;
    void folderExisted(Side side, const QString& folder) override;
    SessionResult runSession(SessionRequest request, const std::vector<int>& rows,
                             TransferLog& log) override;

    FileListController* list(Side side) const;
    FolderTreeController* tree(Side side) const;

  private:
    AppState& m_state;
    MainWindow& m_main;
    LocalPane m_local;
    RemotePane m_remote;
};

}  // namespace tandrel
