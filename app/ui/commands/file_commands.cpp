/*
 * Runs the menu commands and Delete keys that change files and folders in place, on this PC or on
 * the peer. Menu handlers call the command methods directly, while a Delete key passes through
 * deleteKey, which first checks the matching menu item. Each delete reads the Shift key once and
 * hands it down as a flag, to the shell for local items and to the peer for remote ones. Paths
 * come from the pane's path label and reach the file calls as code page bytes; when the work is
 * done the list or tree is brought into line with what is left.
 */
#include "app/ui/commands/file_commands.h"
#include "app/ui/kit/menu_command_table.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTreeWidget>

#include "app/catalogue/command_payloads.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/sentence_texts.h"
#include "app/files/file_changes.h"
#include "app/files/new_names.h"
#include "app/files/path_names.h"
#include "app/transfer/peer_changes.h"
#include "app/ui/commands/properties_window.h"
#include "app/ui/kit/busy_scope.h"
#include "app/ui/kit/command_guard.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/panes/remote_tree.h"
#include "app/ui/panes/tree_nodes.h"
#include "platform/native_paths.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

const QString Title = QStringLiteral("Tandrel");

}  // namespace

FileCommands::FileCommands(AppState& state, MainWindow& main, LocalPane local, RemotePane remote)
    : m_state(state), m_main(main), m_local(local), m_remote(remote) {
    QObject::connect(local.list, &FileListController::deleteRequested, &m_connections,
                     [this] { deleteKey(ContextMenu::LocalFiles, MenuCommand::LocalFilesDelete); });
    QObject::connect(remote.list, &FileListController::deleteRequested, &m_connections, [this] {
        deleteKey(ContextMenu::RemoteFiles, MenuCommand::RemoteFilesDelete);
    });
    QObject::connect(
        local.tree, &FolderTreeController::deleteFolderRequested, &m_connections,
        [this] { deleteKey(ContextMenu::LocalFolders, MenuCommand::LocalFoldersDelete); });
    QObject::connect(
        remote.tree, &FolderTreeController::deleteFolderRequested, &m_connections,
        [this] { deleteKey(ContextMenu::RemoteFolders, MenuCommand::RemoteFoldersDelete); });
}

// The handlers keep a bare `this`, so this object has to live as long as the dispatch may call
// them.
void FileCommands::bindCommands(MenuDispatch& dispatch) {
    using C = MenuCommand;
    const std::pair<MenuCommand, MenuDispatch::Handler> handlers[] = {
        {C::LocalFilesOpen, [this] { openFocused(); }},
        {C::LocalFilesDelete, [this] { deleteFiles(Side::Local); }},
        {C::RemoteFilesDelete, [this] { deleteFiles(Side::Remote); }},
        {C::LocalFoldersDelete, [this] { deleteFolder(Side::Local); }},
        {C::RemoteFoldersDelete, [this] { deleteFolder(Side::Remote); }},
        {C::LocalFilesRename, [this] { m_local.list->startRename(); }},
        {C::RemoteFilesRename, [this] { m_remote.list->startRename(); }},
        {C::LocalFoldersRename, [this] { m_local.tree->startRename(); }},
        {C::RemoteFoldersRename, [this] { m_remote.tree->startRename(); }},
        {C::LocalFoldersNew, [this] { newFolder(Side::Local); }},
        {C::RemoteFoldersNew, [this] { newFolder(Side::Remote); }},
        {C::LocalFilesProperties, [this] { showProperties(false); }},
        {C::LocalFoldersProperties, [this] { showProperties(true); }},
        {C::LocalFilesSelectAll, [this] { m_local.list->selectAll(); }},
        {C::RemoteFilesSelectAll, [this] { m_remote.list->selectAll(); }},
        {C::LocalFilesRefresh, [this] { m_local.list->refresh(); }},
        {C::RemoteFilesRefresh, [this] { m_remote.list->refresh(); }},
        {C::LocalFoldersRefresh, [this] { m_local.tree->refresh(); }},
        {C::RemoteFoldersRefresh, [this] { m_remote.tree->refresh(); }},
    };
    for (const auto& [command, handler] : handlers) dispatch.bind(command, handler);
}

// Qt reports the modifiers as of the events handled so far, so callers read them before any
// question box: Shift may be up again by the time the answer comes.
int FileCommands::outrightFlag() {
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier) ? DeleteOutright : 0;
}

