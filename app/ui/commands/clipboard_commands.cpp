/*
 * Carries out Cut, Copy and Paste for the four panes, and the drops onto them, with
 * AppState::lstClipBoard as the one record of what is moved, how and where to. A Cut or Copy fills
 * that record, and a paste or drop adds the destination and picks a branch by the view the items
 * came from. Each branch hands over to the shell, to the peer or to a transfer session, which work
 * from the record, so it has to be filled before they are called and stay filled until the panes
 * are refreshed. Sessions move the panes about, so the folders shown are often read beforehand and
 * shown again afterwards.
 */
#include "app/ui/commands/clipboard_commands.h"
#include "app/ui/kit/menu_command_table.h"

#include <map>
#include <utility>

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/link_busy.h"
#include "app/files/clipboard_rules.h"
#include "app/files/drive_ready.h"
#include "app/files/drop_rules.h"
#include "app/files/file_changes.h"
#include "app/files/paste_by_shell.h"
#include "app/files/paste_rules.h"
#include "app/files/path_names.h"
#include "app/transfer/peer_changes.h"
#include "app/transfer/peer_paste.h"
#include "app/ui/commands/transfer_commands.h"
#include "app/ui/kit/busy_scope.h"
#include "app/ui/kit/rename_delegate.h"
#include "app/ui/kit/system_clipboard.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/panes/remote_tree.h"
#include "app/ui/panes/tree_nodes.h"
#include "app/ui/transfer/confirm_replace_remote_window.h"

namespace tandrel {
namespace {

// Every paste and every drop leaves lstClipBoard empty, however it ends.
class EmptiedAtEnd {
  public:
    explicit EmptiedAtEnd(AppState& state) : m_state(state) {}
    // Runs on each return path, after the last line that still reads the items. It clears whatever
    // the record holds by then, including groups put there while the work was going on.
    ~EmptiedAtEnd() { m_state.lstClipBoard.clear(); }
    EmptiedAtEnd(const EmptiedAtEnd&) = delete;
    EmptiedAtEnd& operator=(const EmptiedAtEnd&) = delete;

