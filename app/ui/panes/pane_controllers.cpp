#include "app/ui/panes/pane_controllers.h"

#include "app/ui/panes/local_list.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/panes/remote_tree.h"

namespace tandrel {
namespace {

template <typename Pane, typename Tree, typename List>
Pane attach(AppState& state, CommandGuard& guard, QTreeWidget* tree, QTreeWidget* list) {
    Pane pane{new Tree(state, guard, tree), new List(state, guard, list)};
    pane.tree->setFileList(pane.list);
    pane.list->setFolderTree(pane.tree);
    return pane;
}

}  // namespace

LocalPane attachLocalPane(AppState& state, CommandGuard& guard, QTreeWidget* tvLocal,
                          QTreeWidget* lvLocal) {
    return attach<LocalPane, LocalTreeController, LocalFileList>(state, guard, tvLocal, lvLocal);
}

RemotePane attachRemotePane(AppState& state, CommandGuard& guard, QTreeWidget* tvRemote,
                            QTreeWidget* lvRemote) {
    return attach<RemotePane, RemoteTreeController, RemoteFileList>(state, guard, tvRemote,
                                                                    lvRemote);
}

FolderTreeController* sideTree(const LocalPane& local, const RemotePane& remote, Side side) {
    if (side == Side::Local) return local.tree;
    return remote.tree;
}

FileListController* sideList(const LocalPane& local, const RemotePane& remote, Side side) {
    if (side == Side::Local) return local.list;
    return remote.list;
}

}  // namespace tandrel
