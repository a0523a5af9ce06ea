#pragma once
// Whether a view refuses what is dragged over it, from what the views show:
// the source view, the target, the node on the pointer's row, the path
// labels and the dragged items; and what a drop that goes through does. The
// drag handlers read the views and ask here; the answer picks the pointer's
// image and lets a drop through.

#include <QString>

#include "app/core/program_clipboard.h"
#include "app/core/view_state.h"

namespace tandrel {

// Where a drag comes from: one of the four views (lstClipBoard's view),
// or files of another program.
enum class DragSource { LocalTree, LocalList, RemoteTree, RemoteList, Outside };

// The clipboard's view as a drag's source; None: Outside.
DragSource dragSourceOf(ClipView view);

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
    QString firstItem;  // the first dragged item
    // For a drag from the same tree: the dragged folder still has a node.
    bool draggedNodeFound = true;
    bool peerLinked = false;
};
bool treeRefusesDrop(const TreeDrop& drop);

// The operation of a drop of the program's own drag onto `target`, its
// destination filled in: between the PCs a drag copies; within one PC it
// moves within a drive and copies across drives (the first item decides).
ClipAction dropAction(Side target, const ProgramClipboard& clip);

}  // namespace tandrel