  private:
    AppState& m_state;
};

bool localMenu(ContextMenu menu) {
    return menu == ContextMenu::LocalFolders || menu == ContextMenu::LocalFiles;
}

bool foldersMenu(ContextMenu menu) {
    return menu == ContextMenu::LocalFolders || menu == ContextMenu::RemoteFolders;
}

Side sideOf(ContextMenu menu) {
    return localMenu(menu) ? Side::Local : Side::Remote;
}

// The view a menu belongs to.
ClipView viewOf(ContextMenu menu) {
    return foldersMenu(menu) ? folderViewOf(sideOf(menu)) : fileViewOf(sideOf(menu));
}

// `path` is `folder` or lies below it.
bool atOrBelow(const QString& path, const QString& folder) {
    // Paths are compared without regard to case, as Windows names are.
    if (path.compare(folder, Qt::CaseInsensitive) == 0) return true;
    // The closing backslash keeps siblings apart: "C:\Database" does not lie below "C:\Data",
    // while "C:\Data\x" does. A drive root such as "C:\" already ends in one and gets no second.
    const QString prefix = folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
    return path.startsWith(prefix, Qt::CaseInsensitive);
}

}  // namespace

ClipboardCommands::ClipboardCommands(AppState& state, MainWindow& main, LocalPane local,
                                     RemotePane remote, TransferCommands& transfers)
    : m_state(state), m_main(main), m_local(local), m_remote(remote), m_transfers(transfers) {
    // Reads the four views from m_main, so the main window must have built them before this object
    // is made.
    makeKeys();
}

namespace {

using C = MenuCommand;

// Each view's menu with its Cut, Copy and Paste.
struct ClipboardItems {
    ContextMenu menu;
    MenuCommand cut;
    MenuCommand copy;
    MenuCommand paste;
};

// Both the menu bindings and the keys are made from these rows, so a command missing here gets
// neither.
constexpr ClipboardItems MenusItems[] = {
    {ContextMenu::LocalFolders, C::LocalFoldersCut, C::LocalFoldersCopy, C::LocalFoldersPaste},
    {ContextMenu::LocalFiles, C::LocalFilesCut, C::LocalFilesCopy, C::LocalFilesPaste},
    {ContextMenu::RemoteFolders, C::RemoteFoldersCut, C::RemoteFoldersCopy, C::RemoteFoldersPaste},
    {ContextMenu::RemoteFiles, C::RemoteFilesCut, C::RemoteFilesCopy, C::RemoteFilesPaste},
};

}  // namespace

void ClipboardCommands::bindCommands(MenuDispatch& dispatch) {
    for (const ClipboardItems& items : MenusItems) {
        const ContextMenu menu = items.menu;
        // The lambdas keep this object's address, so it must live as long as the dispatch can call
        // them.
        dispatch.bind(items.cut, [this, menu] { cut(menu); });
        dispatch.bind(items.copy, [this, menu] { copy(menu); });
        dispatch.bind(items.paste, [this, menu] { paste(menu); });
    }
}

// Each view's Cut, Copy and Paste keys (Ctrl+X, Ctrl+C, Ctrl+V) choose
// that view's menu item, when its rule allows it now. The rename editor
// keeps its own keys.
void ClipboardCommands::makeKeys() {
    for (const ClipboardItems& items : MenusItems) {
        const ContextMenu menu = items.menu;
        QTreeWidget* view = widgetOf(menu);
        for (const MenuCommand item : {items.cut, items.copy, items.paste}) {
            // The view is the parent and so deletes its shortcuts. The key sequence is read from
            // the menu's own table, which keeps the key and the menu item in step.
            auto* shortcut = new QShortcut(QKeySequence(menuCommandRow(item).shortcut), view);
            // The key counts only while this very view has the focus. With a wider context the
            // same Ctrl+C would be registered four times and Qt would report it as ambiguous
            // instead of activating one.
            shortcut->setContext(Qt::WidgetShortcut);
            QObject::connect(shortcut, &QShortcut::activated, shortcut, [this, view, menu, item] {
                // A key press is dropped, not queued, while another command runs or while the
                // rename editor in this view should have it.
                if (!m_main.commandGuard().idle() || keyBelongsToEditor(view)) return;
                // The key can arrive without the menu having been opened, so the items' enabled
                // state may be out of date; it is worked out anew before it is read below.
                m_main.updateContextMenu(menu);
                QAction* action = m_main.menuItem(item);
                // Triggering the menu's action, not calling cut, copy or paste directly, sends the
                // key down the same path as a click on the item.
                if (action && action->isEnabled()) action->trigger();
            });
        }
    }
}

QTreeWidget* ClipboardCommands::widgetOf(ContextMenu menu) const {
    switch (menu) {
        case ContextMenu::LocalFolders:
            return m_main.localTree();
        case ContextMenu::LocalFiles:
            return m_main.localList();
        case ContextMenu::RemoteFolders:
            return m_main.remoteTree();
        case ContextMenu::RemoteFiles:
            return m_main.remoteList();
    }
    // Reached only with a value outside the enumeration; it also gives the function a return value
    // on that path.
    return nullptr;
}

// ---- Cut and Copy ----

void ClipboardCommands::cut(ContextMenu menu) {
    take(menu, ClipAction::Cut);
}

void ClipboardCommands::copy(ContextMenu menu) {
    take(menu, ClipAction::Copy);
}

// A folder menu takes the folder shown; a files menu every selected file of
// the list, in list order.
void ClipboardCommands::take(ContextMenu menu, ClipAction operation) {
    LinkBusyScope busy(m_state);
    const Side side = sideOf(menu);
    const QString label = m_state.views.pathLabel(side);
    // With no folder shown, or nothing selected further down, the function leaves before the
    // record is touched, so an earlier Cut or Copy remains ready to paste.
    if (label.isEmpty()) return;
    std::vector<std::string> items;
    if (foldersMenu(menu)) {
        items.push_back(m_state.codePage.fromUnicode(label));
    } else {
        // The selection holds bare rows, so the shown folder is passed along to make full paths in
        // the code page the record uses.
        items = selectedPaths(m_state.codePage, m_state.codePage.fromUnicode(label),
                              sideList(m_local, m_remote, side)->rows());
    }
    if (items.empty()) return;
    ProgramClipboard& clip = m_state.lstClipBoard;
    // Replaces the former content as a whole. The destination stays empty until a paste fills it
    // in.
    clip = ProgramClipboard{operation, viewOf(menu), std::string(), items};
    // Only items of this PC are offered to other programs, since a path on the peer's disk means
    // nothing to them here.
    if (side == Side::Local)
        offerFilesOnSystemClipboard(m_state, items, operation == ClipAction::Cut);
}

// ---- Paste ----

void ClipboardCommands::paste(ContextMenu menu) {
    LinkBusyScope busy(m_state);
    // The program's own record goes first; the desktop's clipboard is looked at only when that
    // record is empty, and then only for a paste on the remote side.
    if (m_state.lstClipBoard.empty()) {
        // Files another program put on the desktop's clipboard go to the peer.
        if (sideOf(menu) != Side::Remote) return;
        const QStringList outside = outsideFilesOnSystemClipboard();
        if (!outside.isEmpty())
            pasteOutsideFiles(Side::Remote, m_state.views.pathLabel(Side::Remote), outside);
        return;
    }
    // From here on each way out empties the record, so even a Copy can be pasted from it only
    // once.
    EmptiedAtEnd emptied(m_state);
    if (m_state.lstClipBoard.items.empty()) return;
    // View and kind are copied before the work starts, so the choices below do not depend on what
    // the paste does to the record.
    const ClipView source = m_state.lstClipBoard.view;
    const bool cut = m_state.lstClipBoard.cut();
    switch (menu) {
        case ContextMenu::LocalFiles:
            pasteIntoLocalFiles(source);
            break;
        case ContextMenu::RemoteFiles:
            pasteIntoRemoteFiles(source);
            break;
        case ContextMenu::LocalFolders:
            pasteIntoLocalFolder(source);
            break;
        case ContextMenu::RemoteFolders:
            pasteIntoRemoteFolder(source);
            break;
    }
    // Our own cut, carried out: other programs must not paste it again.
    if (cut) withdrawOwnSystemClipboard();
}

// Takes files only: for a folder source neither branch runs, and the record is emptied by paste
// all the same.
void ClipboardCommands::pasteIntoLocalFiles(ClipView source) {
    const QString destination = m_state.views.pathLabel(Side::Local);
    const std::string target = m_state.codePage.fromUnicode(destination);
    if (destination.isEmpty() || !pathDriveReady(target)) return;
    ProgramClipboard& clip = m_state.lstClipBoard;
    // Has to be set before pastesIntoOwnFolder, which is given nothing but the record to judge by.
    clip.destination = target;
    if (source == ClipView::LocalFiles) {
        // The order of the two tests matters: only after takeOutVanished returned true is there
        // sure to be a first item for front() to read.
        if (!takeOutVanished(Side::Local) || !pathDriveReady(clip.items.front())) return;
        // Into the items' own folder the copies take new names.
        const bool ownFolder = pastesIntoOwnFolder(clip);
        PasteByShell(m_state, target, ownFolder ? 8 : 0);
        m_local.list->refresh();
    } else if (source == ClipView::RemoteFiles) {
        if (!takeOutVanished(Side::Remote)) return;
        // selectItemsInTheirPane turns the remote pane to the items' folder, so the folder the
        // user was looking at is noted here and shown again after the session.
        const QString shown = m_state.views.pathLabel(Side::Remote);
        selectItemsInTheirPane(Side::Remote);
        m_transfers.sendClipboardFiles(false);
        showFolder(Side::Remote, shown);
        // A cut takes files away from the source, so its list is read again; after a copy the
        // source has not changed.
        if (clip.cut()) m_remote.list->refresh();
    }
}

void ClipboardCommands::pasteIntoRemoteFiles(ClipView source) {
    const QString destination = m_state.views.pathLabel(Side::Remote);
    if (destination.isEmpty()) return;
    ProgramClipboard& clip = m_state.lstClipBoard;
    const std::string target = m_state.codePage.fromUnicode(destination);
    clip.destination = target;
    if (source == ClipView::LocalFiles) {
        if (!takeOutVanished(Side::Local) || !pathDriveReady(clip.items.front())) return;
        const QString shown = m_state.views.pathLabel(Side::Local);
        selectItemsInTheirPane(Side::Local);
        m_transfers.sendClipboardFiles(true);
        showFolder(Side::Local, shown);
        if (clip.cut()) m_local.list->refresh();
    } else if (source == ClipView::RemoteFiles) {
        const bool ownFolder = pastesIntoOwnFolder(clip);
        // A refresh would need a further exchange with the peer, so it is left out when the paste
        // reports that an exchange was stopped.
        if (pasteClipboardOnPeer(destination, ownFolder ? 8 : 0)) m_remote.list->refresh();
    }
}

void ClipboardCommands::pasteIntoLocalFolder(ClipView source) {
    const QString destination = m_state.views.pathLabel(Side::Local);
    const std::string target = m_state.codePage.fromUnicode(destination);
    if (destination.isEmpty() || !pathDriveReady(target)) return;
    ProgramClipboard& clip = m_state.lstClipBoard;
    clip.destination = target;
    const bool cut = clip.cut();
    if (source == ClipView::LocalFiles) {
        if (!takeOutVanished(Side::Local) || !pathDriveReady(clip.items.front())) return;
        PasteByShell(m_state, target, 0);
        m_local.list->refresh();
    } else if (source == ClipView::RemoteFiles) {
        if (!takeOutVanished(Side::Remote)) return;
        selectItemsInTheirPane(Side::Remote);
        m_transfers.sendClipboardFiles(false);
        if (cut) m_remote.list->refresh();
    } else if (source == ClipView::RemoteFolders) {
        // The vanished items are taken out before the folder's name is read from the first one,
        // which must still exist.
        if (!takeOutVanished(Side::Remote)) return;
        const QString folder = m_state.codePage.toUnicode(clip.items.front());
        const QString shownRemote = m_state.views.pathLabel(Side::Remote);
        // The folder copy does not remove the source here. Whether a cut may delete it is decided
        // below from the result, so a copy that broke off never costs the user the original.
        const FolderCopyResult copied = m_transfers.sendClipboardFolder(false);
        showFolder(Side::Local, destination);
        if (!cut) {
            showFolder(Side::Remote, shownRemote);
            return;
        }
        // An incomplete copy of a cut folder leaves the peer's folder where it is, and the status
        // line says so.
        if (!copied.complete) {
            showFolder(Side::Remote, shownRemote);
            sourceKept();
            return;
        }
        // Every file came over: the peer's emptied folder goes to its trash.
        const PeerDeleteResult deleted = deleteFolderOnPeer(m_state, clip.items.front(), -1);
        // After a stopped exchange the remote tree is not read again.
        if (deleted.stopped) return;
        const QString parent = FolderNodes::parentKey(folder);
        // If the remote pane showed the deleted folder or one inside it, the parent is selected
        // instead. With "D:\Pics\Old" deleted, "D:\Pics\Old\May" gives way to "D:\Pics", while
        // "D:\Pics\Older" stays selected.
        const QString select = atOrBelow(shownRemote, folder) ? parent : shownRemote;
        m_remote.tree->refreshNode(parent, select);
    } else if (source == ClipView::LocalFolders) {
        // A folder pasted into itself or below itself would have to contain its own copy, so
        // nothing is started in that case.
        if (DestinationInsideSource(m_state) || !pathDriveReady(clip.items.front())) return;
        PasteByShell(m_state, target, 0);
        // The source is still read from the record after the shell is done; this works because the
        // record is emptied only when the calling paste or drop returns.
        refreshAfterFolderPaste(Side::Local, m_state.codePage.toUnicode(clip.items.front()),
                                destination, cut);
    }
}

void ClipboardCommands::pasteIntoRemoteFolder(ClipView source) {
    const QString destination = m_state.views.pathLabel(Side::Remote);
    if (destination.isEmpty()) return;
    ProgramClipboard& clip = m_state.lstClipBoard;
    clip.destination = m_state.codePage.fromUnicode(destination);
    const bool cut = clip.cut();
    if (source == ClipView::RemoteFiles) {
        if (pasteClipboardOnPeer(destination, 0)) m_remote.list->refresh();
    } else if (source == ClipView::LocalFiles) {
        if (!takeOutVanished(Side::Local) || !pathDriveReady(clip.items.front())) return;
        selectItemsInTheirPane(Side::Local);
        m_transfers.sendClipboardFiles(true);
        if (cut) m_local.list->refresh();
    } else if (source == ClipView::LocalFolders) {
        if (!takeOutVanished(Side::Local) || !pathDriveReady(clip.items.front())) return;
        const QString folder = m_state.codePage.toUnicode(clip.items.front());
        const QString shownLocal = m_state.views.pathLabel(Side::Local);
        // For a folder item this shows its parent in the local pane and selects the folder's own
        // row there.
        selectItemsInTheirPane(Side::Local);
        const FolderCopyResult copied = m_transfers.sendClipboardFolder(true);
        showFolder(Side::Remote, destination);
        // Both a plain copy and a cut that did not complete leave the source in place, so the
        // local pane returns to where it was; only the cut needs the message.
        if (!cut || !copied.complete) {
            showFolder(Side::Local, shownLocal);
            if (cut) sourceKept();
            return;
        }
        // The files were moved one by one; the emptied folders stay on the
        // disk, and the tree no longer shows the folder that was moved.
        delete m_local.tree->nodes().find(folder);
        // The node of the moved folder is gone from the tree by now, so a pane that showed it or a
        // folder inside it is sent to the parent.
        const QString select =
            atOrBelow(shownLocal, folder) ? FolderNodes::parentKey(folder) : shownLocal;
        showFolder(Side::Local, select);
        m_local.list->refresh();
        m_remote.list->refresh();
    } else if (source == ClipView::RemoteFolders) {
        if (DestinationInsideSource(m_state)) return;
        // The tree is rebuilt only if no exchange was stopped, because rebuilding reads the peer's
        // folders.
        if (pasteClipboardOnPeer(destination, 0))
            refreshAfterFolderPaste(Side::Remote, m_state.codePage.toUnicode(clip.items.front()),
                                    destination, cut);
    }
}

// ---- Drops ----

void ClipboardCommands::dropOnList(Side target) {
    LinkBusyScope busy(m_state);
    EmptiedAtEnd emptied(m_state);
    ProgramClipboard& clip = m_state.lstClipBoard;
    if (clip.items.empty()) return;
    // Between the PCs a drag copies.
    clip.action = dropAction(target, clip);
    const QString local = m_state.views.pathLabel(Side::Local);
    // A list accepts only files coming from the other PC. Any other pairing of source and target
    // does nothing here except empty the record.
    if (target == Side::Local && clip.view == ClipView::RemoteFiles) {
        clip.destination = m_state.codePage.fromUnicode(local);
        if (!pathDriveReady(clip.destination)) return;
        selectItemsInTheirPane(Side::Remote);
        m_transfers.sendClipboardFiles(false);
    } else if (target == Side::Remote && clip.view == ClipView::LocalFiles) {
        clip.destination = m_state.codePage.fromUnicode(m_state.views.pathLabel(Side::Remote));
        if (!pathDriveReady(clip.items.front())) return;
        selectItemsInTheirPane(Side::Local);
        m_transfers.sendClipboardFiles(true);
    }
}

void ClipboardCommands::dropOnTree(Side target, const QString& destinationKey) {
    LinkBusyScope busy(m_state);
    EmptiedAtEnd emptied(m_state);
    ProgramClipboard& clip = m_state.lstClipBoard;
    if (clip.items.empty() || destinationKey.isEmpty()) return;
    const std::string destination = m_state.codePage.fromUnicode(destinationKey);
    // Only a destination on this PC has its drive tested; a remote one is left to the steps that
    // talk to the peer.
    if (target == Side::Local && !pathDriveReady(destination)) return;
    clip.destination = destination;
    BusyScope shownBusy(m_state);
    // A pane that shows no folder takes the destination as its label. The functions below read the
    // label as the folder to return to, and showFolder ignores an empty one.
    if (m_state.views.pathLabel(target).isEmpty())
        m_state.views.setPathLabel(target, destinationKey);
    const ClipView source = clip.view;
    if (target == Side::Local) {
        dropOnLocalTree(source, destinationKey);
    } else {
        dropOnRemoteTree(source, destinationKey);
    }
}

void ClipboardCommands::dropOnLocalTree(ClipView source, const QString& destination) {
    ProgramClipboard& clip = m_state.lstClipBoard;
    const std::string target = clip.destination;
    // Both labels are copied before any session runs, because sessions and the selection of items
    // change them.
    const QString shownLocal = m_state.views.pathLabel(Side::Local);
    const QString shownRemote = m_state.views.pathLabel(Side::Remote);
    if (source == ClipView::LocalFolders) {
        // Within a drive the folder moves, across drives it is copied.
        clip.action = dropAction(Side::Local, clip);
        if (DestinationInsideSource(m_state) || !pathDriveReady(clip.items.front())) return;
        // By now dropAction has set the action, so the shell moves or copies accordingly, and
        // clip.cut() in the refresh below tells whether the source's node has to go as well.
        PasteByShell(m_state, target, 0);
        refreshAfterFolderPaste(Side::Local, m_state.codePage.toUnicode(clip.items.front()),
                                destination, clip.cut());
    } else if (source == ClipView::LocalFiles) {
        clip.action = dropAction(Side::Local, clip);
        if (!pathDriveReady(clip.items.front())) return;
        PasteByShell(m_state, target, 0);
        m_local.list->refresh();
    } else if (source == ClipView::RemoteFolders) {
        clip.action = dropAction(Side::Local, clip);
        m_transfers.sendClipboardFolder(false);
        showFolder(Side::Local, shownLocal);
        showFolder(Side::Remote, shownRemote);
    } else if (source == ClipView::RemoteFiles) {
        clip.action = dropAction(Side::Local, clip);
        // The local pane shows the destination while the files come in and returns to its former
        // folder afterwards. Without this step the list would stay on a folder that has no part in
        // the transfer.
        showFolder(Side::Local, destination);
        selectItemsInTheirPane(Side::Remote);
        m_transfers.sendClipboardFiles(false);
        showFolder(Side::Local, shownLocal);
    }
}

void ClipboardCommands::dropOnRemoteTree(ClipView source, const QString& destination) {
    ProgramClipboard& clip = m_state.lstClipBoard;
    const QString shownLocal = m_state.views.pathLabel(Side::Local);
    const QString shownRemote = m_state.views.pathLabel(Side::Remote);
    if (source == ClipView::RemoteFolders) {
        clip.action = dropAction(Side::Remote, clip);
        // Checked after the action is set and before the peer is asked, so a folder dropped onto
        // itself or into its own subfolder causes no exchange for the paste.
        if (DestinationInsideSource(m_state)) return;
        if (pasteClipboardOnPeer(destination, 0))
            refreshAfterFolderPaste(Side::Remote, m_state.codePage.toUnicode(clip.items.front()),
                                    destination, clip.cut());
    } else if (source == ClipView::RemoteFiles) {
        clip.action = dropAction(Side::Remote, clip);
        if (pasteClipboardOnPeer(destination, 0)) m_remote.list->refresh();
    } else if (source == ClipView::LocalFiles) {
        // The source drive is tested first; if it is not ready, neither pane has been moved yet
        // and nothing needs restoring.
        if (!pathDriveReady(clip.items.front())) return;
        clip.action = dropAction(Side::Remote, clip);
        showFolder(Side::Remote, destination);
        selectItemsInTheirPane(Side::Local);
        m_transfers.sendClipboardFiles(true);
        showFolder(Side::Remote, shownRemote);
    } else if (source == ClipView::LocalFolders) {
        if (!pathDriveReady(clip.items.front())) return;
        clip.action = dropAction(Side::Remote, clip);
        m_transfers.sendClipboardFolder(true);
        showFolder(Side::Local, shownLocal);
        showFolder(Side::Remote, shownRemote);
    }
}

// ---- Files of other programs ----

void ClipboardCommands::pasteOutsideFiles(Side target, const QString& destination,
                                          const QStringList& nativePaths) {
    // When paste calls this, its own scope is still open, so LinkBusyScope has to allow nesting.
    LinkBusyScope busy(m_state);
    // The functions below put their own groups into lstClipBoard. An earlier Copy that was waiting
    // there is lost with them when a drop from outside arrives.
    EmptiedAtEnd emptied(m_state);
    if (destination.isEmpty() || nativePaths.isEmpty()) return;
    if (target == Side::Local) {
        outsideFilesToLocal(destination, nativePaths);
    } else {
        outsideFilesToRemote(destination, nativePaths);
    }
}

// The shell copies them, one operation per folder they come from, so that
// those from the destination itself get new names.
void ClipboardCommands::outsideFilesToLocal(const QString& destination,
                                            const QStringList& nativePaths) {
    const std::string target = m_state.codePage.fromUnicode(destination);
    if (!pathDriveReady(target)) return;
    std::map<std::string, std::vector<std::string>> byFolder;
    std::vector<std::string> unnamed;  // native paths that no drive holds
    bool folders = false;
    for (const QString& path : nativePaths) {
        // One directory among the paths is enough: the tree then has to be rebuilt at the end, not
        // just the list.
        folders = folders || QFileInfo(path).isDir();
        std::string item;
        if (windowsPathOfNative(m_state, path, item)) {
            byFolder[SplitPath(item).folder].push_back(item);
        } else {
            unnamed.push_back(path.toStdString());
        }
    }
    bool aborted = false;
    for (const auto& [folder, items] : byFolder) {
        // PasteByShell finds its items in the record, so the record is refilled for each group.
        // With files from "C:\In" and "C:\Out" dropped on "C:\Out" there are two operations: the
        // first with mode 0, the second with 8 because its folder is the target.
        m_state.lstClipBoard =
            ProgramClipboard{ClipAction::Copy, ClipView::LocalFiles, target, items};
        aborted = PasteByShell(m_state, target, samePath(folder, target) ? 8 : 0).aborted;
        // An abort ends the whole paste: the remaining groups and the paths without a drive are
        // not started.
        if (aborted) break;
    }
    NativePath native;
    // These items have no Windows path and so cannot go through the record; they are copied by
    // native paths instead, provided the target can be turned into one, which a result of 0
    // signals.
    if (!aborted && !unnamed.empty() && nativePathOf(m_state, target, native) == 0)
        nativeCopyMove(false, unnamed, native.path, 0, shellConfirmation(m_state));
    const QString shown = m_state.views.pathLabel(Side::Local);
    if (folders) {
        // Rebuilds the destination's node but keeps the folder that was shown selected, even if
        // that is a different one.
        m_local.tree->refreshNode(destination, shown);
    } else if (shown.compare(destination, Qt::CaseInsensitive) == 0) {
        m_local.list->refresh();
    }
}

// As a paste of local files would send them: the files of each folder by
// one session, each folder by a folder copy.
void ClipboardCommands::outsideFilesToRemote(const QString& destination,
                                             const QStringList& nativePaths) {
    const std::string target = m_state.codePage.fromUnicode(destination);
    // Grouping by folder is needed because a session sends rows selected in one list, and a list
    // shows one folder at a time.
    std::map<std::string, std::vector<std::string>> filesByFolder;
    std::vector<std::string> folders;
    std::vector<std::string> unnamed;
    for (const QString& path : nativePaths) {
        std::string item;
        if (!windowsPathOfNative(m_state, path, item)) {
            unnamed.push_back(path.toStdString());
        } else if (QFileInfo(path).isDir()) {
            folders.push_back(item);
        } else {
            filesByFolder[SplitPath(item).folder].push_back(item);
        }
    }
    // Items that no drive holds cannot be sent. They are reported before the first session, and
    // the others still go.
    reportItems("Outside Drives", unnamed);
    const QString shownLocal = m_state.views.pathLabel(Side::Local);
    const QString shownRemote = m_state.views.pathLabel(Side::Remote);
    bool ended = false;
    for (const auto& [folder, items] : filesByFolder) {
        m_state.lstClipBoard =
            ProgramClipboard{ClipAction::Copy, ClipView::LocalFiles, target, items};
        showFolder(Side::Remote, destination);
        selectItemsInTheirPane(Side::Local);
        const SessionResult sent = m_transfers.sendClipboardFiles(true);
        // The result is assigned and tested in one step. Once it is true, neither the remaining
        // groups nor any folder below is started.
        if ((ended = sent.stopped || sent.cancelled)) break;
    }
    for (size_t i = 0; i < folders.size() && !ended; ++i) {
        // One folder per record. Three loose files from one folder plus two directories therefore
        // make one session followed by two folder copies.
        m_state.lstClipBoard =
            ProgramClipboard{ClipAction::Copy, ClipView::LocalFolders, target, {folders[i]}};
        const FolderCopyResult copied = m_transfers.sendClipboardFolder(true);
        ended = copied.stopped || copied.cancelled;
    }
    showFolder(Side::Local, shownLocal);
    showFolder(Side::Remote, destination);
    // New folders appear in the tree only after the destination's node is rebuilt; files alone do
    // not call for it.
    if (!folders.empty()) m_remote.tree->refreshNode(destination, destination);
    // Goes back only if the user was looking at another folder; otherwise the destination is
    // already shown.
    if (shownRemote.compare(destination, Qt::CaseInsensitive) != 0)
        showFolder(Side::Remote, shownRemote);
}

// ---- The clipboard's steps ----

bool ClipboardCommands::takeOutVanished(Side side) {
    std::vector<std::string> missing;
    if (side == Side::Local) {
        missing = takeOutVanishedLocalItems(m_state);
    } else {
        bool stopped = false;
        missing = takeOutVanishedPeerItems(m_state, stopped);
        // When the check itself was stopped, nothing is known for certain, so no items are
        // reported as missing and the caller gives up.
        if (stopped) return false;
    }
    reportItems("Items Missing", missing);
    // True promises the callers at least one item, which they rely on when they read
    // items.front().
    return !m_state.lstClipBoard.items.empty();
}

// The pane of the items shows their folder, and exactly the items are
// selected in its list.
void ClipboardCommands::selectItemsInTheirPane(Side side) {
    const ProgramClipboard& clip = m_state.lstClipBoard;
    if (clip.items.empty()) return;
    // The first item stands for all of them, so the items must share one folder. A Cut or Copy
    // takes them from one list, and files from outside are grouped by folder beforehand.
    const QString folder = m_state.codePage.toUnicode(SplitPath(clip.items.front()).folder);
    showFolder(side, folder);
    FileListController* list = sideList(m_local, m_remote, side);
    QStringList names;
    for (const std::string& item : clip.items)
        names << m_state.codePage.toUnicode(SplitPath(item).name);
    // The rows are looked up by name only after showFolder, since they must be those of the items'
    // folder and not of the one shown before.
    list->selectRows(rowsNamed(list->rows(), names));
}

// True unless an exchange was stopped (the panes may then not be read).
bool ClipboardCommands::pasteClipboardOnPeer(const QString& destination, int mode) {
    // The question window belongs to the main window, and the callback uses this object, so it is
    // only good while PasteOnPeer runs.
    const AskRemoteReplace ask = [this](const RemoteReplaceQuestion& question) {
        return askRemoteReplace(m_state, m_main.toolTips(), question, &m_main);
    };
    const PeerPasteResult result =
        PasteOnPeer(m_state, m_state.codePage.fromUnicode(destination), mode, ask);
    // The peer's paste finds missing items itself, which is why its callers do not call
    // takeOutVanished first. They are reported even if an exchange was stopped.
    reportItems("Items Missing", result.missing);
    return !result.stopped;
}

// Asked only about paths on this PC: a local destination, or the first item of a local source.
bool ClipboardCommands::pathDriveReady(const std::string& path) {
    return DriveReady(m_state, path, false);
}

void ClipboardCommands::reportItems(const char* key, const std::vector<std::string>& items) {
    // An empty list shows no message, so callers can pass their result on without testing it.
    if (items.empty()) return;
    QString text = GetText(m_state, "Text", key);
    // Each path goes on a line of its own below the message text.
    for (const std::string& item : items)
        text += QLatin1Char('\r') + m_state.codePage.toUnicode(item);
    m_state.prompts().messageBox(text, QStringLiteral("Tandrel"), MsgButtons::Ok,
                                 MsgIcon::Exclamation);
}

void ClipboardCommands::refreshAfterFolderPaste(Side side, const QString& source,
                                                const QString& destination, bool moved) {
    FolderTreeController* tree = sideTree(m_local, m_remote, side);
    QString select = m_state.views.pathLabel(side);
    const QString sourceParent = FolderNodes::parentKey(source);
    // Only a move can take the shown folder away; after a copy the selection stays as it is.
    if (moved && atOrBelow(select, source)) {
        // The folder shown went with the move.
        const QString name = source.mid(source.lastIndexOf(QLatin1Char('\\')) + 1);
        // Swaps the old location for the new and keeps the rest. Moving "C:\A\Docs" to "C:\B"
        // while "C:\A\Docs\2020" is shown gives "C:\B\Docs" plus "\2020". Cutting by length is
        // right even if the case differs, because atOrBelow has matched that many characters.
        select = FolderNodes::joinKey(destination, name) + select.mid(source.size());
    }
    if (select.isEmpty()) select = destination;
    // One rebuild covers both when one node holds the other.
    if (moved && !atOrBelow(destination, sourceParent)) {
        // Moving "C:\A\B\Docs" to "C:\A" skips this rebuild, since the source's parent "C:\A\B"
        // lies below the destination that is rebuilt at the end.
        if (!atOrBelow(sourceParent, destination)) tree->refreshNode(sourceParent, select);
    } else if (moved) {
        // Here the destination lies at or below the source's parent, as when "C:\A\Docs" moves to
        // "C:\A\Old": rebuilding "C:\A" shows both changes.
        tree->refreshNode(sourceParent, select);
        return;
    }
    // Reached after a copy, where the source's side of the tree is unchanged, and after a move
    // whose source parent was rebuilt above or lies within the destination.
    tree->refreshNode(destination, select);
}

void ClipboardCommands::sourceKept() {
    m_state.views.setStatusText(ViewState::MessagePanel, GetText(m_state, "Text", "Source Kept"));
}

void ClipboardCommands::showFolder(Side side, const QString& folder) {
    // Callers hand back a label they noted earlier, which is empty if the pane showed no folder;
    // then the pane is left alone.
    if (folder.isEmpty()) return;
    FolderTreeController* tree = sideTree(m_local, m_remote, side);
    tree->showFolder(folder);
}

}  // namespace tandrel
