#include "app/ui/panes/remote_list.h"

#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/new_names.h"
#include "app/files/path_names.h"
#include "app/transfer/remote_listings.h"
#include "app/ui/kit/busy_scope.h"
#include "app/ui/kit/work_scope.h"
#include "app/ui/panes/folder_tree_controller.h"
#include "app/ui/panes/pane_summary.h"
#include "app/ui/panes/tree_nodes.h"
#include "platform/windows_errors.h"

namespace tandrel {
namespace {

void cannotRename(AppState& state, bool nameTaken) {
    QString text = GetText(state, "Text", "Can't rename file.");
    if (nameTaken) text += QLatin1Char('\r') + GetText(state, "Text", "Same name exists");
    state.prompts().messageBox(text, QStringLiteral("Tandrel"), MsgButtons::Ok,
                               MsgIcon::Exclamation);
}

}  // namespace

RemoteFileList::RemoteFileList(AppState& state, CommandGuard& guard, QTreeWidget* lvRemote)
    : FileListController(state, guard, lvRemote, Side::Remote) {}

int RemoteFileList::fill(const QString& path, bool force) {
    if (path.isEmpty() || path == FolderNodes::RootKey || alreadyListed(path, force)) return 0;
    WorkScope working(m_working);
    BusyScope busy(m_state);
    const RemoteFileListing reply = RemoteFiles(m_state, bytesOf(path));
    if (reply.outcome.stopped()) return 0;
    const int error = reply.outcome.ok() ? 0 : reply.outcome.error;
    if (error == WinError::PathNotFound) {
        folderVanished(path);
        return error;
    }
    if (reply.outcome.ok()) {
        // The drive could be read after all.
        const char letter = driveLetterOf(bytesOf(path));
        const DriveNodeState drive = m_state.views.driveState(Side::Remote, letter);
        if (drive == DriveNodeState::NotReady || drive == DriveNodeState::NotYetTried)
            m_state.views.setDriveState(Side::Remote, letter, DriveNodeState::Plain);
        setListedPath(path);
    }
    show(path, reply.files);
    m_state.views.setPathLabel(Side::Remote, path);
    m_state.views.setStatusText(ViewState::MessagePanel,
                                folderSummary(m_state, Side::Remote, itemCount(), path));
    if (cannotReadRemoteFiles(reply.outcome)) {
        m_state.prompts().messageBox(GetText(m_state, "Text", "Cannot read remote files"),
                                     QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    return error;
}

bool RemoteFileList::renameFile(const QString& oldPath, const QString& newPath) {
    const std::string oldBytes = bytesOf(oldPath);
    const std::string newBytes = bytesOf(newPath);
    if (!acceptNewName(m_state, renamedName(bytesOf(oldPath), newBytes), m_state.LinkMode,
                       NameUse::File))
        return false;
    // Another letter case only is the same name on the peer.
    if (oldPath.compare(newPath, Qt::CaseInsensitive) != 0) {
        bool stopped = false;
        if (remoteFileExists(m_state, newBytes, stopped)) {
            cannotRename(m_state, true);
            return false;
        }
        if (stopped) return false;
    }
    const ReplyOutcome outcome = remoteRename(m_state, oldBytes, newBytes);
    if (outcome.ok() || outcome.stopped()) return true;
    cannotRename(m_state, false);
    return false;
}

QIcon RemoteFileList::iconOf(const QString&, const ListedFile& file) {
    return m_icons.remoteIcon(textOf(file.name));
}

}  // namespace tandrel
