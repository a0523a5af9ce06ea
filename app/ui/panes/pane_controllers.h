#pragma once
// The controllers of one pane, attached to the tree and the list the main
// window made, and joined: the tree fills the list, the list asks the tree
// to rebuild a folder that vanished. They live as children of their
// widgets.

#include "app/core/view_state.h"

class QTreeWidget;

namespace tandrel {

struct AppState;
class CommandGuard;
class FileListController;
class FolderTreeController;
class LocalTreeController;
class LocalFileList;
class RemoteTreeController;
class RemoteFileList;

struct LocalPane {
    LocalTreeController* tree = nullptr;
    LocalFileList* list = nullptr;
};
struct RemotePane {
    RemoteTreeController* tree = nullptr;
    RemoteFileList* list = nullptr;
};

LocalPane attachLocalPane(AppState& state, CommandGuard& guard, QTreeWidget* tvLocal,
                          QTreeWidget* lvLocal);
RemotePane attachRemotePane(AppState& state, CommandGuard& guard, QTreeWidget* tvRemote,
                            QTreeWidget* lvRemote);

// One side's tree and list, as the controllers both sides share.
FolderTreeController* sideTree(const LocalPane& local, const RemotePane& remote, Side side);
FileListController* sideList(const LocalPane& local, const RemotePane& remote, Side side);

}  // namespace tandrel
