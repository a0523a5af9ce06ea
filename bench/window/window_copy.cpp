#include "window_copy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>

#include "app/browser/local_list.h"
#include "app/browser/local_tree.h"
#include "app/browser/main_window.h"
#include "app/browser/pane_controllers.h"
#include "app/browser/remote_list.h"
#include "app/core/app_state.h"
#include "app/files/local_listing.h"
#include "app/frame/settings_file.h"
#include "app/frame/startup.h"
#include "app/link/port_link.h"
#include "app/link/request_reply.h"

namespace tandrel::bench {
namespace {

QList<QRect> availableScreens() {
    QList<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
    return screens;
}

}  // namespace

// In the order of their lifetimes: the window uses the state, the state the library.
struct WindowCopy::Parts {
    explicit Parts(const std::string& libraryFolder) : library(libraryFolder) {}

    TdLink32Library library;
    AppState state;
    std::unique_ptr<MainWindow> main;
    LocalPane local;
    RemotePane remote;
};

WindowCopy::WindowCopy() = default;
WindowCopy::~WindowCopy() = default;

bool WindowCopy::start(const std::string& libraryFolder, const std::string& programFolder,
                       std::string& error) {
    m_parts = std::make_unique<Parts>(libraryFolder);
    AppState& state = m_parts->state;
    state.programFolder = QString::fromStdString(programFolder);
    state.PortBase = 0x278;
    if (!loadProgramSettings(state, error)) return false;
    if (!m_parts->library.load()) {
        error = m_parts->library.error();
        return false;
    }
    state.link = &m_parts->library;
    const Settings settings = LoadSettings(state, availableScreens());
    m_parts->main = std::make_unique<MainWindow>(state);
    MainWindow& main = *m_parts->main;
    main.applyWindowSettings(settings.window);
    main.applyLanguage();
    m_parts->local =
        attachLocalPane(state, main.commandGuard(), main.localTree(), main.localList());
    m_parts->remote =
        attachRemotePane(state, main.commandGuard(), main.remoteTree(), main.remoteList());
    m_parts->local.tree->buildDriveTree();
    main.show();
    // Laid out and painted once, as a person first sees it.
    QElapsedTimer waited;
    waited.start();
    while (!(main.windowHandle() && main.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    runPendingEvents();
    return true;
}

long WindowCopy::listLocalFiles(const std::string& folder) {
    std::vector<ListedFile> files;
    if (LocalFiles(m_parts->state, folder, files) != 0) return -1;
    return long(files.size());
}

long WindowCopy::exchangeFileListing(const std::string& folder) {
    const RemoteReply reply = RemoteRequest(m_parts->state, MessageCode::ListFiles, folder);
    return reply.ok() ? long(reply.text.size()) : -1;
}

long WindowCopy::fillLocalList(const std::string& folder) {
    LocalFileList& list = *m_parts->local.list;
    if (list.fill(QString::fromStdString(folder), true) != 0) return -1;
    return list.itemCount();
}

long WindowCopy::fillRemoteList(const std::string& folder) {
    RemoteFileList& list = *m_parts->remote.list;
    if (list.fill(QString::fromStdString(folder), true) != 0) return -1;
    return list.itemCount();
}

void WindowCopy::runPendingEvents() {
    QApplication::processEvents();
}

}  // namespace tandrel::bench
