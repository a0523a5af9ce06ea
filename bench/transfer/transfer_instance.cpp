#include "transfer_instance.h"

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
#include "copy_result_text.h"
#include "timed_link.h"

namespace tandrel::bench {

namespace {

// Watches the modal windows while a session runs: the Transfer window is
// expected, and saved once as a picture; any other (a question, a message
// box) would wait for a person, so it is noted and closed.
class ModalWatch {
  public:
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
            if (!m_picture.empty() && m_shown.elapsed() >= 1000) {
                modal->grab().save(QString::fromStdString(m_picture));
                m_picture.clear();
            }
            return;
        }
        QString text =
            modal->objectName() + QStringLiteral(" \"") + modal->windowTitle() + QLatin1Char('"');
        if (auto* box = qobject_cast<QMessageBox*>(modal)) text += QLatin1Char(' ') + box->text();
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
    ReplaceAnswer askReplace(const ReplaceQuestion&) override {
        m_asked = true;
        return ReplaceAnswer::Cancel;
    }
    bool asked() const { return m_asked; }

  private:
    bool m_asked = false;
};

FileListController& listOf(tandrel::WindowInstance& window, Pane pane) {
    if (pane == Pane::Local) return *window.localPane().list;
    return *window.remotePane().list;
}

CopyProgress copyProgress(const TransferInstance::Progress& progress) {
    if (!progress) return {};
    return [&progress](int64_t done, int64_t) { progress(done); };
}

}  // namespace

TransferInstance::TransferInstance() = default;

TransferInstance::~TransferInstance() {
    // The instance's shutdown still speaks to the port.
    m_window.reset();
}

bool TransferInstance::start(const std::string& programFolder, const std::string& cable,
                             std::string& error) {
    if (!startShownWindow(m_window, programFolder, cable, error)) return false;
    AppState& state = m_window->state();
    m_link = std::make_unique<TimedLink>(*state.link);
    state.link = m_link.get();
    return true;
}

long TransferInstance::fillList(Pane pane, const std::string& folder) {
    return fillPaneList(*m_window, pane, folder);
}

int TransferInstance::selectFile(Pane pane, const std::string& name) {
    FileListController& list = listOf(*m_window, pane);
    list.list()->clearSelection();
    const QString wanted = QString::fromStdString(name);
    int selected = 0;
    for (int row = 0; row < list.itemCount(); ++row) {
        FileListItem* item = list.item(row);
        if (!item || item->text(ListColumn::Name) != wanted) continue;
        item->setSelected(true);
        ++selected;
    }
    return selected;
}

int TransferInstance::selectAll(Pane pane) {
    FileListController& list = listOf(*m_window, pane);
    list.selectAll();
    return int(list.list()->selectedItems().size());
}

bool TransferInstance::sendSelected(Pane pane, const std::string& picture,
                                    const std::function<void()>& between, std::string& error) {
    const QString name = pane == Pane::Local ? QStringLiteral("zLocalFiles_Send")
                                             : QStringLiteral("zRemoteFiles_Send");
    QAction* send = m_window->window().findChild<QAction*>(name);
    if (!send) {
        error = "the main window has no item " + name.toStdString();
        return false;
    }
    QTimer everyPass;
    everyPass.setInterval(0);
    if (between) {
        QObject::connect(&everyPass, &QTimer::timeout, &everyPass, between);
        everyPass.start();
    }
    ModalWatch watch(m_pictures.empty() || picture.empty() ? std::string()
                                                           : m_pictures + "/" + picture);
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

bool TransferInstance::sendQuietly(const std::string& sourceFolder,
                                   const std::string& destinationFolder,
                                   const std::vector<std::string>& names, uint64_t size,
                                   const std::function<void()>& handled, std::string& error) {
    AppState& state = m_window->state();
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
        prepareTransferSession(state, request, request.sourceFolder, request.destinationFolder);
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

int TransferInstance::filesHandled() const {
    const TransferSessionState& session = m_window->state().transfer;
    return session.TransferCount + session.OverwriteCount + session.SkipCount;
}

int64_t TransferInstance::bytesDone() const {
    return m_window->state().transfer.BytesDone;
}

void TransferInstance::requestStop() {
    m_window->state().work.requestStop();
}

bool TransferInstance::sendFile(const std::string& localPath, const std::string& remotePath,
                                const Progress& progress, std::string& error) {
    const CopyResult result =
        tandrel::sendFile(m_window->state(), localPath, remotePath, copyProgress(progress));
    if (result.error != 0) error = failureText(result);
    return result.error == 0;
}

bool TransferInstance::fetchFile(const std::string& remotePath, const std::string& localPath,
                                 const Progress& progress, std::string& error) {
    const CopyResult result =
        tandrel::fetchFile(m_window->state(), remotePath, localPath, copyProgress(progress));
    if (result.error != 0) error = failureText(result);
    return result.error == 0;
}

bool TransferInstance::askFileInfo(const std::string& remotePath) {
    return RemoteRequest(m_window->state(), MessageCode::GetFileInfo, remotePath).ok();
}

ReplyTiming TransferInstance::timeListing(const std::string& folder) {
    return m_link->request(m_window->state(), int(MessageCode::ListFiles), folder);
}

}  // namespace tandrel::bench
