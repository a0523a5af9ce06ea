/*
 * Starts the transfers of files and folders between the two PCs and opens the Synchronize and log
 * windows. The menu commands take source and destination from the two path labels, the clipboard
 * ones from the program's clipboard; both ways meet in sendFiles for files and in copyFolder for a
 * folder. There the request gets the main window's overwrite setting and is prepared, and only
 * then are the log created and the transfer run. A preparation that fails comes back as a
 * cancelled result.
 */
#include "app/ui/commands/transfer_commands.h"
#include "app/ui/kit/menu_command_table.h"

#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/drive_ready.h"
#include "app/files/path_names.h"
#include "app/transfer/folder_copy.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_session.h"
#include "app/ui/kit/busy_scope.h"
#include "app/ui/kit/open_forms.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/transfer/synchronize_window.h"
#include "app/ui/transfer/transfer_log_window.h"
#include "app/ui/transfer/transfer_subs_window.h"

namespace tandrel {

TransferCommands::TransferCommands(AppState& state, MainWindow& main, LocalPane local,
                                   RemotePane remote)
    : m_state(state), m_main(main), m_panes(state, main, local, remote) {}

void TransferCommands::bindCommands(MenuDispatch& dispatch) {
    using C = MenuCommand;
    dispatch.bind(C::LocalFilesSend, [this] { sendSelectedFiles(true); });
    dispatch.bind(C::RemoteFilesSend, [this] { sendSelectedFiles(false); });
    dispatch.bind(C::LocalFoldersSend, [this] { sendFolder(true); });
    dispatch.bind(C::RemoteFoldersSend, [this] { sendFolder(false); });
    dispatch.bind(C::LocalFilesSynchronize, [this] { openSynchronize(); });
    dispatch.bind(C::RemoteFilesSynchronize, [this] { openSynchronize(); });
    dispatch.bind(C::Log, [this] { showLog(); });
}

// A cut waiting on the program's clipboard also turns the Send items of the menus into a move.
bool TransferCommands::movePending() const {
    return m_state.lstClipBoard.cut();
}

void TransferCommands::sendSelectedFiles(bool toRemote) {
    sendFiles(toRemote, m_state.views.pathLabel(toRemote ? Side::Local : Side::Remote),
              m_state.views.pathLabel(toRemote ? Side::Remote : Side::Local), movePending());
}

SessionResult TransferCommands::sendClipboardFiles(bool toRemote) {
    const ProgramClipboard& clip = m_state.lstClipBoard;
    if (clip.items.empty()) return {};
    // The clipboard supplies the two folders and whether to move, the source folder being that of
    // its first item. The file names come from the rows selected in the source list, which
    // sendFiles reads.
    const QString source = m_state.codePage.toUnicode(SplitPath(clip.items.front()).folder);
    return sendFiles(toRemote, source, m_state.codePage.toUnicode(clip.destination), clip.cut());
}

SessionResult TransferCommands::sendFiles(bool toRemote, const QString& sourceFolder,
                                          const QString& destinationFolder, bool move) {
    const Side sourceSide = toRemote ? Side::Local : Side::Remote;
    FileListController* source = m_panes.list(sourceSide);
    SessionRequest request;
    request.send = toRemote;
    request.move = move;
    request.sourceFolder = sourceFolder;
    request.destinationFolder = destinationFolder;
    request.confirmOverwrite = m_main.confirmOverwrite();
    // While the Synchronize window is open no session asks.
    request.synchronizing = FormIsLoaded(QStringLiteral("Synchronize"));
    // Filled in step with request.files: with rows 1 and 3 selected, files 0 and 1 go with rows
    // {1, 3}. runSession gets both, so an entry added to one needs its partner in the other.
    std::vector<int> rows;
    const std::vector<PaneRow> shown = source->rows();
    for (size_t row = 0; row < shown.size(); ++row) {
        if (!shown[row].selected) continue;
        request.files.push_back({shown[row].name, shown[row].size, shown[row].lastWrite});
        rows.push_back(int(row));
    }
    // The preparation wants the local folder first whichever way the files go; when receiving,
    // that is the destination.
    const QString& local = toRemote ? sourceFolder : destinationFolder;
    const QString& remote = toRemote ? destinationFolder : sourceFolder;
    SessionResult result;
    if (!prepareTransferSession(m_state, request, local, remote)) {
        result.cancelled = true;
        return result;
    }
    TransferLog log(m_state);
    result = m_panes.runSession(request, rows, log);
    return result;
}

FolderCopyResult TransferCommands::sendFolder(bool toRemote) {
    FolderCopyRequest request;
    request.send = toRemote;
    request.move = movePending();
    request.source = m_state.views.pathLabel(toRemote ? Side::Local : Side::Remote);
    request.destination = m_state.views.pathLabel(toRemote ? Side::Remote : Side::Local);
    return copyFolder(request);
}

FolderCopyResult TransferCommands::sendClipboardFolder(bool toRemote) {
    const ProgramClipboard& clip = m_state.lstClipBoard;
    if (clip.items.empty()) return {};
    FolderCopyRequest request;
    request.send = toRemote;
    request.move = clip.cut();
    // Here the clipboard's first item is the source folder itself, so its path is used whole and
    // not split.
    request.source = m_state.codePage.toUnicode(clip.items.front());
    request.destination = m_state.codePage.toUnicode(clip.destination);
    return copyFolder(request);
}

FolderCopyResult TransferCommands::copyFolder(FolderCopyRequest request) {
    request.confirmOverwrite = m_main.confirmOverwrite();
    FolderCopyResult result;
    FolderCopyPlan plan;
    {
        // The main window takes no clicks while the tree is walked.
        BusyScope busy(m_state);
        // A failed preparation returns before the copy window and the log exist.
        if (!prepareFolderCopy(m_state, request, plan)) {
            result.cancelled = true;
            return result;
        }
    }
    TransferSubsWindow window(m_state, request, plan, &m_main);
    TransferLog log(m_state);
    // The copy runs inside the window's runCopy and writes `result` by reference; it has to be
    // over when runCopy returns, since the result is read right after.
    window.runCopy([&] { result = runFolderCopy(m_state, window, m_panes, log, request, plan); });
    if (!result.leftOut.empty())
        m_state.prompts().messageBox(leftOutText(m_state, result.leftOut),
                                     GetText(m_state, "Transfer", "frmResults"), MsgButtons::Ok,
                                     MsgIcon::Exclamation);
    return result;
}

void TransferCommands::openSynchronize() {
    // One Synchronize window at a time. sendFiles looks for the same form name to learn whether it
    // is open.
    if (FormIsLoaded(QStringLiteral("Synchronize"))) return;
    const QString local = m_state.views.pathLabel(Side::Local);
    // An empty label has no drive to test and goes straight on; with a drive that is not ready the
    // window does not open.
    if (!local.isEmpty() && !DriveReady(m_state, m_state.codePage.fromUnicode(local), false))
        return;
    auto* window = new SynchronizeWindow(m_state, m_main.toolTips(), m_panes, m_main.localList(),
                                         m_main.remoteList(), &m_main);
    window->show();
    window->activateWindow();
}

void TransferCommands::showLog() {
    // exec returns only when the window is closed, so it can live on the stack.
    TransferLogWindow window(m_state, &m_main);
    window.exec();
}

}  // namespace tandrel
