#include "app/ui/commands/clipboard_commands.h"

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
#include "app/files/file_changes.h"
#include "app/files/paste_by_shell.h"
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

// Clipboard entries: 0 the operation, 1 the source view, 2 the
// destination, 3 and on the items.
constexpr size_t FirstItem = 3;

// Every paste and every drop leaves lstClipBoard empty, however it ends.
class EmptiedAtEnd {
  public:
    explicit EmptiedAtEnd(AppState& state) : m_state(state) {}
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

// The view a menu belongs to, by the name the clipboard keeps.
const char* viewName(ContextMenu menu) {
    switch (menu) {
        case ContextMenu::LocalFolders:
            return "tvLocal";
        case ContextMenu::LocalFiles:
            return "lvLocal";
        case ContextMenu::RemoteFolders:
            return "tvRemote";
        case ContextMenu::RemoteFiles:
            return "lvRemote";
    }
    return "";
}

// `path` is `folder` or lies below it.
bool atOrBelow(const QString& path, const QString& folder) {
    if (path.compare(folder, Qt::CaseInsensitive) == 0) return true;
    const QString prefix = folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
    return path.startsWith(prefix, Qt::CaseInsensitive);
}

}  // namespace

ClipboardCommands::ClipboardCommands(AppState& state, MainWindow& main, LocalPane local,
                                     RemotePane remote, TransferCommands& transfers)
    : m_state(state), m_main(main), m_local(local), m_remote(remote), m_transfers(transfers) {
    makeKeys();
}

bool ClipboardCommands::run(const QString& name) {
    static const std::pair<const char*, ContextMenu> menus[] = {
        {"zLocalSubs_", ContextMenu::LocalFolders},
        {"zLocalFiles_", ContextMenu::LocalFiles},
        {"zRemoteSubs_", ContextMenu::RemoteFolders},
        {"zRemoteFiles_", ContextMenu::RemoteFiles},
    };
    for (const auto& [prefix, menu] : menus) {
        if (!name.startsWith(QLatin1String(prefix))) continue;
        const QString verb = name.mid(qsizetype(qstrlen(prefix)));
        if (verb == QLatin1String("Cut")) {
            cut(menu);
        } else if (verb == QLatin1String("Copy")) {
            copy(menu);
        } else if (verb == QLatin1String("Paste")) {
            paste(menu);
        } else {
            return false;
        }
        return true;
    }
    return false;
}

// Ctrl+X, Ctrl+C and Ctrl+V in a view choose that view's menu item, when
// its rule allows it now. The rename editor keeps its own keys.
void ClipboardCommands::makeKeys() {
    const std::pair<QTreeWidget*, ContextMenu> views[] = {
        {m_main.localTree(), ContextMenu::LocalFolders},
        {m_main.localList(), ContextMenu::LocalFiles},
        {m_main.remoteTree(), ContextMenu::RemoteFolders},
        {m_main.remoteList(), ContextMenu::RemoteFiles},
    };
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_X, "Cut"}, {Qt::Key_C, "Copy"}, {Qt::Key_V, "Paste"}};
    for (const auto& [view, menu] : views) {
        for (const auto& [key, verb] : keys) {
            auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), view);
            shortcut->setContext(Qt::WidgetShortcut);
            const QString item = contextMenuName(menu) + QLatin1Char('_') + QLatin1String(verb);
            QObject::connect(shortcut, &QShortcut::activated, shortcut,
                             [this, view = view, menu = menu, item] {
                                 if (!m_main.commandGuard().idle() || keyBelongsToEditor(view))
                                     return;
                                 m_main.updateContextMenu(menu);
                                 QAction* action = m_main.menuItem(item);
                                 if (action && action->isEnabled()) action->trigger();
                             });
        }
    }
}

// ---- Cut and Copy ----

void ClipboardCommands::cut(ContextMenu menu) {
    take(menu, "Cut");
}

void ClipboardCommands::copy(ContextMenu menu) {
    take(menu, "Copy");
}

