/*
 * Starts the program's own window instance inside this process and drives its panes directly.
 * startShownWindow() comes first, as fillPaneList() needs the window's panes; runPendingEvents()
 * then works off the events that a start or a fill leaves behind. They need a QApplication to
 * exist already.
 */
#include "shown_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include "app/frame/command_line.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/program/window_instance.h"

namespace tandrel::bench {

bool startShownWindow(std::unique_ptr<tandrel::WindowInstance>& window,
                      const std::string& programFolder, const std::string& cable,
                      std::string& error) {
    window = std::make_unique<tandrel::WindowInstance>();
    CommandLine options;
    options.folder = programFolder;
    options.cable = cable;
    options.port = 0x278;
    options.noSearch = true;
    QString reason;
    // On failure `window` still holds the instance that did not start.
    if (!window->start(options, reason)) {
        error = reason.isEmpty() ? "the window copy did not start" : reason.toStdString();
        return false;
    }
    window->show();
    MainWindow& main = window->window();
    QElapsedTimer waited;
    waited.start();
    // windowHandle() is null until the native window exists, so it is tested first. After 5 s the
    // wait ends without an error, exposed or not.
    while (!(main.windowHandle() && main.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    runPendingEvents();
    return true;
}

long fillPaneList(tandrel::WindowInstance& window, Pane pane, const std::string& folder) {
    // The casts give both branches the one base type that the conditional needs.
    FileListController& list = pane == Pane::Local
                                   ? static_cast<FileListController&>(*window.localPane().list)
                                   : static_cast<FileListController&>(*window.remotePane().list);
    if (list.fill(QString::fromStdString(folder), true) != 0) return -1;
    return list.itemCount();
}

void runPendingEvents() {
    QApplication::processEvents();
}

}  // namespace tandrel::bench
