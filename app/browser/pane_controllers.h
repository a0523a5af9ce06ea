#pragma once
// The controllers of one pane, attached to the tree and the list the main
// window made, and joined: the tree fills the list, the list asks the tree
// to rebuild a folder that vanished. They live as children of their
// widgets.

class QTreeWidget;

namespace tandrel {

struct AppState;
class CommandGuard;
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

}  // namespace tandrel
