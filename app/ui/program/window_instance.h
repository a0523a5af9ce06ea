#pragma once
// One program instance with windows: the state, the main window with its panes,
// the Busy, About and search windows, the order listener and the connection
// search, wired as the start-up leaves them. The windowed program is one of
// these; tests make their own.

#include <memory>
#include <string>

#include <QString>

namespace tandrel {

class AboutWindow;
struct AppState;
struct CommandLine;
class ClipboardCommands;
class ConnectionSearch;
class DragAndDrop;
class MainWindow;
class FindConnectionWindow;
struct LocalPane;
struct RemotePane;

class WindowInstance {
  public:
    WindowInstance();
    ~WindowInstance();
    WindowInstance(const WindowInstance&) = delete;
    WindowInstance& operator=(const WindowInstance&) = delete;

    // StartUp, the start-up every instance shares (app/frame/startup.h) with
    // the windows: false with `error` when the copy cannot run (`error`
    // empty when the reason was already shown, as for a second instance).
    // From here on SIGINT, SIGTERM and SIGHUP end the copy as File, Exit.
    bool start(const CommandLine& options, QString& error);
    // Shows the main window and starts the connection search (or, with
    // --no-search, the order listener).
    void show();
    // SaveSettings and ShutDown: the settings written, the transfer file
    // closed, the port left quiet. The main window's closing calls it once.
    void shutDown();

    AppState& state();
    MainWindow& window();
    ConnectionSearch& search();
    FindConnectionWindow& searchWindow();
    RemotePane& remotePane();
    LocalPane& localPane();
    ClipboardCommands& clipboard();
    DragAndDrop& dragAndDrop();
    AboutWindow& about();

  private:
    void buildWindows();
    void attachPanes();
    void connectWindows();
    void bindCommands();
    void endBySignal();
    void endStep();
    void endInitialize();
    void openSavedRemoteFolder();
    void showNewUsers();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
    bool m_noSearch = false;
    bool m_shutDown = false;
};

}  // namespace tandrel
