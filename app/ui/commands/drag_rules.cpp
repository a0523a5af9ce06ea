#include "app/ui/commands/drag_rules.h"

#include <array>
#include <utility>

#include "app/ui/panes/tree_nodes.h"

namespace tandrel {
namespace {

constexpr std::array<std::pair<DragSource, const char*>, 4> ViewNames{{
    {DragSource::LocalTree, "tvLocal"},
    {DragSource::LocalList, "lvLocal"},
    {DragSource::RemoteTree, "tvRemote"},
    {DragSource::RemoteList, "lvRemote"},
}};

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

DragSource dragSourceNamed(const QString& viewName) {
    for (const auto& [source, name] : ViewNames)
        if (viewName == QLatin1String(name)) return source;
    return DragSource::Outside;
}

QString viewNameOf(DragSource source) {
    for (const auto& [each, name] : ViewNames)
        if (each == source) return QString::fromLatin1(name);
    return QString();
}

bool listRefusesDrop(const ListDrop& drop) {
    // Trees go onto trees; files dropped where they are listed go nowhere.
    if (isTree(drop.source) || drop.source == listOf(drop.target)) return true;
    if (drop.target == Side::Local) return drop.localPath.isEmpty();
    if (drop.source == DragSource::Outside) return !drop.peerLinked || drop.remotePath.isEmpty();
    return drop.source == DragSource::LocalList && !drop.remoteNodeSelected;
}

bool treeRefusesDrop(const TreeDrop& drop) {
    if (drop.nodeKey.isEmpty() || drop.nodeKey == FolderNodes::RootKey) return true;
    if (driveNotRead(drop.nodeText)) return true;
    if (drop.target == Side::Remote && drop.source == DragSource::Outside && !drop.peerLinked)
        return true;
    const QString holder = FolderNodes::parentKey(drop.firstItem);
    // Files onto the folder they are in.
    if (drop.source == listOf(drop.target)) return sameKey(drop.nodeKey, holder);
    // A folder onto itself or onto the folder it is in.
    if (drop.source == treeOf(drop.target))
        return !drop.draggedNodeFound || sameKey(drop.nodeKey, holder) ||
               sameKey(drop.nodeKey, drop.firstItem);
    return false;
}

}  // namespace tandrel
