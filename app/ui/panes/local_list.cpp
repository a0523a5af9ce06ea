/*
 * Reads a local folder into the pane's list and opens or renames the files in it. A fill checks
 * the path, then the drive, reads the folder, shows the result, and then either records the folder
 * as the listed one or reports that it vanished. Opening a file depends on that record, since rows
 * hold bare names and the folder comes from the path label. Paths are QString towards the panes
 * and bytes towards the file functions.
 */
#include "app/ui/panes/local_list.h"

#include <QDesktopServices>
#include <QTreeWidget>
#include <QUrl>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/files/drive_ready.h"
#include "app/files/file_changes.h"
#include "app/files/local_listing.h"
#include "app/files/new_names.h"
#include "app/files/path_names.h"
#include "app/ui/kit/busy_scope.h"
#include "app/ui/kit/work_scope.h"
#include "app/ui/panes/folder_tree_controller.h"
#include "app/ui/panes/pane_summary.h"
#include "app/ui/panes/tree_nodes.h"
#include "platform/windows_errors.h"

namespace tandrel {

LocalFileList::LocalFileList(AppState& state, CommandGuard& guard, QTreeWidget* lvLocal)
    : FileListController(state, guard, lvLocal, Side::Local) {}

// Returns 0 also when nothing was read: for an empty path, the root, a folder already listed, or a
// drive that is not ready. A caller can't take 0 as proof of a fresh listing.
int LocalFileList::fill(const QString& path, bool force) {
    if (path.isEmpty() || path == FolderNodes::RootKey || alreadyListed(path, force)) return 0;
    WorkScope working(m_working);
    const std::string folder = bytesOf(path);
    if (!DriveReady(m_state, folder, false)) {
        // Label and list are emptied together, so that no row or later action is joined to the
        // folder shown before.
        m_state.views.setPathLabel(Side::Local, QString());
        clear();
        return 0;
    }
    BusyScope busy(m_state);
    std::vector<ListedFile> files;
    std::vector<std::string> notShown;
    const int error = LocalFiles(m_state, folder, files, &notShown);
    m_notShown.clear();
    for (const std::string& name : notShown)
        m_notShown.push_back(QString::fromUtf8(name.data(), qsizetype(name.size())));
    show(path, files);
    if (error == WinError::PathNotFound) {
        // The path label keeps the folder shown before; the tree rebuilds
        // the parent of the one that vanished.
        folderVanished(path);
    } else {
        // Any other error, such as access denied, still makes this the listed folder; the caller
        // learns of it from the return value.
        setListedPath(path);
        m_state.LastLocalListPath = folder;
        m_state.views.setPathLabel(Side::Local, path);
        // Runs after show and after m_notShown is replaced, because the summary takes its counts
        // from both.
        m_state.views.setStatusText(
            ViewState::MessagePanel,
            folderSummary(m_state, Side::Local, itemCount(), path, int64_t(m_notShown.size())));
    }
    return error;
}

void LocalFileList::openFocused() {
    activate(fileItem(m_list->currentItem()));
}

// The new name is checked before the disk is touched. False covers both a refused name and a
// failed rename; ShellRename reports success as 0.
bool LocalFileList::renameFile(const QString& oldPath, const QString& newPath) {
    const std::string newBytes = bytesOf(newPath);
    if (!acceptNewName(m_state, renamedName(bytesOf(oldPath), newBytes), 32, NameUse::File))
        return false;
    return ShellRename(m_state, bytesOf(oldPath), newBytes, 0) == 0;
}

void LocalFileList::activate(FileListItem* item) {
    if (!item) {
        m_state.prompts().messageBox(GetText(m_state, "Text", "Select item to open!"),
                                     QStringLiteral("Tandrel"), MsgButtons::Ok,
                                     MsgIcon::Exclamation);
        return;
    }
    // The path label must name the folder whose files are listed, or the joined path would point
    // to a different file.
    const QString path =
        FolderNodes::joinKey(m_state.views.pathLabel(Side::Local), item->text(ListColumn::Name));
    // Without a native path nothing is opened and no message appears. fromLocalFile keeps
    // characters such as # in a name as part of the path.
    NativePath native;
    if (nativePathOf(m_state, bytesOf(path), native) == 0)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(native.path)));
}

// The lambda refers to folder and file directly, which holds because localIcon calls it before
// returning. The path is converted only when the icon's type is not known yet.
QIcon LocalFileList::iconOf(const QString& folder, const ListedFile& file) {
    const QString name = textOf(file.name);
    return m_icons.localIcon(name, [this, &folder, &file] {
        NativePath native;
        nativePathOf(m_state, JoinPath(bytesOf(folder), file.name), native);
        return QString::fromStdString(native.path);
    });
}

}  // namespace tandrel
