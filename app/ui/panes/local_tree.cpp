/*
 * Builds the tree of this PC's drives and reads folders one level ahead of what is open, so that a
 * node has its children before it is expanded. Building the drives, expanding a node and clicking
 * a drive all lead to loadSubfolders, which reads a level and marks the node as loaded so that it
 * isn't read again. Along the way it moves the drive between the states in ViewState: NotYetTried
 * until a click, NotReady after a failed read, Plain otherwise.
 */
#include "app/ui/panes/local_tree.h"

#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/files/file_changes.h"
#include "app/files/local_listing.h"
#include "app/files/new_names.h"
#include "app/files/path_names.h"
#include "app/ui/kit/busy_scope.h"
#include "platform/drive_map.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

// The medium of these drives may be absent, so buildDriveTree leaves them unread until a click.
bool triedOnClick(int kind) {
    return kind == DriveKinds::Removable || kind == DriveKinds::CdRom;
}

}  // namespace

LocalTreeController::LocalTreeController(AppState& state, CommandGuard& guard, QTreeWidget* tvLocal)
    : FolderTreeController(state, guard, tvLocal, Side::Local) {}

void LocalTreeController::buildDriveTree() {
    BusyScope busy(m_state);
    m_tree->setUpdatesEnabled(false);
    QTreeWidgetItem* root = m_nodes.reset();
    const std::string& drives = m_state.LocalDriveList;
    // The list holds pairs of a drive letter and a kind digit: "C3D5" gives C with kind 3 and D
    // with kind 5. The bound skips a last letter without a digit and copes with an empty list.
    for (size_t i = 0; i + 1 < drives.size(); i += 2) {
        const char letter = drives[i];
        const int kind = drives[i + 1] - '0';
        // The state has to be set before addDrive, whose text is derived from it.
        m_state.views.setDriveState(
            Side::Local, letter,
            triedOnClick(kind) ? DriveNodeState::NotYetTried : DriveNodeState::Plain);
        QTreeWidgetItem* drive =
            m_nodes.addDrive(letter, kind, m_state.views.driveText(Side::Local, letter));
        if (!triedOnClick(kind)) loadSubfolders(drive);
    }
    expandNode(root);
    m_tree->setUpdatesEnabled(true);
}

void LocalTreeController::loadSubfolders(QTreeWidgetItem* node) {
    // Null is accepted, so the result of a node lookup can be passed in directly.
    if (!node || FolderNodes::loaded(node) || FolderNodes::isRoot(node) ||
        FolderNodes::isFiller(node))
        return;
    BusyScope busy(m_state);
    const std::string folder = bytesOf(FolderNodes::key(node));
    const char letter = driveLetterOf(folder);
    const bool drive = FolderNodes::isDrive(node);
    std::vector<std::string> names;
    const int error = localSubfolderNames(m_state, folder, names);
    if (error) {
        // A level that is empty, may not be read, or vanished is no fault
        // of the drive's (a drive's own folder missing is).
        const bool levelOnly = error == WinError::FileNotFound || error == WinError::AccessDenied ||
                               (error == WinError::PathNotFound && !drive);
        // Returning here leaves the node unmarked, so a later call reads the level again. A drive
        // that reports no files at all is also recorded as having no children.
        if (levelOnly) {
            if (drive && error == WinError::FileNotFound)
                m_state.views.setLocalDriveHasChildren(letter, false);
            return;
        }
        // The letter comes from the path, so a failure in a deep folder marks its whole drive. The
        // first failure leaves the node unloaded for another try; if the drive is already
        // NotReady, the code goes on and marks the node as loaded.
        if (m_state.views.driveState(Side::Local, letter) != DriveNodeState::NotReady) {
            m_state.views.setDriveState(Side::Local, letter, DriveNodeState::NotReady);
            return;
        }
    } else {
        QStringList texts;
        texts.reserve(qsizetype(names.size()));
        for (const std::string& name : names) texts << textOf(name);
        m_nodes.addFolders(node, texts);
        // Only a successful read of the drive's own level ends NotReady; reading one of its
        // subfolders does not.
        if (drive && m_state.views.driveState(Side::Local, letter) == DriveNodeState::NotReady)
            m_state.views.setDriveState(Side::Local, letter, DriveNodeState::Plain);
    }
    m_nodes.setLoaded(node, true);
    // Must follow addFolders, since it counts the children just added.
    if (drive) m_state.views.setLocalDriveHasChildren(letter, node->childCount() > 0);
}

void LocalTreeController::nodeClicked(QTreeWidgetItem* node) {
    // The root goes first because the code below takes the first character of the key as a drive
    // letter.
    if (FolderNodes::isRoot(node)) {
        emptyPane();
        return;
    }
    // Taken before the fill, which may rebuild the tree and delete node; after it only the key is
    // used.
    const QString key = FolderNodes::key(node);
    const char letter = key.at(0).toLatin1();
    if (FolderNodes::isDrive(node) &&
        m_state.views.driveState(Side::Local, letter) == DriveNodeState::NotYetTried) {
        m_state.views.setDriveState(Side::Local, letter, DriveNodeState::Plain);
        // Clearing the mark lets loadSubfolders read the drive, which it would otherwise skip as
        // loaded.
        m_nodes.setLoaded(node, false);
    }
    // A folder that vanished has its parent rebuilt by the fill.
    fillList(key, false);
    readDriveOnClick(key);
}

// One level ahead: the folders of each child of the expanded node.
void LocalTreeController::nodeExpanded(QTreeWidgetItem* node) {
    // The root's children are drives, which buildDriveTree has already loaded or left for a click.
    if (FolderNodes::isRoot(node)) return;
    QStringList children;
    // Keys are collected first and each node is looked up again, because loading one child may
    // change the tree under the others. Expanding a folder that holds A and B reads the subfolders
    // of A and of B.
    for (int i = 0; i < node->childCount(); ++i) children << FolderNodes::key(node->child(i));
    for (const QString& child : children) loadSubfolders(m_nodes.find(child));
}

// Changes only the disk, and only after the new name is accepted; the node's text is not touched
// here.
bool LocalTreeController::renameFolder(const QString& oldPath, const QString& newPath) {
    const std::string newBytes = bytesOf(newPath);
    if (!acceptNewName(m_state, renamedName(bytesOf(oldPath), newBytes), 32, NameUse::Folder))
        return false;
    return ShellRename(m_state, bytesOf(oldPath), newBytes, 0) == 0;
}

// Selecting comes last and goes by key, so it finds the node as it stands after the fill.
void LocalTreeController::showOpenedFolder(const QString& key) {
    fillList(key, false);
    selectKey(key);
}

int LocalTreeController::kindOfDrive(const QString& path) const {
    return DriveKind(bytesOf(path), m_state.LocalDriveList);
}

}  // namespace tandrel
