#pragma once
// tvLocal: this PC's drives and folders, read from the file system. The
// tree loads one level ahead: a drive's folders are read when the tree is
// built, and expanding a node reads the folders of each of its children,
// so that a node shows an expand button exactly when it has subfolders.

#include "app/ui/panes/folder_tree_controller.h"

namespace tandrel {

class LocalTreeController : public FolderTreeController {
    Q_OBJECT
  public:
    LocalTreeController(AppState& state, CommandGuard& guard, QTreeWidget* tvLocal);

    // BuildLocalDriveTree: the root and one node per drive of
    // LocalDriveList; removable and CD-ROM drives start "Not Yet Tried",
    // the others have their folders read at once.
    void buildDriveTree() override;
    // LoadLocalSubfolders. A level that does not exist or may not be read is
    // left unloaded (tried again later); any other failure marks the drive
    // "Not Ready", and a drive already marked so is taken as empty.
    void loadSubfolders(QTreeWidgetItem* node) override;

  protected:
    void nodeClicked(QTreeWidgetItem* node) override;
    void nodeExpanded(QTreeWidgetItem* node) override;
    void refreshAllDrives() override { buildDriveTree(); }
    bool renameFolder(const QString& oldPath, const QString& newPath) override;
    void showOpenedFolder(const QString& key) override;
    int kindOfDrive(const QString& path) const override;
};

}  // namespace tandrel
