#include "transfer_copy.h"

#include <chrono>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "app/catalogue/message_codes.h"
#include "app/core/app_state.h"
#include "app/frame/command_line.h"
#include "app/link/framing.h"
#include "app/link/port_link.h"
#include "app/link/request_reply.h"
#include "app/transfer/file_copy.h"
#include "app/transfer/transfer_display.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_session.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/list_items.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/program/window_instance.h"

namespace tandrel::bench {

// The port library with a clock on its block receives, kept only while a
// reply is being timed so that a long transfer does not grow the memory.
class TransferCopy::TimedLink : public PortLink {
  public:
    struct Received {
        int32_t length;
        int32_t status;
        double seconds;
    };

    explicit TimedLink(PortLink& library) : m_library(library) {}

    int32_t inp32(int32_t port, int32_t driverFlag) override {
        return m_library.inp32(port, driverFlag);
    }
    void out32(int32_t port, int32_t value, int32_t driverFlag) override {
        m_library.out32(port, value, driverFlag);
    }
    int16_t sendBlock32(int32_t code, int32_t length, const char* text, int32_t driverFlag,
                        int32_t timeout, int32_t port) override {
        return m_library.sendBlock32(code, length, text, driverFlag, timeout, port);
    }
    // The length is read after the call, when the library has set it to that of the block
    // received. The time covers the whole wait for the block, the peer's pauses included.
    void receiveBlock32(int32_t& code, int32_t& length, char* text, int32_t driverFlag,
                        int32_t timeout, int32_t port, int32_t& status) override {
        if (!m_recording) {
            m_library.receiveBlock32(code, length, text, driverFlag, timeout, port, status);
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        m_library.receiveBlock32(code, length, text, driverFlag, timeout, port, status);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        m_received.push_back({length, status, took.count()});
    }
    int openPort(int32_t port, int32_t driverFlag, std::string& message) override {
        return m_library.openPort(port, driverFlag, message);
    }

    void record() {
        m_received.clear();
        m_recording = true;
    }
    std::vector<Received> recorded() {
        m_recording = false;
        return std::move(m_received);
    }

  private:
    PortLink& m_library;
    bool m_recording = false;
    std::vector<Received> m_received;
};

namespace {

// Watches the modal windows while a session runs: the Transfer window is
// expected, and saved once as a picture; any other (a question, a message
// box) would wait for a person, so it is noted and closed.
class ModalWatch {
  public:
    // A timer does the looking because the caller is blocked while a modal window runs its own
    // event loop, and that loop still delivers timeouts. The timer is a member, so its connection
    // ends with the watch.
    explicit ModalWatch(const std::string& picturePath) : m_picture(picturePath) {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { look(); });
        m_timer.start();
    }

    bool sawTransfer() const { return m_sawTransfer; }
    // What the other windows said; empty when none came.
    const std::string& unexpected() const { return m_unexpected; }

  private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (modal->objectName() == QLatin1String("Transfer")) {
            if (!m_sawTransfer) m_shown.start();
            m_sawTransfer = true;
            // Taken at the first look a second or more after the window was first seen; clearing
            // the path keeps it to one picture.
            if (!m_picture.empty() && m_shown.elapsed() >= 1000) {
                modal->grab().save(QString::fromStdString(m_picture));
                m_picture.clear();
            }
            return;
        }
        QString text =
            modal->objectName() + QStringLiteral(" \"") + modal->windowTitle() + QLatin1Char('"');
        if (auto* box = qobject_cast<QMessageBox*>(modal)) text += QLatin1Char(' ') + box->text();
        // Each look closes one window; if another is active afterwards, a later look meets it and
        // adds its text on a new line.
        m_unexpected += text.toStdString() + "\n";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    QTimer m_timer;
    QElapsedTimer m_shown;
    std::string m_picture;
    bool m_sawTransfer = false;
    std::string m_unexpected;
};

// The display of a session that nobody watches.
class QuietDisplay : public TransferDisplay {
  public:
    void showFile(const QString&, const QString&) override {}
    void showAction(const QString&) override {}
    void showBytes(const QString&, int64_t, int64_t) override {}
    void showSpeed(const QString&) override {}
    void showTimeLeft(const QString&) override {}
    void showCounters(int, int, int) override {}
    void setStopEnabled(bool) override {}
    // Nobody can answer, so the question is noted and cancelled; sendQuietly() turns the note into
    // an error.
    ReplaceAnswer askReplace(const ReplaceQuestion&) override {
        m_asked = true;
        return ReplaceAnswer::Cancel;
    }
    bool asked() const { return m_asked; }

