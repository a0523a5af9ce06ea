#pragma once
// Cut, Copy and Paste of the four context menus, and the drops of a drag
// within the program (the drag fills lstClipBoard as a Cut or Copy would):
// within this PC the shell copies or moves, within the peer the peer does
// (order 50), between the PCs a Send or a folder copy carries the items.
// Files of other programs dropped or pasted arrive here too.

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/core/menu_command.h"
#include "app/core/program_clipboard.h"
#include "app/core/view_state.h"
#include "app/files/context_menu_rules.h"
#include "app/ui/kit/menu_command_table.h"
#include "app/ui/panes/pane_controllers.h"

class QTreeWidget;

namespace tandrel {

struct AppState;
class MainWindow;
class TransferCommands;

class ClipboardCommands {
  public:
    ClipboardCommands(AppState& state, MainWindow& main, LocalPane local, RemotePane remote,
                      TransferCommands& transfers);

    // zLocalSubs_Cut/_Copy/_Paste, zLocalFiles_..., zRemoteSubs_..., zRemoteFiles_...;
    // false when `name` is none of these.
    // Binds the menu commands these run: Cut, Copy and Paste of each menu.
    void bindCommands(MenuDispatch& dispatch);
    void cut(ContextMenu menu);
    void copy(ContextMenu menu);
    void paste(ContextMenu menu);
    // A drop of the drag that lstClipBoard holds (no operation nor
    // destination yet). Each empties lstClipBoard.
    void dropOnList(Side target);
    void dropOnTree(Side target, const QString& destinationKey);
    // Files of other programs (absolute native paths) dropped onto or
    // pasted into `destination` (a Windows path of the target side).
    void pasteOutsideFiles(Side target, const QString& destination, const QStringList& nativePaths);

  private:
    void take(ContextMenu menu, ClipAction operation);
    void pasteIntoLocalFiles(ClipView source);
    void pasteIntoRemoteFiles(ClipView source);
    void pasteIntoLocalFolder(ClipView source);
    void pasteIntoRemoteFolder(ClipView source);
    void dropOnLocalTree(ClipView source, const QString& destination);
    void dropOnRemoteTree(ClipView source, const QString& destination);
    void outsideFilesToLocal(const QString& destination, const QStringList& nativePaths);
    void outsideFilesToRemote(const QString& destination, const QStringList& nativePaths);

    // The clipboard's steps: its items that vanished (reported and left
    // out; false when none is left or the check was stopped), the items
    // selected in their pane before a Send, the peer's paste.
    bool takeOutVanished(Side side);
    void selectItemsInTheirPane(Side side);
    bool pasteClipboardOnPeer(const QString& destination, int mode);
    bool pathDriveReady(const std::string& path);
    void reportItems(const char* key, const std::vector<std::string>& items);
    // After a paste or a drop of a folder within one PC: the tree shows
    // the destination's folders anew, and after a move no longer the
    // source. Nodes are rebuilt from what the disk or the peer holds, so a
    // move that failed half-way shows as it is.
    void refreshAfterFolderPaste(Side side, const QString& source, const QString& destination,
                                 bool moved);
    // A cut folder copied to the other PC whose copy did not complete.
    void sourceKept();
    void showFolder(Side side, const QString& folder);
    void makeKeys();
    QTreeWidget* widgetOf(ContextMenu menu) const;

    AppState& m_state;
    MainWindow& m_main;
    LocalPane m_local;
    RemotePane m_remote;
    TransferCommands& m_transfers;
};

}  // namespace tandrel
