#pragma once
// The commands that start transfers from the main window: the Send items
// of the two file lists (the selected files of one list copied, or moved
// while a Cut is pending, into the folder the other pane shows, in the
// `Transfer` window) and the log of the last transfer.

#include <QString>

#include "app/browser/pane_controllers.h"

namespace tandrel {

struct AppState;
class MainWindow;

class TransferCommands {
  public:
    TransferCommands(AppState& state, MainWindow& main, LocalPane local, RemotePane remote);

    // zLocalFiles_Send (`toRemote`) and zRemoteFiles_Send.
    void sendSelectedFiles(bool toRemote);
    // zLog.
    void showLog();
    // Runs the command of a menu item's name; false when it is not one of these.
    bool run(const QString& name);

  private:
    AppState& m_state;
    MainWindow& m_main;
    LocalPane m_local;
    RemotePane m_remote;
};

}  // namespace tandrel
