#include "app/ui/panes/remote_tree.h"

#include <QTreeWidget>

#include "app/catalogue/connection_info.h"
#include "app/core/app_state.h"
#include "app/dispatch/peer_connection.h"
#include "app/files/new_names.h"
#include "app/files/path_names.h"
#include "app/link/request_reply.h"
#include "app/transfer/remote_listings.h"
#include "app/ui/kit/busy_scope.h"
#include "app/ui/panes/file_list_controller.h"
#include "platform/drive_map.h"

namespace tandrel {

RemoteTreeController::RemoteTreeController(AppState& state, CommandGuard& guard,
                                           QTreeWidget* tvRemote)
    : FolderTreeController(state, guard, tvRemote, Side::Remote) {
    connect(&state.views, &ViewState::remoteDrivesChanged, this,
            &RemoteTreeController::buildDriveTree);
    connect(&state.views, &ViewState::remoteSideCleared, this, &RemoteTreeController::clear);
}

void RemoteTreeController::buildDriveTree() {
    m_tree->setUpdatesEnabled(false);
    QTreeWidgetItem* root = m_nodes.reset();
    // The root is no folder of the peer's: there is nothing to ask for it.
    m_nodes.setLoaded(root, true);
    for (const RemoteDrive& drive : m_state.views.remoteDrives()) {
        QTreeWidgetItem* node = m_nodes.addDrive(
            drive.letter, drive.kind, m_state.views.driveText(Side::Remote, drive.letter));
        const bool tried = drive.kind == DriveKinds::Removable || drive.kind == DriveKinds::CdRom;
        if (!tried && drive.hasSubfolders) m_nodes.addFiller(node);
    }
    expandNode(root);
    m_tree->setUpdatesEnabled(true);
}

void RemoteTreeController::clear() {
    m_tree->clear();
    if (m_list) m_list->clear();
}

void RemoteTreeController::loadSubfolders(QTreeWidgetItem* node) {
    if (!node || FolderNodes::loaded(node) || FolderNodes::isFiller(node)) return;
    const QString key = FolderNodes::key(node);
    BusyScope busy(m_state);
    const RemoteFolderLevel level = RemoteSubfolders(m_state, bytesOf(key));
    if (!level.read) return;
    // The request let events run: the node may have gone meanwhile.
    node = m_nodes.find(key);
    if (!node) return;
    m_nodes.removeFiller(node);
    QStringList names;
    for (const FolderItem& folder : level.folders) names << textOf(folder.name);
    m_nodes.addFolders(node, names);
    for (const FolderItem& folder : level.folders) {
        if (!folder.hasSubfolders) continue;
        QTreeWidgetItem* child = FolderNodes::childNamed(node, textOf(folder.name));
        if (child && child->childCount() == 0 && !FolderNodes::loaded(child))
            m_nodes.addFiller(child);
    }
    m_nodes.setLoaded(node, true);
}

void RemoteTreeController::nodeClicked(QTreeWidgetItem* node) {
    if (FolderNodes::isRoot(node)) {
        emptyPane();
        return;
    }
    const QString key = FolderNodes::key(node);
    BusyScope busy(m_state);
    fillList(key, false);
    readDriveOnClick(key);
}

void RemoteTreeController::nodeExpanded(QTreeWidgetItem* node) {
    if (FolderNodes::isRoot(node)) return;
    const bool hadFiller = m_nodes.removeFiller(node);
    if (FolderNodes::loaded(node)) return;
    const QString key = FolderNodes::key(node);
    loadSubfolders(node);
    // A level that could not be read keeps its expand button, to be tried
    // again at the next expand.
    node = m_nodes.find(key);
    if (node && !FolderNodes::loaded(node) && hadFiller) {
        m_nodes.addFiller(node);
        collapseNode(node);
    }
}

bool RemoteTreeController::mayReadOnClick() const {
    return !m_state.SearchingForPeer;
}

void RemoteTreeController::keepExpandable(QTreeWidgetItem* node) {
    m_nodes.addFiller(node);
}

void RemoteTreeController::refreshAllDrives() {
    BusyScope busy(m_state);
    const RemoteReply reply =
        RemoteRequest(m_state, MessageCode::Hello, helloPayload(AppState::LocalMode));
    if (reply.ok()) takePeerConnectionInfo(m_state, reply.text);
}

bool RemoteTreeController::renameFolder(const QString& oldPath, const QString& newPath) {
    const std::string newBytes = bytesOf(newPath);
    if (!acceptNewName(m_state, renamedName(bytesOf(oldPath), newBytes), m_state.LinkMode,
                       NameUse::Folder))
        return false;
    const ReplyOutcome outcome = remoteRename(m_state, bytesOf(oldPath), newBytes);
    // After a stop nobody knows whether the peer renamed it: the node keeps
    // the name and key it had, and a refresh shows the truth.
    return outcome.ok();
}

void RemoteTreeController::showOpenedFolder(const QString& key) {
    selectKey(key);
    fillList(key, false);
}

int RemoteTreeController::kindOfDrive(const QString& path) const {
    return DriveKind(bytesOf(path), m_state.RemoteDriveList);
}

}  // namespace tandrel