// A folder menu takes the folder shown; a files menu every selected file of
// the list, in list order.
void ClipboardCommands::take(ContextMenu menu, const char* operation) {
    LinkBusyScope busy(m_state);
    const Side side = sideOf(menu);
    const QString label = m_state.views.pathLabel(side);
    if (label.isEmpty()) return;
    std::vector<std::string> items;
    if (foldersMenu(menu)) {
        items.push_back(m_state.codePage.fromUnicode(label));
    } else {
        const FileListController* list = sideList(m_local, m_remote, side);
        const std::string folder = m_state.codePage.fromUnicode(label);
        for (int row = 0; row < list->itemCount(); ++row) {
            const FileListItem* item = list->item(row);
            if (item && item->isSelected())
                items.push_back(
                    JoinPath(folder, m_state.codePage.fromUnicode(item->text(ListColumn::Name))));
        }
    }
    if (items.empty()) return;
    std::vector<std::string>& clip = m_state.lstClipBoard;
    clip = {operation, viewName(menu), ""};
    clip.insert(clip.end(), items.begin(), items.end());
    if (side == Side::Local)
        offerFilesOnSystemClipboard(m_state, items, std::string_view(operation) == "Cut");
}

// ---- Paste ----

void ClipboardCommands::paste(ContextMenu menu) {
    LinkBusyScope busy(m_state);
    if (m_state.lstClipBoard.empty()) {
        // Files another program put on the desktop's clipboard go to the peer.
        if (sideOf(menu) != Side::Remote) return;
        const QStringList outside = outsideFilesOnSystemClipboard();
        if (!outside.isEmpty())
            pasteOutsideFiles(Side::Remote, m_state.views.pathLabel(Side::Remote), outside);
        return;
    }
    EmptiedAtEnd emptied(m_state);
    if (m_state.lstClipBoard.size() <= FirstItem) return;
    const std::string source = m_state.lstClipBoard[1];
    const bool cut = m_state.lstClipBoard[0] == "Cut";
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

void ClipboardCommands::pasteIntoLocalFiles(const std::string& source) {
    const QString destination = m_state.views.pathLabel(Side::Local);
    const std::string target = m_state.codePage.fromUnicode(destination);
    if (destination.isEmpty() || !driveReady(target)) return;
    std::vector<std::string>& clip = m_state.lstClipBoard;
    clip[2] = target;
    if (source == "lvLocal") {
        if (!takeOutVanished(Side::Local) || !driveReady(clip[FirstItem])) return;
        // Into the items' own folder the copies take new names.
        const bool ownFolder = SamePath(SplitPath(clip[FirstItem]).folder, target);
        PasteByShell(m_state, target, ownFolder ? 8 : 0);
        m_local.list->refresh();
    } else if (source == "lvRemote") {
        if (!takeOutVanished(Side::Remote)) return;
        const QString shown = m_state.views.pathLabel(Side::Remote);
        selectItemsInTheirPane(Side::Remote);
        m_transfers.sendClipboardFiles(false);
        showFolder(Side::Remote, shown);
        if (clip[0] == "Cut") m_remote.list->refresh();
    }
}

void ClipboardCommands::pasteIntoRemoteFiles(const std::string& source) {
    const QString destination = m_state.views.pathLabel(Side::Remote);
    if (destination.isEmpty()) return;
    std::vector<std::string>& clip = m_state.lstClipBoard;
    const std::string target = m_state.codePage.fromUnicode(destination);
    clip[2] = target;
    if (source == "lvLocal") {
        if (!takeOutVanished(Side::Local) || !driveReady(clip[FirstItem])) return;
        const QString shown = m_state.views.pathLabel(Side::Local);
        selectItemsInTheirPane(Side::Local);
        m_transfers.sendClipboardFiles(true);
        showFolder(Side::Local, shown);
        if (clip[0] == "Cut") m_local.list->refresh();
    } else if (source == "lvRemote") {
        const bool ownFolder = SamePath(SplitPath(clip[FirstItem]).folder, target);
        if (pasteOnPeer(destination, ownFolder ? 8 : 0)) m_remote.list->refresh();
    }
}

void ClipboardCommands::pasteIntoLocalFolder(const std::string& source) {
    const QString destination = m_state.views.pathLabel(Side::Local);
    const std::string target = m_state.codePage.fromUnicode(destination);
    if (destination.isEmpty() || !driveReady(target)) return;
    std::vector<std::string>& clip = m_state.lstClipBoard;
    clip[2] = target;
    const bool cut = clip[0] == "Cut";
    if (source == "lvLocal") {
        if (!takeOutVanished(Side::Local) || !driveReady(clip[FirstItem])) return;
        PasteByShell(m_state, target, 0);
        m_local.list->refresh();
    } else if (source == "lvRemote") {
        if (!takeOutVanished(Side::Remote)) return;
        selectItemsInTheirPane(Side::Remote);
        m_transfers.sendClipboardFiles(false);
        if (cut) m_remote.list->refresh();
    } else if (source == "tvRemote") {
        if (!takeOutVanished(Side::Remote)) return;
        const QString folder = m_state.codePage.toUnicode(clip[FirstItem]);
        const QString shownRemote = m_state.views.pathLabel(Side::Remote);
        const FolderCopyResult copied = m_transfers.sendClipboardFolder(false);
        showFolder(Side::Local, destination);
        if (!cut) {
            showFolder(Side::Remote, shownRemote);
            return;
        }
        if (!copied.complete) {
            showFolder(Side::Remote, shownRemote);
            sourceKept();
            return;
        }
        // Every file came over: the peer's emptied folder goes to its trash.
        const PeerDeleteResult deleted = DeleteFolderOnPeer(m_state, clip[FirstItem], -1);
        if (deleted.stopped) return;
        const QString parent = FolderNodes::parentKey(folder);
        const QString select = atOrBelow(shownRemote, folder) ? parent : shownRemote;
        m_remote.tree->refreshNode(parent, select);
    } else if (source == "tvLocal") {
        if (DestinationInsideSource(m_state) || !driveReady(clip[FirstItem])) return;
        PasteByShell(m_state, target, 0);
        refreshAfterFolderPaste(Side::Local, m_state.codePage.toUnicode(clip[FirstItem]),
                                destination, cut);
    }
}

void ClipboardCommands::pasteIntoRemoteFolder(const std::string& source) {
    const QString destination = m_state.views.pathLabel(Side::Remote);
    if (destination.isEmpty()) return;
    std::vector<std::string>& clip = m_state.lstClipBoard;
    clip[2] = m_state.codePage.fromUnicode(destination);
    const bool cut = clip[0] == "Cut";
    if (source == "lvRemote") {
        if (pasteOnPeer(destination, 0)) m_remote.list->refresh();
    } else if (source == "lvLocal") {
        if (!takeOutVanished(Side::Local) || !driveReady(clip[FirstItem])) return;
        selectItemsInTheirPane(Side::Local);
        m_transfers.sendClipboardFiles(true);
        if (cut) m_local.list->refresh();
    } else if (source == "tvLocal") {
        if (!takeOutVanished(Side::Local) || !driveReady(clip[FirstItem])) return;
        const QString folder = m_state.codePage.toUnicode(clip[FirstItem]);
        const QString shownLocal = m_state.views.pathLabel(Side::Local);
        selectItemsInTheirPane(Side::Local);
        const FolderCopyResult copied = m_transfers.sendClipboardFolder(true);
        showFolder(Side::Remote, destination);
        if (!cut || !copied.complete) {
            showFolder(Side::Local, shownLocal);
            if (cut) sourceKept();
            return;
        }
        // The files were moved one by one; the emptied folders stay on the
        // disk, and the tree no longer shows the folder that was moved.
        delete m_local.tree->nodes().find(folder);
        const QString select =
            atOrBelow(shownLocal, folder) ? FolderNodes::parentKey(folder) : shownLocal;
        showFolder(Side::Local, select);
        m_local.list->refresh();
        m_remote.list->refresh();
    } else if (source == "tvRemote") {
        if (DestinationInsideSource(m_state)) return;
        if (pasteOnPeer(destination, 0))
            refreshAfterFolderPaste(Side::Remote, m_state.codePage.toUnicode(clip[FirstItem]),
                                    destination, cut);
    }
}

// ---- Drops ----

void ClipboardCommands::dropOnList(Side target) {
    LinkBusyScope busy(m_state);
    EmptiedAtEnd emptied(m_state);
    std::vector<std::string>& clip = m_state.lstClipBoard;
    if (clip.size() <= FirstItem) return;
    // Between the PCs a drag copies.
    clip[0] = "Copy";
    const QString local = m_state.views.pathLabel(Side::Local);
    if (target == Side::Local && clip[1] == "lvRemote") {
        clip[2] = m_state.codePage.fromUnicode(local);
        if (!driveReady(clip[2])) return;
        selectItemsInTheirPane(Side::Remote);
        m_transfers.sendClipboardFiles(false);
    } else if (target == Side::Remote && clip[1] == "lvLocal") {
        clip[2] = m_state.codePage.fromUnicode(m_state.views.pathLabel(Side::Remote));
        if (!driveReady(clip[FirstItem])) return;
        selectItemsInTheirPane(Side::Local);
        m_transfers.sendClipboardFiles(true);
    }
}

void ClipboardCommands::dropOnTree(Side target, const QString& destinationKey) {
    LinkBusyScope busy(m_state);
    EmptiedAtEnd emptied(m_state);
    std::vector<std::string>& clip = m_state.lstClipBoard;
    if (clip.size() <= FirstItem || destinationKey.isEmpty()) return;
    const std::string destination = m_state.codePage.fromUnicode(destinationKey);
    if (target == Side::Local && !driveReady(destination)) return;
    clip[2] = destination;
    BusyScope shownBusy(m_state);
    if (m_state.views.pathLabel(target).isEmpty())
        m_state.views.setPathLabel(target, destinationKey);
    const std::string source = clip[1];
    if (target == Side::Local) {
        dropOnLocalTree(source, destinationKey);
    } else {
        dropOnRemoteTree(source, destinationKey);
    }
}

void ClipboardCommands::dropOnLocalTree(const std::string& source, const QString& destination) {
    std::vector<std::string>& clip = m_state.lstClipBoard;
    const std::string target = clip[2];
    const QString shownLocal = m_state.views.pathLabel(Side::Local);
    const QString shownRemote = m_state.views.pathLabel(Side::Remote);
    if (source == "tvLocal") {
        // Within a drive the folder moves, across drives it is copied.
        clip[0] = DropOperation(m_state);
        if (DestinationInsideSource(m_state) || !driveReady(clip[FirstItem])) return;
        PasteByShell(m_state, target, 0);
        refreshAfterFolderPaste(Side::Local, m_state.codePage.toUnicode(clip[FirstItem]),
                                destination, clip[0] == "Cut");
    } else if (source == "lvLocal") {
        clip[0] = DropOperation(m_state);
        if (!driveReady(clip[FirstItem])) return;
        PasteByShell(m_state, target, 0);
        m_local.list->refresh();
    } else if (source == "tvRemote") {
        clip[0] = "Copy";
        m_transfers.sendClipboardFolder(false);
        showFolder(Side::Local, shownLocal);
        showFolder(Side::Remote, shownRemote);
    } else if (source == "lvRemote") {
        clip[0] = "Copy";
        showFolder(Side::Local, destination);
        selectItemsInTheirPane(Side::Remote);
        m_transfers.sendClipboardFiles(false);
        showFolder(Side::Local, shownLocal);
    }
}

void ClipboardCommands::dropOnRemoteTree(const std::string& source, const QString& destination) {
    std::vector<std::string>& clip = m_state.lstClipBoard;
    const QString shownLocal = m_state.views.pathLabel(Side::Local);
    const QString shownRemote = m_state.views.pathLabel(Side::Remote);
    if (source == "tvRemote") {
        clip[0] = DropOperation(m_state);
        if (DestinationInsideSource(m_state)) return;
        if (pasteOnPeer(destination, 0))
            refreshAfterFolderPaste(Side::Remote, m_state.codePage.toUnicode(clip[FirstItem]),
                                    destination, clip[0] == "Cut");
    } else if (source == "lvRemote") {
        clip[0] = DropOperation(m_state);
        if (pasteOnPeer(destination, 0)) m_remote.list->refresh();
    } else if (source == "lvLocal") {
        if (!driveReady(clip[FirstItem])) return;
        clip[0] = "Copy";
        showFolder(Side::Remote, destination);
        selectItemsInTheirPane(Side::Local);
        m_transfers.sendClipboardFiles(true);
        showFolder(Side::Remote, shownRemote);
    } else if (source == "tvLocal") {
        if (!driveReady(clip[FirstItem])) return;
        clip[0] = "Copy";
        m_transfers.sendClipboardFolder(true);
        showFolder(Side::Local, shownLocal);
        showFolder(Side::Remote, shownRemote);
    }
}

// ---- Files of other programs ----

void ClipboardCommands::pasteOutsideFiles(Side target, const QString& destination,
                                          const QStringList& nativePaths) {
    LinkBusyScope busy(m_state);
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
    if (!driveReady(target)) return;
    std::map<std::string, std::vector<std::string>> byFolder;
    std::vector<std::string> unnamed;  // native paths that no drive holds
    bool folders = false;
    for (const QString& path : nativePaths) {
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
        m_state.lstClipBoard = {"Copy", "lvLocal", target};
        m_state.lstClipBoard.insert(m_state.lstClipBoard.end(), items.begin(), items.end());
        aborted = PasteByShell(m_state, target, SamePath(folder, target) ? 8 : 0).aborted;
        if (aborted) break;
    }
    NativePath native;
    if (!aborted && !unnamed.empty() && nativePathOf(m_state, target, native) == 0)
        shellCopyMove(false, unnamed, native.path, 0, shellConfirmation(m_state));
    const QString shown = m_state.views.pathLabel(Side::Local);
    if (folders) {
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
    reportItems("Outside Drives", unnamed);
    const QString shownLocal = m_state.views.pathLabel(Side::Local);
    const QString shownRemote = m_state.views.pathLabel(Side::Remote);
    bool ended = false;
    for (const auto& [folder, items] : filesByFolder) {
        m_state.lstClipBoard = {"Copy", "lvLocal", target};
        m_state.lstClipBoard.insert(m_state.lstClipBoard.end(), items.begin(), items.end());
        showFolder(Side::Remote, destination);
        selectItemsInTheirPane(Side::Local);
        const SessionResult sent = m_transfers.sendClipboardFiles(true);
        if ((ended = sent.stopped || sent.cancelled)) break;
    }
    for (size_t i = 0; i < folders.size() && !ended; ++i) {
        m_state.lstClipBoard = {"Copy", "tvLocal", target, folders[i]};
        const FolderCopyResult copied = m_transfers.sendClipboardFolder(true);
        ended = copied.stopped || copied.cancelled;
    }
    showFolder(Side::Local, shownLocal);
    showFolder(Side::Remote, destination);
    if (!folders.empty()) m_remote.tree->refreshNode(destination, destination);
    if (shownRemote.compare(destination, Qt::CaseInsensitive) != 0)
        showFolder(Side::Remote, shownRemote);
}

// ---- The clipboard's steps ----

bool ClipboardCommands::takeOutVanished(Side side) {
    std::vector<std::string> missing;
    if (side == Side::Local) {
        missing = TakeOutVanishedLocalItems(m_state);
    } else {
        bool stopped = false;
        missing = TakeOutVanishedPeerItems(m_state, stopped);
        if (stopped) return false;
    }
    reportItems("Items Missing", missing);
    return m_state.lstClipBoard.size() > FirstItem;
}

// The pane of the items shows their folder, and exactly the items are
// selected in its list.
void ClipboardCommands::selectItemsInTheirPane(Side side) {
    const std::vector<std::string>& clip = m_state.lstClipBoard;
    if (clip.size() <= FirstItem) return;
    const QString folder = m_state.codePage.toUnicode(SplitPath(clip[FirstItem]).folder);
    showFolder(side, folder);
    FileListController* list = sideList(m_local, m_remote, side);
    QStringList names;
    for (size_t i = FirstItem; i < clip.size(); ++i)
        names << m_state.codePage.toUnicode(SplitPath(clip[i]).name);
    std::vector<int> rows;
    for (int row = 0; row < list->itemCount(); ++row) {
        if (names.contains(list->item(row)->text(ListColumn::Name))) rows.push_back(row);
    }
    list->selectRows(rows);
}

// True unless an exchange was stopped (the panes may then not be read).
bool ClipboardCommands::pasteOnPeer(const QString& destination, int mode) {
    const AskRemoteReplace ask = [this](const RemoteReplaceQuestion& question) {
        return askRemoteReplace(m_state, question, &m_main);
    };
    const PeerPasteResult result =
        PasteOnPeer(m_state, m_state.codePage.fromUnicode(destination), mode, ask);
    reportItems("Items Missing", result.missing);
    return !result.stopped;
}

bool ClipboardCommands::driveReady(const std::string& path) {
    return DriveReady(m_state, path, false);
}

void ClipboardCommands::reportItems(const char* key, const std::vector<std::string>& items) {
    if (items.empty()) return;
    QString text = GetText(m_state, "Text", key);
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
    if (moved && atOrBelow(select, source)) {
        // The folder shown went with the move.
        const QString name = source.mid(source.lastIndexOf(QLatin1Char('\\')) + 1);
        select = FolderNodes::joinKey(destination, name) + select.mid(source.size());
    }
    if (select.isEmpty()) select = destination;
    // One rebuild covers both when one node holds the other.
    if (moved && !atOrBelow(destination, sourceParent)) {
        if (!atOrBelow(sourceParent, destination)) tree->refreshNode(sourceParent, select);
    } else if (moved) {
        tree->refreshNode(sourceParent, select);
        return;
    }
    tree->refreshNode(destination, select);
}

void ClipboardCommands::sourceKept() {
    m_state.views.setStatusText(2, GetText(m_state, "Text", "Source Kept"));
}

void ClipboardCommands::showFolder(Side side, const QString& folder) {
    if (folder.isEmpty()) return;
    FolderTreeController* tree = sideTree(m_local, m_remote, side);
    tree->showFolder(folder);
}

}  // namespace tandrel
