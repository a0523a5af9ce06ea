#pragma once
// tvRemote: the peer's drives and folders, read over the link. The drive
// level comes from the peer's connection info (ViewState::setRemoteDrives,
// at every connection); each further level is read by one order 36 when
// its node is first expanded (or a removable drive first clicked), never
// again until a refresh. A node whose folders exist on the peer but are not
// read yet holds a filler child, so that it shows an expand button.

#include "app/ui/panes/folder_tree_controller.h"

namespace tandrel {

class RemoteTreeController : public FolderTreeController {
    Q_OBJECT
  public:
    RemoteTreeController(AppState& state, CommandGuard& guard, QTreeWidget* tvRemote);

    // The root and the peer's drives as ViewState holds them: removable and
    // CD-ROM drives "Not Yet Tried", the others with a filler child when
    // the peer reported folders on them.
    void buildDriveTree() override;
    // LoadRemoteSubfolders: order 36 for the node; each folder of the reply
    // gets a filler child when it has folders of its own. A stopped or
    // empty reply leaves the node unloaded.
    void loadSubfolders(QTreeWidgetItem* node) override;
    // The connection search started: no tree until the peer is found again.
    void clear();

  protected:
    void nodeClicked(QTreeWidgetItem* node) override;
    void nodeExpanded(QTreeWidgetItem* node) override;
    bool mayReadOnClick() const override;
    void keepExpandable(QTreeWidgetItem* node) override;
    // Order 32 with this side's mode; the reply is the peer's connection
    // info, from which the drive level is built as on connection.
    void refreshAllDrives() override;
    bool renameFolder(const QString& oldPath, const QString& newPath) override;
    void showOpenedFolder(const QString& key) override;
    int kindOfDrive(const QString& path) const override;
};

}  // namespace tandrel
