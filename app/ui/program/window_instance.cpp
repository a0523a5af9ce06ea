#include "app/ui/program/window_instance.h"
#include "app/ui/kit/menu_command_table.h"

#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include "app/connect/connection_search.h"
#include "app/core/app_state.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/files/transfer_file.h"
#include "app/frame/command_line.h"
#include "app/frame/screen_saver.h"
#include "app/frame/settings_file.h"
#include "app/frame/shutdown.h"
#include "app/frame/startup.h"
#include "app/frame/startup_steps.h"
#include "app/link/order_listener.h"
#include "app/ui/commands/clipboard_commands.h"
#include "app/ui/commands/drag_drop.h"
#include "app/ui/commands/drive_space_command.h"
#include "app/ui/commands/file_commands.h"
#include "app/ui/commands/transfer_commands.h"
#include "app/ui/connect/busy_window.h"
#include "app/ui/connect/find_connection_window.h"
#include "app/ui/help/about_window.h"
#include "app/ui/help/help_commands.h"
#include "app/ui/help/new_users_window.h"
#include "app/ui/kit/loop_gap_probe.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/folder_tree_controller.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_tree.h"

namespace tandrel {
namespace {

QList<QRect> availableScreens() {
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens.append(screen->availableGeometry());
    return screens;
}

}  // namespace

struct WindowInstance::Parts {
    Parts() : program(state) {}

    AppState state;
    ProgramInstance program;  // the port library, the folder's lock, the search
    Settings settings;
    ScreenSaverSwitch screenSaver;
    std::optional<MainWindow> main;
    LocalPane local;
    RemotePane remote;
    std::optional<TransferCommands> transfers;
    std::optional<ClipboardCommands> clipboard;
    std::optional<DragAndDrop> drag;
    std::optional<FileCommands> files;
    std::optional<BusyWindow> busy;
    std::optional<AboutWindow> about;
    std::optional<OrderListener> listener;
    std::optional<FindConnectionWindow> findConnection;
    MenuDispatch commands;  // who runs each command of the menus
    QTimer endInitialize;   // tmrEndInitialize
    QTimer ending;          // after an end signal, until the copy has closed
    bool showNewUsers = true;
};

WindowInstance::WindowInstance() : m_parts(std::make_unique<Parts>()) {
    m_parts->ending.setInterval(50);
    QObject::connect(&m_parts->ending, &QTimer::timeout, &m_parts->ending, [this] { endStep(); });
}

WindowInstance::~WindowInstance() {
    shutDown();
}

// The shared start-up, with the windows built as soon as the language is
// known: its boxes are theirs.
bool WindowInstance::start(const CommandLine& options, QString& error) {
    m_noSearch = options.noSearch;
    StartSteps steps;
    steps.searchAlways = true;
    steps.settingsLoaded = [this](std::string&) {
        buildWindows();
        return true;
    };
    steps.endSignal = [this] { endBySignal(); };
    std::string reason;
    if (!m_parts->program.start(options, steps, reason)) {
        error = QString::fromStdString(reason);
        // A sentence of its own in the box.
        if (!error.isEmpty()) error[0] = error[0].toUpper();
        return false;
    }
    AppState& state = m_parts->state;
    startGetPorts(state);
    removeLeftoverSetup(state);
    m_parts->screenSaver.switchOff();
    state.views.setPathLabel(Side::Remote, QString());
    attachPanes();
    connectWindows();
    return true;
}

void WindowInstance::buildWindows() {
    AppState& state = m_parts->state;
    m_parts->settings = LoadSettings(state, availableScreens());
    m_parts->showNewUsers = m_parts->settings.newUsers;
    MainWindow& main = m_parts->main.emplace(state);
    main.applyWindowSettings(m_parts->settings.window);
    main.applyLanguage();
    m_parts->about.emplace(state, &main, main.menuItem(MenuCommand::About));
}

void WindowInstance::attachPanes() {
    AppState& state = m_parts->state;
    MainWindow& main = *m_parts->main;
    m_parts->local =
        attachLocalPane(state, main.commandGuard(), main.localTree(), main.localList());
    m_parts->remote =
        attachRemotePane(state, main.commandGuard(), main.remoteTree(), main.remoteList());
    m_parts->transfers.emplace(state, main, m_parts->local, m_parts->remote);
    m_parts->clipboard.emplace(state, main, m_parts->local, m_parts->remote, *m_parts->transfers);
    m_parts->drag.emplace(state, main, m_parts->local, m_parts->remote, *m_parts->clipboard);
    m_parts->files.emplace(state, main, m_parts->local, m_parts->remote);
    m_parts->local.tree->buildDriveTree();
    const QString& localPath = m_parts->settings.localPath;
    if (!localPath.isEmpty()) m_parts->local.tree->openFolder(localPath);
}

void WindowInstance::connectWindows() {
    AppState& state = m_parts->state;
    MainWindow& main = *m_parts->main;
    AboutWindow& about = *m_parts->about;
    m_parts->busy.emplace(state, &main);
    m_parts->listener.emplace(state, [&state](int code, const std::string& payload) {
        OrderDispatcher(state, code, payload);
    });
    ConnectionSearch& search = *m_parts->program.search();
    FindConnectionWindow& findConnection = m_parts->findConnection.emplace(state, search, &main);
    findConnection.setAboutWindow(&about);
    QObject::connect(&state.views, &ViewState::aboutSplashRequested, &about,
                     &AboutWindow::showSplash);
    QObject::connect(&state.views, &ViewState::closeAboutRequested, &about, &QWidget::close);
    QObject::connect(&main, &MainWindow::languageApplied, &findConnection,
                     &FindConnectionWindow::applyTexts);
    // The About window opened from the menu says how to close it; it takes
    // its texts as it opens, so it opens again in the new language. A
    // splash has no words to change.
    QObject::connect(&main, &MainWindow::languageApplied, &about, [&about] {
        if (!about.isVisible() || !about.openedFromMenu()) return;
        about.close();
        about.openFromMenu();
    });
    // The saved remote folder opens once the peer has said it has it: on
    // the side that asks, inside its handshake before its 34; on the other,
    // once the peer's 34 has been served (queued).
    QObject::connect(&state.views, &ViewState::openRemoteFolderRequested, &main,
                     [this] { openSavedRemoteFolder(); });
    QObject::connect(
        &search, &ConnectionSearch::connected, &main, [this] { openSavedRemoteFolder(); },
        Qt::QueuedConnection);
    // The peer runs a version that cannot work with ours: the box was shown.
    QObject::connect(&state.views, &ViewState::programEndRequested, &main, &QWidget::close);
    QObject::connect(&main, &MainWindow::closing, &main, [this] { shutDown(); });
    bindCommands();
    QObject::connect(&main, &MainWindow::commandRequested, &main,
                     [this](MenuCommand command) { m_parts->commands.run(command); });
    m_parts->endInitialize.setInterval(2000);
    QObject::connect(&m_parts->endInitialize, &QTimer::timeout, &main, [this] { endInitialize(); });
}

void WindowInstance::bindCommands() {
    MenuDispatch& commands = m_parts->commands;
    AppState& state = m_parts->state;
    commands.bind(MenuCommand::NewUsers, [this] { showNewUsers(); });
    commands.bind(MenuCommand::About, [this] { m_parts->about->openFromMenu(); });
    commands.bind(MenuCommand::DriveSpace,
                  [this, &state] { showDriveSpaceReport(state, window().toolTips()); });
    bindHelpCommands(commands, state, &*m_parts->main);
    m_parts->clipboard->bindCommands(commands);
    m_parts->files->bindCommands(commands);
    m_parts->transfers->bindCommands(commands);
}

// SIGINT, SIGTERM and SIGHUP end the copy as File, Exit does. Whatever
// waits for an answer takes the one Escape gives (No, Cancel, Stop), so
// that the command under it unwinds; the main window's close stops a
// running command and closes once it has. Then the program ends, whatever
// other windows are open.
void WindowInstance::endBySignal() {
    if (m_parts->ending.isActive()) return;
    m_parts->ending.start();
    endStep();
}

void WindowInstance::endStep() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(modal, &escape);
        return;
    }
    if (m_parts->listener && !m_shutDown) {
        m_parts->main->close();
        if (!m_shutDown) return;
    }
    m_parts->ending.stop();
    QCoreApplication::quit();
}

