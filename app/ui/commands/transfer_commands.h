#pragma once
// The commands that start transfers from the main window: the Send items
// of the two file lists (the selected files of one list copied, or moved
// while a Cut is pending, into the folder the other pane shows, in the
// `Transfer` window), the Send items of the two folder trees (the shown
// folder with all its subfolders, in `TransferSubs`), the Synchronize
// window, and the log of the last transfer.

#include <QString>

#include "app/core/menu_command.h"
#include "app/transfer/folder_copy.h"
#include "app/transfer/transfer_session.h"
#include "app/ui/commands/window_transfer_panes.h"
#include "app/ui/kit/menu_command_table.h"
#include "app/ui/panes/pane_controllers.h"

namespace tandrel {

struct AppState;
class MainWindow;

class TransferCommands {
  public:
    TransferCommands(AppState& state, MainWindow& main, LocalPane local, RemotePane remote);

    // zLocalFiles_Send (`toRemote`) and zRemoteFiles_Send.
    void sendSelectedFiles(bool toRemote);
    // zLocalSubs_Send (`toRemote`) and zRemoteSubs_Send: the folder the
    // source pane shows goes into the folder the other pane shows.
    FolderCopyResult sendFolder(bool toRemote);
    // The same on behalf of a paste or a drop, from lstClipBoard: the
    // destination is entry 2, the source the folder that holds entry 3 (the
    // selected files of the source list) or entry 3 itself (a folder), and
    // "Cut" in entry 0 moves.
    SessionResult sendClipboardFiles(bool toRemote);
    FolderCopyResult sendClipboardFolder(bool toRemote);
    // zLocalFiles_Synchronize and zRemoteFiles_Synchronize.
    void openSynchronize();
    // zLog.
    void showLog();
    // Runs the command of a menu item's name; false when it is not one of these.
    // Binds the menu commands these run.
    void bindCommands(MenuDispatch& dispatch);

  private:
    bool movePending() const;
    SessionResult sendFiles(bool toRemote, const QString& sourceFolder,
                            const QString& destinationFolder, bool move);
    FolderCopyResult copyFolder(FolderCopyRequest request);

    AppState& m_state;
    MainWindow& m_main;
    WindowTransferPanes m_panes;
};

}  // namespace tandrel
