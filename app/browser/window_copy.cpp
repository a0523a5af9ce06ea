/*
 * Builds one windowed copy, wires its parts together and takes it down again. start() fills Parts
 * step by step, each object getting references to the ones made before it, and almost all of them
 * share the one AppState. show() then puts the windows up and starts either the connection search
 * or the order listener; from there signals and timers drive the work. start() must have returned
 * true before show() or the window accessors are used, because they dereference optionals that
 * only start() fills.
 */
#include "app/browser/window_copy.h"

#include <optional>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/browser/about_window.h"
#include "app/browser/clipboard_commands.h"
#include "app/browser/drag_drop.h"
#include "app/browser/drive_space_command.h"
#include "app/browser/file_commands.h"
#include "app/browser/folder_tree_controller.h"
#include "app/browser/help_commands.h"
#include "app/browser/local_tree.h"
#include "app/browser/loop_gap_probe.h"
#include "app/browser/main_window.h"
#include "app/browser/new_users_window.h"
#include "app/browser/pane_controllers.h"
#include "app/browser/remote_tree.h"
#include "app/browser/transfer_commands.h"
#include "app/connect/connection_search.h"
#include "app/connect/port_list.h"
#include "app/connect/windows/busy_window.h"
#include "app/connect/windows/find_connection_window.h"
#include "app/core/app_state.h"
#include "app/dispatch/order_dispatcher.h"
#include "app/files/transfer_file.h"
#include "app/frame/command_line.h"
#include "app/frame/program_folder.h"
#include "app/frame/screen_saver.h"
#include "app/frame/settings_file.h"
#include "app/frame/shutdown.h"
#include "app/frame/single_copy.h"
#include "app/frame/startup.h"
#include "app/frame/startup_steps.h"
#include "app/link/order_listener.h"
#include "app/link/port_link.h"