// tmrEndInitialize: once the search window has closed, the search is over
// for good and the New Users window may open.
void WindowInstance::openSavedRemoteFolder() {
    AppState& s = m_parts->state;
    if (s.remoteFolderToOpen.empty()) return;
    const std::string folder = std::move(s.remoteFolderToOpen);
    s.remoteFolderToOpen.clear();
    m_parts->remote.tree->openFolder(s.codePage.toUnicode(folder));
}

void WindowInstance::endInitialize() {
    if (m_parts->findConnection->isVisible()) return;
    m_parts->endInitialize.stop();
    m_parts->state.SearchingForPeer = false;
    if (m_parts->showNewUsers) showNewUsers();
}

void WindowInstance::showNewUsers() {
    NewUsersWindow window(m_parts->state, m_parts->showNewUsers, &*m_parts->main);
    window.exec();
    m_parts->showNewUsers = window.showAtStart();
}

void WindowInstance::show() {
    startLoopGapProbe(&*m_parts->main);
    m_parts->main->show();
    m_parts->about->showSplash();
    m_parts->endInitialize.start();
    if (m_noSearch) {
        m_parts->listener->setTimerEnabled(true);
    } else {
        m_parts->program.search()->start();
    }
}

void WindowInstance::shutDown() {
    // Only a copy whose start-up went through (the listener is its last part).
    if (m_shutDown || !m_parts->listener) return;
    m_shutDown = true;
    AppState& state = m_parts->state;
    m_parts->listener->setTimerEnabled(false);
    SaveSettings(state, m_parts->main->windowSettings());
    CloseTransferFile(state);
    quietPort(state, state.PortList);
    m_parts->screenSaver.restore();
}

AppState& WindowInstance::state() {
    return m_parts->state;
}
MainWindow& WindowInstance::window() {
    return *m_parts->main;
}
ConnectionSearch& WindowInstance::search() {
    return *m_parts->program.search();
}
FindConnectionWindow& WindowInstance::searchWindow() {
    return *m_parts->findConnection;
}
RemotePane& WindowInstance::remotePane() {
    return m_parts->remote;
}
LocalPane& WindowInstance::localPane() {
    return m_parts->local;
}
ClipboardCommands& WindowInstance::clipboard() {
    return *m_parts->clipboard;
}
DragAndDrop& WindowInstance::dragAndDrop() {
    return *m_parts->drag;
}
AboutWindow& WindowInstance::about() {
    return *m_parts->about;
}

}  // namespace tandrel
