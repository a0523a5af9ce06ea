#pragma once
// Whether a view refuses what is dragged over it, from what the views show:
// the source view, the target, the node on the pointer's row, the path
// labels and the dragged items. The drag handlers read the views and ask
// here; the answer picks the pointer's image and lets a drop through.

#include <QString>

#include "app/core/view_state.h"

namespace tandrel {

// Where a drag comes from: one of the four views (lstClipBoard's entry 1),
// or files of another program.
enum class DragSource { LocalTree, LocalList, RemoteTree, RemoteList, Outside };

// "tvLocal", "lvLocal", "tvRemote", "lvRemote"; any other name: Outside.
DragSource dragSourceNamed(const QString& viewName);
QString viewNameOf(DragSource source);

// A drag over a file list.
struct ListDrop {
    Side target = Side::Local;
    DragSource source = DragSource::Outside;
    QString localPath;   // lblLocalPath
    QString remotePath;  // lblRemotePath
    bool remoteNodeSelected = false;
    bool peerLinked = false;
};
bool listRefusesDrop(const ListDrop& drop);

// A drag over a folder tree.
struct TreeDrop {
    Side target = Side::Local;
    DragSource source = DragSource::Outside;
    QString nodeKey;    // the node on the pointer's row; empty when none
    QString nodeText;   // its text ("(A) Not Ready" for a drive not read)
    QString firstItem;  // the first dragged item (lstClipBoard's entry 3)
    // For a drag from the same tree: the dragged folder still has a node.
    bool draggedNodeFound = true;
    bool peerLinked = false;
};
bool treeRefusesDrop(const TreeDrop& drop);

}  // namespace tandrel
