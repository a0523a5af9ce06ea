#include "app/browser/transfer_commands.h"

#include <QTreeWidget>

#include "app/browser/local_list.h"
#include "app/browser/main_window.h"
#include "app/browser/remote_list.h"
#include "app/core/app_state.h"
#include "app/transfer/transfer_log.h"
#include "app/transfer/transfer_session.h"
#include "app/transfer/windows/transfer_log_window.h"
#include "app/transfer/windows/transfer_window.h"

namespace tandrel {

TransferCommands::TransferCommands(AppState& state, MainWindow& main, LocalPane local,
                                   RemotePane remote)
    : m_state(state), m_main(main), m_local(local), m_remote(remote) {}

bool TransferCommands::run(const QString& name) {
    if (name == QLatin1String("zLocalFiles_Send")) {
        sendSelectedFiles(true);
    } else if (name == QLatin1String("zRemoteFiles_Send")) {
        sendSelectedFiles(false);
    } else if (name == QLatin1String("zLog")) {
        showLog();
    } else {
        return false;
    }
    return true;
}

void TransferCommands::sendSelectedFiles(bool toRemote) {
    FileListController* source = toRemote ? static_cast<FileListController*>(m_local.list)
                                          : static_cast<FileListController*>(m_remote.list);
    FileListController* destination = toRemote ? static_cast<FileListController*>(m_remote.list)
                                               : static_cast<FileListController*>(m_local.list);
    SessionRequest request;
    request.send = toRemote;
    request.move = !m_state.lstClipBoard.empty() && m_state.lstClipBoard[0] == "Cut";
    request.sourceFolder = m_state.views.pathLabel(source->side());
    request.destinationFolder = m_state.views.pathLabel(destination->side());
    request.confirmOverwrite = m_main.confirmOverwrite();
    std::vector<int> rows;
    for (int row = 0; row < source->itemCount(); ++row) {
        const FileListItem* item = source->item(row);
        if (!item || !item->isSelected()) continue;
        request.files.push_back({item->text(ListColumn::Name), item->size(), item->lastWrite()});
        rows.push_back(row);
    }
    if (!PrepareTransferSession(m_state, request, m_state.views.pathLabel(Side::Local),
                                m_state.views.pathLabel(Side::Remote)))
        return;
    TransferWindow window(m_state, request.send, request.move, request.sourceFolder,
                          request.destinationFolder, &m_main);
    TransferLog log(m_state);
    SessionLists lists;
    lists.arrived = [destination](const SessionFile& file) {
        destination->addArrivedFile(file.name, file.size, file.lastWrite);
    };
    lists.handled = [source, &rows](int index) {
        if (FileListItem* item = source->item(rows[size_t(index)])) item->setSelected(false);
    };
    lists.refreshDestination = [destination] { destination->refresh(); };
    window.runSession([&] { RunTransferSession(m_state, window, log, request, lists); });
    m_state.StopRequested = false;
}

void TransferCommands::showLog() {
    TransferLogWindow window(m_state, &m_main);
    window.exec();
}

}  // namespace tandrel
