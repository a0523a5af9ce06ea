/*
 * Runs a window of the program inside this process and offers its listings both alone and as list
 * fills. start creates the window, shows it and handles events until it is exposed; the other
 * calls that use m_copy need it to have succeeded. A listing or fill that reports a nonzero result
 * comes back as -1, so that a count of 0 still means an empty folder.
 */
#include "window_copy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "app/core/app_state.h"
#include "app/files/local_listing.h"
#include "app/frame/command_line.h"
#include "app/link/request_reply.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/program/window_instance.h"

namespace tandrel::bench {

WindowCopy::WindowCopy() = default;
WindowCopy::~WindowCopy() = default;

bool WindowCopy::start(const std::string& programFolder, const std::string& cable,
                       std::string& error) {
    // The qualified name is needed, since plain WindowCopy means the bench class here.
    m_copy = std::make_unique<tandrel::WindowCopy>();
    CommandLine options;
    options.folder = programFolder;
    options.cable = cable;
    options.port = 0x278;
    options.noSearch = true;
    QString reason;
    if (!m_copy->start(options, reason)) {
        error = reason.isEmpty() ? "the window copy did not start" : reason.toStdString();
        return false;
    }
    m_copy->show();
    // Laid out and painted once, as a person first sees it.
    MainWindow& main = m_copy->window();
    QElapsedTimer waited;
    waited.start();
    // Exposure arrives as an event, so events are handled while waiting. After 5 s the wait ends
    // and start goes on without it.
    while (!(main.windowHandle() && main.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    runPendingEvents();
    return true;
}

long WindowCopy::listLocalFiles(const std::string& folder) {
    std::vector<ListedFile> files;
    if (LocalFiles(m_copy->state(), folder, files) != 0) return -1;
    return long(files.size());
}

long WindowCopy::exchangeFileListing(const std::string& folder) {
    const RemoteReply reply = RemoteRequest(m_copy->state(), MessageCode::ListFiles, folder);
    return reply.ok() ? long(reply.text.size()) : -1;
}

long WindowCopy::fillLocalList(const std::string& folder) {
    LocalFileList& list = *m_copy->localPane().list;
    // The true forces the fill, so that filling the same folder again does the work again.
    if (list.fill(QString::fromStdString(folder), true) != 0) return -1;
    return list.itemCount();
}

long WindowCopy::fillRemoteList(const std::string& folder) {
    RemoteFileList& list = *m_copy->remotePane().list;
    if (list.fill(QString::fromStdString(folder), true) != 0) return -1;
    return list.itemCount();
}

void WindowCopy::runPendingEvents() {
    QApplication::processEvents();
}

}  // namespace tandrel::bench
