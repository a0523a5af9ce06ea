#include "app/ui/commands/window_transfer_panes.h"

#include <QElapsedTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/panes/remote_tree.h"
#include "app/ui/panes/tree_nodes.h"
#include "app/ui/transfer/transfer_window.h"

namespace tandrel {
namespace {

constexpr qint64 DeselectEveryMs = 100;

}  // namespace

WindowTransferPanes::WindowTransferPanes(AppState& state, MainWindow& main, LocalPane local,
                                         RemotePane remote)
    : m_state(state), m_main(main), m_local(local), m_remote(remote) {}

FileListController* WindowTransferPanes::list(Side side) const {
    return sideList(m_local, m_remote, side);
}

FolderTreeController* WindowTransferPanes::tree(Side side) const {
    return sideTree(m_local, m_remote, side);
}

bool WindowTransferPanes::showFolder(Side side, const QString& folder, bool force) {
    // Reading a shown folder again is the list's own refresh; the tree
    // opens a folder it may not show yet.
    const int error = force ? list(side)->fill(folder, true) : tree(side)->showFolder(folder);
    return error == 0 && !m_state.work.StopRequested() &&
           list(side)->listedPath().compare(folder, Qt::CaseInsensitive) == 0;
}

std::vector<ListedFile> WindowTransferPanes::files(Side side) const {
    return listedFiles(m_state.codePage, list(side)->rows());
}

std::vector<QString> WindowTransferPanes::localNamesNotShown() const {
    return list(Side::Local)->namesNotShown();
}

// The tree may still show the folder's old spelling.
void WindowTransferPanes::folderExisted(Side side, const QString& folder) {
    FolderTreeController* shown = tree(side);
    const QString parentKey = FolderNodes::parentKey(folder);
    QTreeWidgetItem* parent = shown->nodes().find(parentKey);
    if (!parent) return;
    const QString name = folder.mid(folder.lastIndexOf(QLatin1Char('\\')) + 1);
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == name) return;
    shown->refreshNode(parentKey, m_state.views.pathLabel(side));
}

SessionResult WindowTransferPanes::runSession(SessionRequest request, const std::vector<int>& rows,
                                              TransferLog& log) {
    FileListController* source = list(request.send ? Side::Local : Side::Remote);
    FileListController* destination = list(request.send ? Side::Remote : Side::Local);
    source->selectRows(rows);
    source->holdSelectionSummary(true);
    destination->holdSelectionSummary(true);
    TransferWindow window(m_state, m_main.toolTips(), request.send, request.move,
                          request.sourceFolder, request.destinationFolder, &m_main);
    SessionLists lists;
    lists.arrived = [destination](const SessionFile& file) {
        destination->addArrivedFile(file.name, file.size, file.lastWrite);
    };
    // Every change of a large selection costs the selection's size, so the
    // handled files leave it a few at a time, ten times a second.
    std::vector<int> handled;
    QElapsedTimer sinceDeselect;
    sinceDeselect.start();
    lists.handled = [&](int index) {
        handled.push_back(rows[size_t(index)]);
        if (sinceDeselect.elapsed() < DeselectEveryMs) return;
        source->deselectRows(handled);
        handled.clear();
        sinceDeselect.restart();
    };
    lists.refreshDestination = [destination] { destination->refresh(); };
    SessionResult result;
    window.runSession([&] {
        result = RunTransferSession(m_state, window, log, request, lists);
        source->deselectRows(handled);
    });
    source->holdSelectionSummary(false);
    destination->holdSelectionSummary(false);
    return result;
}

}  // namespace tandrel
