#include "app/browser/window_mode.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "app/browser/folder_tree_controller.h"
#include "app/browser/local_tree.h"
#include "app/browser/main_window.h"
#include "app/browser/message_box.h"
#include "app/browser/pane_controllers.h"
#include "app/browser/remote_tree.h"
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

QList<QRect> availableScreens() {
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens.append(screen->availableGeometry());
    return screens;
}

int failStart(const QString& text) {
    showMessageBox(nullptr, text, QStringLiteral("Tandrel"), MsgButtons::Ok, MsgIcon::Critical);
    return 1;
}

}  // namespace

int runWindows(const CommandLine& options) {
    AppState state;
    std::string error;
    state.programFolder = resolveProgramFolder(options.folder, error);
    if (state.programFolder.isEmpty() || !loadProgramSettings(state, error))
        return failStart(QString::fromStdString(error));
    const Settings settings = LoadSettings(state, availableScreens());

    MainWindow main(state);
    main.applyWindowSettings(settings.window);
    main.applyLanguage();

    SingleCopy copy(state.programFolder);
    if (!claimProgramFolder(state, copy)) return 1;
    choosePlatformFamily(state);
    startGetPorts(state);
    removeLeftoverSetup(state);
    ScreenSaverSwitch screenSaver;
    screenSaver.switchOff();
    state.views.setPathLabel(Side::Remote, QString());
    ReadPortList(state);
    if (options.port) state.PortBase = *options.port;
    if (!options.cable.empty()) plugPortIntoCable(state.PortBase, options.cable);
    TdLink32Library library;
    if (!library.load())
        return failStart(QStringLiteral("Cannot load the port library: ") +
                         QString::fromStdString(library.error()));
    state.link = &library;

    const LocalPane local =
        attachLocalPane(state, main.commandGuard(), main.localTree(), main.localList());
    const RemotePane remote =
        attachRemotePane(state, main.commandGuard(), main.remoteTree(), main.remoteList());
    local.tree->buildDriveTree();
    if (!settings.localPath.isEmpty()) local.tree->openFolder(settings.localPath);

    BusyWindow busy(state, &main);
    OrderListener listener(state, [&state](int code, const std::string& payload) {
        OrderDispatcher(state, code, payload);
    });
    ConnectionSearch search(state);
    FindConnectionWindow findConnection(state, search, &main);
    // Once connected, the saved remote folder opens when the peer has it.
    QObject::connect(&search, &ConnectionSearch::connected, &main, [&] {
        if (state.remoteFolderToOpen.empty()) return;
        remote.tree->openFolder(state.codePage.toUnicode(state.remoteFolderToOpen));
        state.remoteFolderToOpen.clear();
    });
    // The peer runs a version that cannot work with ours: the box was shown.
    QObject::connect(&state.views, &ViewState::programEndRequested, &main, &QWidget::close);
    QObject::connect(&main, &MainWindow::closing, &main, [&] {
        listener.setTimerEnabled(false);
        SaveSettings(state, main.windowSettings());
        CloseTransferFile(state);
        QuietPort(state, state.PortList);
        screenSaver.restore();
    });

    main.show();
    if (options.noSearch) {
        listener.setTimerEnabled(true);
    } else {
        search.start();
    }
    return QApplication::exec();
}

}  // namespace tandrel