  private:
    bool m_asked = false;
};

FileListController& listOf(tandrel::WindowCopy& copy, Pane pane) {
    if (pane == Pane::Local) return *copy.localPane().list;
    return *copy.remotePane().list;
}

// The returned function refers to the caller's progress without copying it, so it is good only for
// the length of the copy call it is passed to. Without a progress it is empty, since a wrapper
// around an empty function would throw when called.
CopyProgress copyProgress(const TransferCopy::Progress& progress) {
    if (!progress) return {};
    return [&progress](int64_t done, int64_t) { progress(done); };
}

std::string failure(const CopyResult& result) {
    if (result.stopped) return "stopped";
    return "error " + std::to_string(result.error) +
           " (the peer's: " + std::to_string(result.peer.error) + ")";
}

}  // namespace

TransferCopy::TransferCopy() = default;

// Members are destroyed in reverse order of declaration, so m_link would go while the copy's state
// still points to it. Resetting the copy first keeps the wrapper alive through the shutdown.
TransferCopy::~TransferCopy() {
    // The copy's shutdown still speaks to the port.
    m_copy.reset();
}

bool TransferCopy::start(const std::string& programFolder, const std::string& cable,
                         std::string& error) {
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
    AppState& state = m_copy->state();
    // Wraps the link that the started copy holds, so this has to follow start(). From here calls
    // through state.link pass the clock, which merely forwards them until record().
    m_link = std::make_unique<TimedLink>(*state.link);
    state.link = m_link.get();
    m_copy->show();
    MainWindow& main = m_copy->window();
    QElapsedTimer waited;
    waited.start();
    // Gives the window up to 5 seconds to come on screen. Running out of time is no failure: the
    // copy counts as started all the same.
    while (!(main.windowHandle() && main.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    runPendingEvents();
    return true;
}

long TransferCopy::fillList(Pane pane, const std::string& folder) {
    FileListController& list = listOf(*m_copy, pane);
    if (list.fill(QString::fromStdString(folder), true) != 0) return -1;
    return list.itemCount();
}

int TransferCopy::selectFile(Pane pane, const std::string& name) {
    FileListController& list = listOf(*m_copy, pane);
    list.list()->clearSelection();
    const QString wanted = QString::fromStdString(name);
    // 0 tells the caller that no row has the name; more than 1, that several rows show the same
    // one.
    int selected = 0;
    for (int row = 0; row < list.itemCount(); ++row) {
        FileListItem* item = list.item(row);
        if (!item || item->text(ListColumn::Name) != wanted) continue;
        item->setSelected(true);
        ++selected;
    }
    return selected;
}

int TransferCopy::selectAll(Pane pane) {
    FileListController& list = listOf(*m_copy, pane);
    list.selectAll();
    return int(list.list()->selectedItems().size());
}

bool TransferCopy::sendSelected(Pane pane, const std::string& picture,
                                const std::function<void()>& between, std::string& error) {
    const QString name = pane == Pane::Local ? QStringLiteral("zLocalFiles_Send")
                                             : QStringLiteral("zRemoteFiles_Send");
    QAction* send = m_copy->window().findChild<QAction*>(name);
    if (!send) {
        error = "the main window has no item " + name.toStdString();
        return false;
    }
    // An interval of 0 fires whenever the event loop comes round, also in the Transfer window's
    // loop. It is started only when there is something to run, since it keeps the loop from
    // sleeping.
    QTimer everyPass;
    everyPass.setInterval(0);
    if (between) {
        QObject::connect(&everyPass, &QTimer::timeout, &everyPass, between);
        everyPass.start();
    }
    ModalWatch watch(m_pictures.empty() || picture.empty() ? std::string()
                                                           : m_pictures + "/" + picture);
    // The session runs inside this call, so the watch and the timer have to be in place before it,
    // and what the watch saw is read after it.
    send->trigger();
    everyPass.stop();
    if (!watch.unexpected().empty()) {
        error = "a window asked the person:\n" + watch.unexpected();
        return false;
    }
    if (!watch.sawTransfer()) {
        error = "the Transfer window did not show";
        return false;
    }
    return true;
}

bool TransferCopy::sendQuietly(const std::string& sourceFolder,
                               const std::string& destinationFolder,
                               const std::vector<std::string>& names, uint64_t size,
                               const std::function<void()>& handled, std::string& error) {
    AppState& state = m_copy->state();
    SessionRequest request;
    request.send = true;
    request.sourceFolder = QString::fromStdString(sourceFolder);
    request.destinationFolder = QString::fromStdString(destinationFolder);
    request.files.reserve(names.size());
    for (const std::string& name : names)
        request.files.push_back({QString::fromStdString(name), size, 0});
    ModalWatch watch{std::string()};
    QuietDisplay display;
    TransferLog log(state);
    SessionLists lists;
    if (handled) lists.handled = [&handled](int) { handled(); };
    const bool prepared =
        PrepareTransferSession(state, request, request.sourceFolder, request.destinationFolder);
    const SessionResult result =
        prepared ? RunTransferSession(state, display, log, request, lists) : SessionResult{};
    if (!watch.unexpected().empty()) error = "a window asked the person:\n" + watch.unexpected();
    if (display.asked()) error += "the session asked whether to replace a file\n";
    if (!prepared) error += "the session could not start\n";
    const int went = state.transfer.TransferCount + state.transfer.OverwriteCount;
    if (error.empty() && (result.stopped || result.cancelled || went != int(names.size())))
        error = std::to_string(went) + " of " + std::to_string(names.size()) + " files went";
    return error.empty();
}

int TransferCopy::filesHandled() const {
    const TransferSessionState& session = m_copy->state().transfer;
    return session.TransferCount + session.OverwriteCount + session.SkipCount;
}

int64_t TransferCopy::bytesDone() const {
    return m_copy->state().transfer.BytesDone;
}

void TransferCopy::requestStop() {
    m_copy->state().work.requestStop();
}

bool TransferCopy::sendFile(const std::string& localPath, const std::string& remotePath,
                            const Progress& progress, std::string& error) {
    const CopyResult result =
        tandrel::sendFile(m_copy->state(), localPath, remotePath, copyProgress(progress));
    if (result.error != 0) error = failure(result);
    return result.error == 0;
}

bool TransferCopy::fetchFile(const std::string& remotePath, const std::string& localPath,
                             const Progress& progress, std::string& error) {
    const CopyResult result =
        tandrel::fetchFile(m_copy->state(), remotePath, localPath, copyProgress(progress));
    if (result.error != 0) error = failure(result);
    return result.error == 0;
}

bool TransferCopy::askFileInfo(const std::string& remotePath) {
    return RemoteRequest(m_copy->state(), MessageCode::GetFileInfo, remotePath).ok();
}

TransferCopy::Listing TransferCopy::timeListing(const std::string& folder) {
    AppState& state = m_copy->state();
    m_link->record();
    const RemoteReply reply = RemoteRequest(state, MessageCode::ListFiles, folder);
    const std::vector<TimedLink::Received> blocks = m_link->recorded();
    Listing listing;
    listing.ok = reply.ok() && !blocks.empty();
    listing.textBytes = reply.text.size();
    const int full = blockCapacity(state.LinkMode);
    double bytes = 0, seconds = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // A block that needed a second try says nothing of the line.
        if (blocks[i].status != BlockOk) listing.ok = false;
        // Only full blocks after the first count. With a capacity of 1000 and blocks of 1000,
        // 1000, 1000 and 400 bytes taking 0.5, 0.1, 0.1 and 0.05 seconds, the second and third
        // remain: 2000 bytes in 0.2 seconds, a rate of 10000.
        if (i == 0 || blocks[i].length != full) continue;
        bytes += blocks[i].length;
        seconds += blocks[i].seconds;
    }
    // A listing that fits in one block leaves seconds at 0: the rate then stays 0 while ok can be
    // true, so a caller has to look at both.
    if (listing.ok && seconds > 0) listing.fullBlockRate = bytes / seconds;
    return listing;
}

void TransferCopy::runPendingEvents() {
    QApplication::processEvents();
}

}  // namespace tandrel::bench