// The menu is brought up to date first, because the enabled state of its item decides whether the
// key may act. The guard's scope is held until the delete has finished, and a scope that tests
// false drops the key press.
void FileCommands::deleteKey(ContextMenu menu, MenuCommand item) {
    CommandGuard::Scope command(m_main.commandGuard());
    if (!command) return;
    m_main.updateContextMenu(menu);
    const QAction* action = m_main.menuItem(item);
    if (!action || !action->isEnabled()) return;
    const Side side = menu == ContextMenu::LocalFiles || menu == ContextMenu::LocalFolders
                          ? Side::Local
                          : Side::Remote;
    if (menu == ContextMenu::LocalFiles || menu == ContextMenu::RemoteFiles) {
        deleteFiles(side);
    } else {
        deleteFolder(side);
    }
}

// ---- Open and Properties ----

void FileCommands::openFocused() {
    m_local.list->openFocused();
}

void FileCommands::showProperties(bool folder) {
    const QString label = m_state.views.pathLabel(Side::Local);
    if (label.isEmpty()) return;
    QString path = label;
    if (!folder) {
        // The current item counts here, not the selection: with several files selected the window
        // still shows just one.
        const QTreeWidgetItem* item = m_local.list->list()->currentItem();
        if (!item) return;
        path = FolderNodes::joinKey(label, item->text(0));
    }
    NativePath native;
    if (nativePathOf(m_state, bytesOf(path), native) != 0) return;
    // Nothing here needs to delete the window: it does so itself on closing, and as a child of the
    // main window it goes with that one if still open.
    auto* window =
        new PropertiesWindow(m_state, QString::fromStdString(native.path), path, &m_main);
    window->show();
}

// ---- Delete ----

void FileCommands::deleteFiles(Side side) {
    const int flag = outrightFlag();
    if (side == Side::Local) {
        deleteLocalFiles(flag);
    } else {
        deleteRemoteFiles(flag);
    }
}

void FileCommands::deleteFolder(Side side) {
    const int flag = outrightFlag();
    if (side == Side::Local) {
        deleteLocalFolder(flag);
    } else {
        deleteRemoteFolder(flag);
    }
}

std::vector<std::string> FileCommands::selectedPaths(Side side) const {
    const FileListController* list = sideList(m_local, m_remote, side);
    const QString folder = m_state.views.pathLabel(side);
    std::vector<std::string> paths;
    for (const QString& name : list->selectedNames())
        paths.push_back(bytesOf(FolderNodes::joinKey(folder, name)));
    return paths;
}

int FileCommands::deleteLocally(const std::vector<std::string>& items, int flag) {
    // Outright asks always; Confirm Before Delete has the shell ask otherwise.
    const bool ask = m_main.confirmDelete() || flag == DeleteOutright;
    // With a flag of 0 and Confirm Before Delete off the shell is told not to ask. In the other
    // cases it gets 0 and may put its own question.
    const int result = ShellDelete(m_state, items, flag, ask ? 0 : ShellFlag::NoConfirmation);
    // A second try follows only when a delete to the trash was denied. Other results, success and
    // cancel among them, go back to the caller unchanged, as does a denied outright delete.
    if (result != WinError::AccessDenied || flag == DeleteOutright) return result;
    // Refused by the trash: what is still there may go outright, if the
    // person says so.
    if (m_state.prompts().messageBox(GetText(m_state, "Text", "No Trash"), Title, MsgButtons::YesNo,
                                     MsgIcon::Question) != MsgAnswer::Yes)
        return WinError::Cancelled;
    std::vector<std::string> left;
    // The first try may have got part of the way: if a, b and c were asked for and a is gone, only
    // b and c are tried again.
    for (const std::string& item : items) {
        NativePath native;
        if (nativePathOf(m_state, item, native) == 0 && entryExists(native.path))
            left.push_back(item);
    }
    // With nothing found on disk any more the delete counts as done, so deleteLocalFolder goes on
    // to remove the folder's node.
    if (left.empty()) return WinError::Success;
    // The Yes given above stands for the confirmation, so the shell is not to ask a second time.
    return ShellDelete(m_state, left, DeleteOutright, ShellFlag::NoConfirmation);
}

