#pragma once
// The commands of the four context menus that act on files and folders in
// place: Open, Delete (to the trash, or outright with Shift held), Rename
// (in place), New Folder, Properties, Select All and the Refresh items; and
// the Delete keys of the trees and lists. Local ones work on this PC's
// files, remote ones ask the peer and update the remote pane from its
// replies. Each folder command takes the folder from the pane's path label
// alone: for its question, its work and the tree's update.

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "app/core/menu_command.h"
#include "app/core/view_state.h"
#include "app/files/context_menu_rules.h"
#include "app/ui/kit/menu_command_table.h"
#include "app/ui/panes/pane_controllers.h"

namespace tandrel {

struct AppState;
class MainWindow;

class FileCommands {
  public:
    FileCommands(AppState& state, MainWindow& main, LocalPane local, RemotePane remote);

    // Binds the menu commands these run.
    void bindCommands(MenuDispatch& dispatch);

    void openFocused();
    void deleteFiles(Side side);
    void deleteFolder(Side side);
    void newFolder(Side side);
    // The focused file of the local list, or (`folder`) the local folder shown.
    void showProperties(bool folder);

  private:
    // -32767 when Shift is held as the command starts, else 0.
    static int outrightFlag();
    // A Delete key: the menu's Delete item when its rule allows it.
    void deleteKey(ContextMenu menu, MenuCommand item);
    void deleteLocalFiles(int flag);
    void deleteRemoteFiles(int flag);
    void deleteLocalFolder(int flag);
    void deleteRemoteFolder(int flag);
    // The shell's delete of this PC's `items`; a trash that cannot take them
    // is said so, and they go outright only after the person's Yes. Returns
    // the shell's result (1223 when the person said no).
    int deleteLocally(const std::vector<std::string>& items, int flag);
    void cannotDelete(int error);
    bool holdsProgramFolder(const QString& folder) const;
    // The folder `label` of `side` is gone: its node goes, and its parent is
    // selected and listed.
    void folderDeleted(Side side, const QString& label);
    // The selected items' full paths in the link's code page.
    std::vector<std::string> selectedPaths(Side side) const;
    QString askFolderName();
    std::string bytesOf(const QString& text) const;

    AppState& m_state;
    MainWindow& m_main;
    LocalPane m_local;
    RemotePane m_remote;
    // The connections to the panes' keys end with the commands.
    QObject m_connections;
};

}  // namespace tandrel