namespace tandrel {
namespace {

// The usable area of each screen, the primary first and left out of the loop so that it is not
// listed twice: with screens A and B and B primary, the result is B, A. Without a primary screen
// the list is simply all there are.
QList<QRect> availableScreens() {
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens.append(screen->availableGeometry());
    return screens;
}

}  // namespace

// Members are destroyed in reverse order, so the commands, windows and listener go before the main
// window, the port library and the state they refer to. Keep a new member below everything it
// refers to. The optionals are empty until start() has what their constructors need.
struct WindowCopy::Parts {
    AppState state;
    TdLink32Library library;
    std::optional<SingleCopy> copy;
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
    std::optional<ConnectionSearch> search;
    std::optional<FindConnectionWindow> findConnection;
    QTimer endInitialize;  // tmrEndInitialize
    bool showNewUsers = true;
};

WindowCopy::WindowCopy() : m_parts(std::make_unique<Parts>()) {}

// Covers a copy whose main window never closed. It has to run before m_parts goes, since
// shutDown() reads the main window's settings and uses the port.
WindowCopy::~WindowCopy() {
    shutDown();
}

bool WindowCopy::start(const CommandLine& options, QString& error) {
    AppState& state = m_parts->state;
    m_noSearch = options.noSearch;
    std::string reason;
    state.programFolder = resolveProgramFolder(options.folder, reason);
    // An unresolved folder skips the loading of the settings; both failures leave their text in
    // `reason`.
    if (state.programFolder.isEmpty() || !loadProgramSettings(state, reason)) {
        error = QString::fromStdString(reason);
        return false;
    }
    const Settings settings = LoadSettings(state, availableScreens());
    m_parts->showNewUsers = settings.newUsers;
    MainWindow& main = m_parts->main.emplace(state);
    main.applyWindowSettings(settings.window);
    main.applyLanguage();
    AboutWindow& about =
        m_parts->about.emplace(state, &main, main.menuItem(QStringLiteral("zAbout")));

    m_parts->copy.emplace(state.programFolder);
    // `error` stays as it was, so the caller shows no second box. state.link is still null here,
    // which makes shutDown() do nothing: this copy writes no settings over those of the copy that
    // holds the folder.
    if (!claimProgramFolder(state, *m_parts->copy)) return false;
    choosePlatformFamily(state);
    startGetPorts(state);
    removeLeftoverSetup(state);
    m_parts->screenSaver.switchOff();
    state.views.setPathLabel(Side::Remote, QString());
    ReadPortList(state);
    // The port from the command line replaces PortBase before the cable is plugged in, as the
    // cable goes to whatever port PortBase names by then.
    if (options.port) state.PortBase = *options.port;
    if (!options.cable.empty()) plugPortIntoCable(state.PortBase, options.cable);
    if (!m_parts->library.load()) {
        error = QStringLiteral("Cannot load the port library: ") +
                QString::fromStdString(m_parts->library.error());
        return false;
    }
    // Set only after the library has loaded. No failure return follows, so shutDown() can take a
    // set link as the sign that the listener exists too.
    state.link = &m_parts->library;

    m_parts->local =
        attachLocalPane(state, main.commandGuard(), main.localTree(), main.localList());
    m_parts->remote =
        attachRemotePane(state, main.commandGuard(), main.remoteTree(), main.remoteList());
    // The order is fixed by the constructors: the clipboard commands use the transfers, and drag
    // and drop uses the clipboard commands.
    m_parts->transfers.emplace(state, main, m_parts->local, m_parts->remote);
    m_parts->clipboard.emplace(state, main, m_parts->local, m_parts->remote, *m_parts->transfers);
    m_parts->drag.emplace(state, main, m_parts->local, m_parts->remote, *m_parts->clipboard);
    m_parts->files.emplace(state, main, m_parts->local, m_parts->remote);
    m_parts->local.tree->buildDriveTree();
    if (!settings.localPath.isEmpty()) m_parts->local.tree->openFolder(settings.localPath);

    m_parts->busy.emplace(state, &main);
    // The dispatcher is a temporary, gone at the end of the statement. The captured state outlives
    // the listener because it stands first in Parts.
    m_parts->listener.emplace(state, [&state](int code, const std::string& payload) {
        OrderDispatcher(state, code, payload);
    });
    ConnectionSearch& search = m_parts->search.emplace(state);
    FindConnectionWindow& findConnection = m_parts->findConnection.emplace(state, search, &main);
    findConnection.setAboutWindow(&about);
    QObject::connect(&state.views, &ViewState::aboutSplashRequested, &about,
                     &AboutWindow::showSplash);
    QObject::connect(&state.views, &ViewState::closeAboutRequested, &about, &QWidget::close);
    QObject::connect(&main, &MainWindow::languageApplied, &findConnection,
                     &FindConnectionWindow::applyTexts);
    // Once connected, the saved remote folder opens when the peer has it.
    // Queued: when the peer ran the handshake, its 34 is still being served.
    QObject::connect(
        &search, &ConnectionSearch::connected, &main,
        [this] {
            AppState& s = m_parts->state;
            // The saved folder is opened for the first connection only: it is cleared below, so a
            // later reconnection finds it empty and leaves the remote tree alone.
            if (s.remoteFolderToOpen.empty()) return;
            m_parts->remote.tree->openFolder(s.codePage.toUnicode(s.remoteFolderToOpen));
            s.remoteFolderToOpen.clear();
        },
        Qt::QueuedConnection);
    // The peer runs a version that cannot work with ours: the box was shown.
    QObject::connect(&state.views, &ViewState::programEndRequested, &main, &QWidget::close);
    QObject::connect(&main, &MainWindow::closing, &main, [this] { shutDown(); });
    // Commands are matched by name. The clipboard and file commands return false for a name they
    // do not handle, so the next group is tried, and the transfers get what is left over.
    QObject::connect(&main, &MainWindow::commandRequested, &main, [this](const QString& name) {
        if (name == QLatin1String("NewUsers")) {
            showNewUsers();
        } else if (name == QLatin1String("zAbout")) {
            m_parts->about->openFromMenu();
        } else if (name == QLatin1String("zDriveSpace")) {
            showDriveSpaceReport(m_parts->state);
        } else if (isHelpCommand(name)) {
            runHelpCommand(m_parts->state, name, &*m_parts->main);
        } else if (!m_parts->clipboard->run(name) && !m_parts->files->run(name)) {
            m_parts->transfers->run(name);
        }
    });
    // The timer only gets its interval here; show() starts it.
    m_parts->endInitialize.setInterval(2000);
    QObject::connect(&m_parts->endInitialize, &QTimer::timeout, &main, [this] { endInitialize(); });
    return true;
}

// tmrEndInitialize: once the search window has closed, the search is over
// for good and the New Users window may open.
void WindowCopy::endInitialize() {
    // Polled every two seconds: a search window closed after 5 seconds is noticed at the tick at
    // 6. With no search window up, the first tick already goes on.
    if (m_parts->findConnection->isVisible()) return;
    // Stopped before the New Users window opens, because that window's exec() runs an event loop
    // in which the timer would fire again.
    m_parts->endInitialize.stop();
    m_parts->state.SearchingForPeer = false;
    if (m_parts->showNewUsers) showNewUsers();
}

// Runs the window modally and keeps its choice afterwards, so that opening it again from the menu
// starts from the latest choice and not from the one loaded at the start.
void WindowCopy::showNewUsers() {
    NewUsersWindow window(m_parts->state, m_parts->showNewUsers, &*m_parts->main);
    window.exec();
    m_parts->showNewUsers = window.showAtStart();
}

void WindowCopy::show() {
    startLoopGapProbe(&*m_parts->main);
    m_parts->main->show();
    m_parts->about->showSplash();
    m_parts->endInitialize.start();
    // Without a search the listener's timer is switched on here, so the copy can serve orders at
    // once.
    if (m_noSearch) {
        m_parts->listener->setTimerEnabled(true);
    } else {
        m_parts->search->start();
    }
}

void WindowCopy::shutDown() {
    // Does nothing on a second call, or when start() failed before the link was set. The flag is
    // raised before the work, so a call arriving during it returns as well.
    if (m_shutDown || !m_parts->main || !m_parts->state.link) return;
    m_shutDown = true;
    AppState& state = m_parts->state;
    // The listener stops first, so that its timer starts no new order while the file is closed and
    // the port made quiet.
    m_parts->listener->setTimerEnabled(false);
    SaveSettings(state, m_parts->main->windowSettings());
    CloseTransferFile(state);
    QuietPort(state, state.PortList);
    m_parts->screenSaver.restore();
}

// Usable from construction on, unlike the accessors below that dereference an optional.
AppState& WindowCopy::state() {
    return m_parts->state;
}
MainWindow& WindowCopy::window() {
    return *m_parts->main;
}
ConnectionSearch& WindowCopy::search() {
    return *m_parts->search;
}
FindConnectionWindow& WindowCopy::searchWindow() {
    return *m_parts->findConnection;
}
RemotePane& WindowCopy::remotePane() {
    return m_parts->remote;
}
LocalPane& WindowCopy::localPane() {
    return m_parts->local;
}
ClipboardCommands& WindowCopy::clipboard() {
    return *m_parts->clipboard;
}
DragAndDrop& WindowCopy::dragAndDrop() {
    return *m_parts->drag;
}
AboutWindow& WindowCopy::about() {
    return *m_parts->about;
}

}  // namespace tandrel