// Success and a cancel by the person are passed over in silence, so a caller can hand in a result
// without testing it first.
void FileCommands::cannotDelete(int error) {
    if (error == WinError::Success || error == WinError::Cancelled) return;
    m_state.prompts().messageBox(ErrorText(m_state, error),
                                 GetText(m_state, "Text", "Cannot Delete File"), MsgButtons::Ok,
                                 MsgIcon::Exclamation);
}

void FileCommands::deleteLocalFiles(int flag) {
    BusyScope busy(m_state);
    const QString folder = m_state.views.pathLabel(Side::Local);
    const std::vector<std::string> items = selectedPaths(Side::Local);
    if (folder.isEmpty() || items.empty()) return;
    cannotDelete(deleteLocally(items, flag));
    // What is left, whatever went wrong.
    m_local.list->fill(folder, true);
}

void FileCommands::deleteRemoteFiles(int flag) {
    const QString folder = m_state.views.pathLabel(Side::Remote);
    const std::vector<std::string> items = selectedPaths(Side::Remote);
    if (folder.isEmpty() || items.empty()) return;
    // Shift+Delete asks even when Confirm Before Delete is off.
    if (m_main.confirmDelete() || flag == DeleteOutright) {
        // The question about the peer's files is put here, before the busy scope starts; for local
        // files it is left to the shell.
        const QString question =
            GetText(m_state, "Text",
                    flag == DeleteOutright ? "Delete Files Outright" : "Delete Files To Trash");
        if (m_state.prompts().messageBox(question, Title, MsgButtons::YesNo, MsgIcon::Question) !=
            MsgAnswer::Yes)
            return;
    }
    BusyScope busy(m_state);
    const PeerDeleteResult result = deleteOnPeer(m_state, items, flag);
    // A stopped delete leaves the list as it stands. Otherwise it is filled again, whether or not
    // all the items went.
    if (!result.stopped) m_remote.list->fill(folder, true);
}

// Tells whether deleting `folder` would take the running program's own folder with it. Both paths
// are made canonical, so a symbolic link on the way does not hide a match. A folder without a
// native path gives false.
bool FileCommands::holdsProgramFolder(const QString& folder) const {
    NativePath native;
    if (nativePathOf(m_state, bytesOf(folder), native) != 0) return false;
    // canonicalFilePath gives an empty string for a path that does not exist; the absolute path
    // then takes its place, so that two such paths are not taken for equal.
    const auto canonical = [](const QString& path) {
        const QString real = QFileInfo(path).canonicalFilePath();
        return real.isEmpty() ? QFileInfo(path).absoluteFilePath() : real;
    };
    const QString target = canonical(QString::fromStdString(native.path));
    const QString program = canonical(m_state.programFolder);
    // The slash belongs to the prefix: for a target of /opt/app, the program folder /opt/app/bin
    // matches but /opt/apple does not.
    return program == target || program.startsWith(target + QLatin1Char('/'));
}

void FileCommands::folderDeleted(Side side, const QString& label) {
    FolderTreeController* tree = sideTree(m_local, m_remote, side);
    const QString parent = FolderNodes::parentKey(label);
    // The label moves to the parent before the node goes, so code that runs while the node is
    // removed and reads the label finds a folder that was not deleted.
    m_state.views.setPathLabel(side, parent);
    // Deleting the item takes its child nodes along. A folder without a node gives null, and
    // deleting null does nothing.
    delete tree->nodes().find(label);
    tree->showFolder(parent);
}

