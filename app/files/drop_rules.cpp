#include "app/files/drop_rules.h"

#include "app/files/path_names.h"

namespace tandrel {
namespace {

// The key of the folder trees' root node.
const QLatin1String RootKey("Drives");

// The folder a tree key lies in: "C:\" for "C:\Data", none for a drive.
QString parentKey(const QString& key) {
    if (key.size() <= 3) return QString();
    const qsizetype slash = key.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0) return QString();
    return slash <= 2 ? key.left(3) : key.left(slash);
}

bool isTree(DragSource source) {
    return source == DragSource::LocalTree || source == DragSource::RemoteTree;
}

DragSource listOf(Side side) {
    return side == Side::Local ? DragSource::LocalList : DragSource::RemoteList;
}

DragSource treeOf(Side side) {
    return side == Side::Local ? DragSource::LocalTree : DragSource::RemoteTree;
}

bool sameKey(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A drive node that could not be read: its text carries the state behind
// "(X) ".
bool driveNotRead(const QString& text) {
    const QString state = text.mid(4);
    return state.startsWith(QLatin1String("Not Ready")) ||
           state.startsWith(QLatin1String("Not Yet Tried"));
}

}  // namespace

DragSource dragSourceOf(ClipView view) {
    switch (view) {
        case ClipView::LocalFolders:
            return DragSource::LocalTree;
        case ClipView::LocalFiles:
            return DragSource::LocalList;
        case ClipView::RemoteFolders:
            return DragSource::RemoteTree;
        case ClipView::RemoteFiles:
            return DragSource::RemoteList;
        case ClipView::None:
            break;
    }
    return DragSource::Outside;
}

bool listRefusesDrop(const ListDrop& drop) {
    // Trees go onto trees; files dropped where they are listed go nowhere.
    if (isTree(drop.source) || drop.source == listOf(drop.target)) return true;
    if (drop.target == Side::Local) return drop.localPath.isEmpty();
    if (drop.source == DragSource::Outside) return !drop.peerLinked || drop.remotePath.isEmpty();
    return drop.source == DragSource::LocalList && !drop.remoteNodeSelected;
}

bool treeRefusesDrop(const TreeDrop& drop) {
    if (drop.nodeKey.isEmpty() || drop.nodeKey == RootKey) return true;
    if (driveNotRead(drop.nodeText)) return true;
    if (drop.target == Side::Remote && drop.source == DragSource::Outside && !drop.peerLinked)
        return true;
    const QString holder = parentKey(drop.firstItem);
    // Files onto the folder they are in.
    if (drop.source == listOf(drop.target)) return sameKey(drop.nodeKey, holder);
    // A folder onto itself or onto the folder it is in.
    if (drop.source == treeOf(drop.target))
        return !drop.draggedNodeFound || sameKey(drop.nodeKey, holder) ||
               sameKey(drop.nodeKey, drop.firstItem);
    return false;
}

ClipAction dropAction(Side target, const ProgramClipboard& clip) {
    if (!clip.fromSide(target)) return ClipAction::Copy;
    if (clip.items.empty() || clip.destination.empty() || clip.items.front().empty())
        return ClipAction::Copy;
    return driveLetterOf(clip.items.front()) == driveLetterOf(clip.destination) ? ClipAction::Cut
                                                                                : ClipAction::Copy;
}

}  // namespace tandrel
