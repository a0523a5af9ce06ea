#pragma once
// What a folder tree (tvLocal, tvRemote) does, attached to a QTreeWidget
// that the main window made. The controller turns the tree's events into
// the pane's work: a click on a folder lists its files, an expand loads the
// next level, a collapse above the shown folder lists the collapsed one, a
// click on empty space empties the pane; and it offers the calls the rest
// of the program makes on a tree (open a saved folder, show a folder after
// a paste, refresh a node, rename in place).
//
// The person's clicks and keys run as commands in the window's command
// guard; while another command runs they are swallowed, so the tree
// neither moves nor starts anything inside that command's waits. What the
// tree does on the program's own account (opening a saved folder, a
// refresh) runs as part of whatever called it. The tree shows the drive
// states that the engine keeps in ViewState and follows their changes.

#include <functional>

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

#include "app/core/view_state.h"
#include "app/ui/panes/tree_nodes.h"

class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace tandrel {

struct AppState;
class CommandGuard;
class FileListController;

class FolderTreeController : public QObject {
    Q_OBJECT
  public:
    Side side() const { return m_side; }
    QTreeWidget* tree() const { return m_tree; }
    FolderNodes& nodes() { return m_nodes; }
    // The pane's list, which a click on a folder fills.
    void setFileList(FileListController* list);
    FileListController* fileList() const;

    // Builds the drive level anew (start-up, Refresh All Drives, a
    // connection).
    virtual void buildDriveTree() = 0;
    // Loads the subfolders of one node, once.
    virtual void loadSubfolders(QTreeWidgetItem* node) = 0;

    // Opens the tree down to a folder of a fixed drive, selects it and
    // lists its files (the saved folder at start-up and after connecting).
    // Names are matched without regard to letter case and take the tree's
    // spelling; where a folder of the path has no node, the deepest one
    // that has is opened.
    void openFolder(const QString& requested);
    // Makes sure every folder of `path` has a node (after a paste, a drop
    // or a folder copy), selects it and lists its files. A level not loaded
    // yet is loaded first, so that it shows all its folders, not only the
    // new one. Returns the listing's error (3 when the folder has no node
    // to show).
    int showFolder(const QString& path);
    // Rebuilds the node of `key` with its subtree, then selects
    // `selectPath` and refills the list for it.
    void refreshNode(const QString& key, const QString& selectPath);
    // The folder menu's Refresh: the shown folder's node when a folder or a
    // drive is selected, else every drive.
    void refresh();
    // Selects the parent of the shown folder and lists it.
    void showParentFolder();
    // Starts renaming the selected folder in place; false when no folder
    // node is selected.
    bool startRename();

    // Whether a folder node (image 1 or 2), or a drive node (image 4, 5 or
    // 6; a network drive counts as neither), is selected.
    bool folderNodeSelected() const;
    bool driveNodeSelected() const;
    // The node under the pointer at the last button press (a drag's
    // source), and that button: 1 left, 2 right, 4 middle; 0 after a key.
    QTreeWidgetItem* pressedNode() const;
    int lastMouseButton() const { return m_lastMouseButton; }

  signals:
    // The Delete key: the window runs Delete Folder when its menu allows.
    void deleteFolderRequested();

  protected:
    FolderTreeController(AppState& state, CommandGuard& guard, QTreeWidget* tree, Side side);

    // The side's part of a click on a node and of an expand.
    virtual void nodeClicked(QTreeWidgetItem* node) = 0;
    virtual void nodeExpanded(QTreeWidgetItem* node) = 0;
    virtual void refreshAllDrives() = 0;
    // Renames the folder on disk or on the peer; true when it worked.
    virtual bool renameFolder(const QString& oldPath, const QString& newPath) = 0;
    // The last step of openFolder: list the folder and select its node.
    virtual void showOpenedFolder(const QString& key) = 0;
    // The kind of a path's drive in the side's drive list.
    virtual int kindOfDrive(const QString& path) const = 0;
    // Whether a click on a removable or CD-ROM drive may read it now.
    virtual bool mayReadOnClick() const { return true; }
    // A node rebuilt by a refresh had children but its level could not be
    // read again: the side may keep it expandable.
    virtual void keepExpandable(QTreeWidgetItem*) {}

    // Expands or collapses a node; the Expand and Collapse handlers run as
    // they do for the person's clicks.
    void expandNode(QTreeWidgetItem* node);
    void collapseNode(QTreeWidgetItem* node);
    // Selects a node (null: none).
    void selectNode(QTreeWidgetItem* node);
    void selectKey(const QString& key);
    // Fills the pane's list; returns its error.
    int fillList(const QString& key, bool force);
    // After a click on a node: a removable or CD-ROM drive is read now,
    // unless it is not ready.
    void readDriveOnClick(const QString& key);
    // Empties the pane: no selection, no files, no path.
    void emptyPane();
    // A drive node's text, from ViewState.
    void showDriveState(char letter);
    // Paths between the tree's text and the link's code page.
    std::string bytesOf(const QString& path) const;
    QString textOf(const std::string& bytes) const;

    AppState& m_state;
    QTreeWidget* m_tree;
    QObject* m_viewport = nullptr;  // the tree's viewport, whose mouse events come here
    Side m_side;
    FolderNodes m_nodes;
    QPointer<FileListController> m_list;

  private:
    // Runs the person's action as a command; refused while another runs,
    // when `refused` puts the tree back. Reached from the controller's own
    // work (a signal of a node it changed), it runs as part of that work.
    void asCommand(const std::function<void()>& work, const std::function<void()>& refused = {});
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool filterMouse(QEvent* event);
    bool filterKey(QEvent* event);
    static bool movesCurrent(const QKeyEvent* key);
    // Whether `pos` falls on the expand button of the node there.
    bool onExpandButton(QTreeWidgetItem* node, const QPoint& pos) const;
    // The tree shows the shown folder again after a refused action; an
    // expand or collapse is put back without running its handler.
    void showShownFolder();
    void undo(const std::function<void()>& putBack);

    void clicked(QTreeWidgetItem* node);
    void emptySpaceClicked();
    void expanded(QTreeWidgetItem* node);
    void collapsed(QTreeWidgetItem* node);
    void currentChanged(QTreeWidgetItem* current);
    void focusGained();
    void panesReset();
    void renameRequested(const QPersistentModelIndex& index, const QString& name);

    CommandGuard& m_guard;
    int m_lastMouseButton = 0;
    QPersistentModelIndex m_pressed;
    bool m_pressOnButton = false;
    bool m_pressOnNothing = false;
    // Set by a key press until the current node it moved to is handled.
    bool m_keyMoves = false;
    // The controller's own work is under way (nested depth).
    int m_working = 0;
    bool m_undoing = false;
};

}  // namespace tandrel