void FileCommands::deleteLocalFolder(int flag) {
    const QString folder = m_state.views.pathLabel(Side::Local);
    if (folder.size() <= 3) return;
    if (holdsProgramFolder(folder)) {
        m_state.prompts().messageBox(GetText(m_state, "Text", "Program Folder"), Title,
                                     MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    BusyScope busy(m_state);
    const int result = deleteLocally({bytesOf(folder)}, flag);
    // Only full success removes the node. After another result the folder may still exist, so its
    // node stays and is at most refreshed.
    if (result == WinError::Success) {
        folderDeleted(Side::Local, folder);
        return;
    }
    cannotDelete(result);
    // Part of it may be gone: show what is there.
    if (result != WinError::Cancelled) m_local.tree->refreshNode(folder, folder);
}

void FileCommands::deleteRemoteFolder(int flag) {
    const QString folder = m_state.views.pathLabel(Side::Remote);
    if (folder.size() <= 3) return;
    if (m_main.confirmDelete() || flag == DeleteOutright) {
        // A 16-mode peer has no trash to move a folder to.
        if (m_state.LinkMode == 16) flag = DeleteOutright;
        // For C:\Docs\Old the last backslash is at 7, so the name starts at 8 and the question
        // speaks of Old.
        const QString name = folder.mid(folder.lastIndexOf(QLatin1Char('\\')) + 1);
        const QString question = removeFolderText(m_state, name, flag == DeleteOutright);
        if (m_state.prompts().messageBox(question,
                                         GetText(m_state, "Text", "Confirm Folder Delete"),
                                         MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
            return;
    }
    BusyScope busy(m_state);
    const PeerDeleteResult result = deleteFolderOnPeer(m_state, bytesOf(folder), flag);
    // A stop ends the command with the label, the tree and the list untouched.
    if (result.stopped) return;
    if (result.complete) {
        folderDeleted(Side::Remote, folder);
    } else if (m_state.LinkMode == 16) {
        // After an incomplete delete on a 16-mode peer only the file list is filled again. It
        // follows the node selected in the tree, or the folder itself when none is selected, and
        // the path label is set to the same key so that label and list agree. With other peers the
        // folder's node is refreshed instead.
        const QList<QTreeWidgetItem*> selected = m_remote.tree->tree()->selectedItems();
        const QString key = selected.isEmpty() ? folder : FolderNodes::key(selected.first());
        m_state.views.setPathLabel(Side::Remote, key);
        m_remote.list->fill(key, true);
    } else {
        m_remote.tree->refreshNode(folder, folder);
    }
}

// ---- New folder ----

QString FileCommands::askFolderName() {
    bool ok = false;
    const QString name = QInputDialog::getText(
        &m_main, Title, GetText(m_state, "Text", "New folder"), QLineEdit::Normal, QString(), &ok);
    // Cancel and an empty entry look the same to newFolder, which takes an empty name as nothing
    // to do.
    return ok ? name : QString();
}

void FileCommands::newFolder(Side side) {
    const QString label = m_state.views.pathLabel(side);
    if (label.isEmpty()) return;
    const QString name = askFolderName();
    if (name.isEmpty()) return;
    const std::string bytes = bytesOf(name);
    // Serves a name that does not survive the code page and a local folder that could not be made.
    // A peer that does not create the folder ends the command without this message.
    const auto refused = [this] {
        m_state.prompts().messageBox(GetText(m_state, "Text", "Folder name"), Title, MsgButtons::Ok,
                                     MsgIcon::Exclamation);
    };
    // A name the link's code page cannot carry is no name for it.
    if (m_state.codePage.toUnicode(bytes) != name) {
        refused();
        return;
    }
    FolderTreeController* tree = sideTree(m_local, m_remote, side);
    if (side == Side::Local) {
        // This check of the name is made for the local side alone; when it fails the command ends
        // with no further message from here.
        if (!acceptNewName(m_state, bytes, 32, NameUse::Folder)) return;
        BusyScope busy(m_state);
        if (MakeFolder(m_state, bytesOf(FolderNodes::joinKey(label, name)), 0) != 0) {
            refused();
            return;
        }
        if (QTreeWidgetItem* node = tree->nodes().find(label)) tree->nodes().addFolder(node, name);
    } else {
        BusyScope busy(m_state);
        // The tree gets a new node only once the peer has reported the folder as created.
        if (makeFolderOnPeer(m_state, bytesOf(label), bytes) != PeerFolderResult::Created) return;
        // A level not read yet reads the new folder with the others.
        QTreeWidgetItem* node = tree->nodes().find(label);
        if (node && FolderNodes::loaded(node)) tree->nodes().addFolder(node, name);
    }
    // The parent stays the folder shown; the new folder is added below it but not entered.
    tree->showFolder(label);
}

// The views hold Unicode, while the file and peer calls take bytes. A character outside the code
// page is lost on the way, which is why newFolder converts a typed name back and compares.
std::string FileCommands::bytesOf(const QString& text) const {
    return m_state.codePage.fromUnicode(text);
}

}  // namespace tandrel
