/*
 * Runs a folder tree and keeps its selected node, the path label and the file list beside it in
 * step. Clicks, keys and expansions go through asCommand, which asks the command guard and undoes
 * the tree's own move when it refuses. Moves made by the program go through expandNode,
 * collapseNode and selectNode; they raise m_working, so the handlers of the signals they cause run
 * as part of the work in progress. Loading can rebuild nodes, so the longer operations carry a
 * folder's key from step to step and look the node up again instead of keeping its pointer.
 */
#include "app/ui/panes/folder_tree_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/link_busy.h"
#include "app/ui/kit/busy_scope.h"
#include "app/ui/kit/command_guard.h"
#include "app/ui/kit/rename_delegate.h"
#include "app/ui/kit/tree_images.h"
#include "app/ui/kit/work_scope.h"
#include "app/ui/panes/file_list_controller.h"
#include "app/ui/panes/pane_summary.h"
#include "platform/drive_map.h"
#include "platform/windows_errors.h"

namespace tandrel {

FolderTreeController::FolderTreeController(AppState& state, CommandGuard& guard, QTreeWidget* tree,
                                           Side side)
    : QObject(tree), m_state(state), m_tree(tree), m_side(side), m_nodes(tree), m_guard(guard) {
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSortingEnabled(false);
    tree->setRootIsDecorated(true);
    auto* delegate = new RenameDelegate(
        [this](const QModelIndex& index) {
            return FolderNodes::isFolder(m_tree->itemFromIndex(index));
        },
        tree);
    tree->setItemDelegate(delegate);
    // Queued, so the rename, which changes nodes, runs after the delegate's signal has returned.
    connect(delegate, &RenameDelegate::renameRequested, this,
            &FolderTreeController::renameRequested, Qt::QueuedConnection);
    tree->installEventFilter(this);
    m_viewport = tree->viewport();
    m_viewport->installEventFilter(this);
    connect(tree, &QTreeWidget::itemExpanded, this, &FolderTreeController::expanded);
    connect(tree, &QTreeWidget::itemCollapsed, this, &FolderTreeController::collapsed);
    // Fires for every change of the current node, whatever caused it; currentChanged picks out
    // those made by a key.
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { currentChanged(current); });
    connect(&state.views, &ViewState::driveNodeChanged, this, [this](Side side, char letter) {
        if (side == m_side) showDriveState(letter);
    });
    connect(&state.views, &ViewState::panesReset, this, &FolderTreeController::panesReset);
}

void FolderTreeController::setFileList(FileListController* list) {
    m_list = list;
}

FileListController* FolderTreeController::fileList() const {
    return m_list;
}

// ---- The person's actions ----

void FolderTreeController::asCommand(const std::function<void()>& work,
                                     const std::function<void()>& refused) {
    // Signals raised by a running command come back here, and their work runs within that command.
    // Asking the guard again would treat the command's own steps as new ones.
    if (m_working > 0) {
        work();
        return;
    }
    CommandGuard::Scope command(m_guard);
    // Taken before the answer is looked at, so that refused also counts as work: what it puts back
    // in the tree does not ask the guard a second time.
    WorkScope working(m_working);
    if (!command) {
        if (refused) refused();
        return;
    }
    work();
}

bool FolderTreeController::eventFilter(QObject* watched, QEvent* event) {
    // Compared, never called: events still come while the tree is destroyed.
    if (watched == m_viewport) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                return filterMouse(event);
            default:
                return false;
        }
    }
    if (watched != m_tree) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return filterKey(event);
        case QEvent::FocusIn:
            focusGained();
            return false;
        case QEvent::FocusOut:
            // A key move still awaited is dropped, so that a later change of the current node is
            // not taken for it.
            m_keyMoves = false;
            return false;
        default:
            return false;
    }
}

bool FolderTreeController::filterMouse(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    m_keyMoves = false;
    // Releases pass even when the guard is busy, so that the state of the press is still cleared
    // below. A refused press forgets the node, and the release that follows it is then no click.
    if (event->type() != QEvent::MouseButtonRelease && !m_guard.idle()) {
        m_pressed = QPersistentModelIndex();
        m_pressOnNothing = false;
        return true;
    }
    QTreeWidgetItem* node = m_tree->itemAt(pos);
    if (event->type() == QEvent::MouseButtonPress) {
        // Right gives 2, middle 4 and any other button 1; filterKey sets 0 for a key press.
        m_lastMouseButton = mouse->button() == Qt::RightButton    ? 2
                            : mouse->button() == Qt::MiddleButton ? 4
                                                                  : 1;
        // A persistent index, because the node may be removed between press and release; it then
        // turns invalid and the release clicks nothing.
        m_pressed = QPersistentModelIndex(node ? m_tree->indexFromItem(node) : QModelIndex());
        m_pressOnButton = node && onExpandButton(node, pos);
        m_pressOnNothing = !node;
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A click needs press and release on the same node, and neither of them on its expand
        // button, which the tree widget handles itself.
        const bool onPressed =
            node && m_pressed.isValid() && m_tree->indexFromItem(node) == QModelIndex(m_pressed);
        if (onPressed && !m_pressOnButton && !onExpandButton(node, pos)) {
            clicked(node);
        } else if (!node && m_pressOnNothing) {
            emptySpaceClicked();
        }
        // Cleared after the click has been handled, so pressedNode() still answers during it.
        m_pressed = QPersistentModelIndex();
        m_pressOnNothing = false;
    }
    return false;
}

// The button lies in the one indentation step left of the item. With the item starting at 60 and
// an indentation of 20, positions 40 to 59 are on the button, while 39 and 60 are not. A node
// without children has no button.
bool FolderTreeController::onExpandButton(QTreeWidgetItem* node, const QPoint& pos) const {
    if (node->childCount() == 0) return false;
    const QRect text = m_tree->visualItemRect(node);
    return pos.x() < text.left() && pos.x() >= text.left() - m_tree->indentation();
}

bool FolderTreeController::filterKey(QEvent* event) {
    // A key the rename editor did not take is none of the tree's.
    if (keyBelongsToEditor(m_tree)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool deleteKey = key->key() == Qt::Key_Delete;
    if (event->type() == QEvent::KeyRelease) {
        // The key is up, so a change of the current node after this is not its doing.
        m_keyMoves = false;
        // The remote tree deletes when the key comes up, once.
        if (deleteKey && m_side == Side::Remote && !key->isAutoRepeat() && m_guard.idle())
            emit deleteFolderRequested();
        return deleteKey;
    }
    // A swallowed press also keeps the tree from moving its current node while a command runs.
    if (!m_guard.idle()) return true;
    m_lastMouseButton = 0;
    if (deleteKey) {
        // The local side acts on the press and the remote one on the release above; a held key's
        // repeats emit nothing on either side.
        if (m_side == Side::Local && !key->isAutoRepeat()) emit deleteFolderRequested();
        return true;
    }
    const bool parentKey = key->key() == Qt::Key_Backspace ||
                           (key->key() == Qt::Key_Up && key->modifiers() == Qt::AltModifier);
    if (parentKey) {
        asCommand([this] { showParentFolder(); });
        return true;
    }
    if (key->key() == Qt::Key_F5) {
        asCommand([this] {
            if (m_list) m_list->refresh();
        });
        return true;
    }
    // A key that moves the current node lists the node it moves to: the
    // tree moves it while it handles this very press.
    if (movesCurrent(key)) {
        m_keyMoves = true;
        // Runs once the press has been handled. A key that moved nothing, such as Up on the first
        // node, would otherwise leave the flag set for an unrelated change later.
        QTimer::singleShot(0, this, [this] { m_keyMoves = false; });
    }
    return false;
}

// May say yes to a key that moves nothing, since the flag it leads to is soon dropped. A plain d
// counts as typing; Ctrl+D does not, and neither does a key without printable text.
bool FolderTreeController::movesCurrent(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            // Typing a name's first letters finds the node.
            return !key->text().isEmpty() && key->text().at(0).isPrint() &&
                   !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
}

void FolderTreeController::clicked(QTreeWidgetItem* node) {
    // When the guard refuses, the tree has already moved its selection to the node, so
    // showShownFolder takes it back to the folder of the path label.
    asCommand(
        [this, node] {
            m_state.PanesResetByPeer = false;
            LinkBusyScope busy(m_state);
            nodeClicked(node);
        },
        [this] { showShownFolder(); });
}

void FolderTreeController::emptySpaceClicked() {
    asCommand([this] {
        m_state.PanesResetByPeer = false;
        LinkBusyScope busy(m_state);
        emptyPane();
    });
}

void FolderTreeController::currentChanged(QTreeWidgetItem* current) {
    // Mouse clicks are served on release and moves by the program fill the list themselves; taking
    // them here too would list a folder twice.
    if (!m_keyMoves || !current) return;
    // Cleared before the work, so that a node selected while the click is handled does not start
    // another one.
    m_keyMoves = false;
    clicked(current);
}

void FolderTreeController::expanded(QTreeWidgetItem* node) {
    // Putting back a refused collapse expands the node and comes here again; without this test it
    // would be taken for a new expansion.
    if (m_undoing) return;
    asCommand(
        [this, node] {
            m_state.PanesResetByPeer = false;
            LinkBusyScope busy(m_state);
            nodeExpanded(node);
        },
        [this, node] { undo([node] { node->setExpanded(false); }); });
}

void FolderTreeController::collapsed(QTreeWidgetItem* node) {
    // The reset by the peer closes the drives, and those collapses must not select nodes or fill
    // the list.
    if (m_state.PanesResetByPeer || m_undoing) return;
    asCommand(
        [this, node] {
            LinkBusyScope busy(m_state);
            // A collapse above the selected node moves the selection to the
            // collapsed node, and the list follows it.
            QTreeWidgetItem* current = m_tree->currentItem();
            // NOLINTNEXTLINE(readability-suspicious-call-argument): is current below node?
            if (current && FolderNodes::isBelow(current, node)) selectNode(node);
            const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
            const QString key = selected.isEmpty() ? QString() : FolderNodes::key(selected.first());
            // With C:\A\B shown, closing C:\A moves the selection to C:\A, which differs from the
            // label and is listed. Closing C:\D leaves C:\A\B selected, and nothing is listed.
            if (!key.isEmpty() && key != m_state.views.pathLabel(m_side)) fillList(key, false);
        },
        [this, node] { undo([node] { node->setExpanded(true); }); });
}

// Without a file list both counts are 0. The summary describes the folder of the path label, which
// need not be the current node.
void FolderTreeController::focusGained() {
    const int files = m_list ? m_list->itemCount() : 0;
    const int64_t notShown = m_list ? int64_t(m_list->namesNotShown().size()) : 0;
    m_state.views.setStatusText(
        ViewState::MessagePanel,
        folderSummary(m_state, m_side, files, m_state.views.pathLabel(m_side), notShown));
}

// setExpanded emits its signal before it returns, so the flag covers exactly the handler that
// would otherwise answer it.
void FolderTreeController::undo(const std::function<void()>& putBack) {
    m_undoing = true;
    putBack();
    m_undoing = false;
}

// With an empty label, or one that has no node, the selection stays where it is.
void FolderTreeController::showShownFolder() {
    selectKey(m_state.views.pathLabel(m_side));
}

// The peer started acting on this PC: no selection, every drive closed.
// The Collapse handler stays quiet meanwhile (PanesResetByPeer).
void FolderTreeController::panesReset() {
    WorkScope working(m_working);
    selectNode(nullptr);
    if (QTreeWidgetItem* root = m_nodes.root()) {
        // The nodes directly under the root are closed; the folders inside them keep their own
        // expanded state.
        for (int i = 0; i < root->childCount(); ++i) collapseNode(root->child(i));
    }
}

// ---- Renaming in place ----

bool FolderTreeController::startRename() {
    // Goes by the selected node, not the current one. True means that its editor was asked for;
    // the name arrives later through renameRequested.
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty() || !FolderNodes::isFolder(selected.first())) return false;
    m_tree->editItem(selected.first(), 0);
    return true;
}

void FolderTreeController::renameRequested(const QPersistentModelIndex& index,
                                           const QString& name) {
    QTreeWidgetItem* node = m_tree->itemFromIndex(index);
    if (!node || !FolderNodes::isFolder(node)) return;
    // One name; and one the link's code page can carry.
    // One the link's code page can carry; the side's renameFolder checks the
    // name itself and says why it refuses it.
    if (textOf(bytesOf(name)) != name) return;
    asCommand([this, node, name] {
        LinkBusyScope busy(m_state);
        // The folder renamed is the one shown: the path label names it.
        const QString oldPath = m_state.views.pathLabel(m_side);
        // The signal was queued, and the pane may have moved to another folder since. The rename
        // is then dropped, as the label no longer names this node.
        if (FolderNodes::key(node) != oldPath) return;
        // For C:\A\B and the name X this gives C:\A\X.
        const QString newPath = FolderNodes::joinKey(FolderNodes::parentKey(oldPath), name);
        if (!renameFolder(oldPath, newPath)) return;
        // Node, label and list change after renameFolder reported success, so a refusal leaves all
        // three on the old path.
        m_nodes.rename(node, name);
        const QString label = m_state.views.pathLabel(m_side);
        // The backslash limits the match to folders below the renamed one: C:\A\B\c follows,
        // C:\A\Bc does not.
        if (label == oldPath || label.startsWith(oldPath + QLatin1Char('\\')))
            m_state.views.setPathLabel(m_side, newPath + label.mid(oldPath.size()));
        if (m_list) m_list->folderRenamed(oldPath, newPath);
    });
}

// ---- The calls the program makes ----

void FolderTreeController::openFolder(const QString& requested) {
    // Three characters are the least that name a drive's root, and the names are read from the
    // fourth on. Drives other than fixed ones are not opened this way.
    if (requested.size() < 3 || kindOfDrive(requested) != DriveKinds::Fixed) return;
    WorkScope working(m_working);
    BusyScope busy(m_state);
    LinkBusyScope link(m_state);
    const QString driveKey = FolderNodes::driveKey(requested);
    QTreeWidgetItem* node = m_nodes.find(driveKey);
    if (!node) return;
    // The expansion's signal runs nodeExpanded before this returns, which lets the side load the
    // children that the loop then searches.
    expandNode(node);
    QString key = driveKey;
    const QStringList names = requested.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Found again by key, because expanding the level above may have rebuilt its nodes.
        node = m_nodes.find(key);
        QTreeWidgetItem* child = node ? FolderNodes::childNamed(node, names[i]) : nullptr;
        // Stops at the deepest folder that has a node. For C:\A\B\C with no B, A has been expanded
        // and is the one shown; with all present, A and B are expanded and C is shown without
        // expanding it.
        if (!child) break;
        key = FolderNodes::key(child);
        if (i + 1 < names.size()) expandNode(child);
    }
    showOpenedFolder(key);
    if (QTreeWidgetItem* shown = m_nodes.find(key)) m_tree->scrollToItem(shown);
}

// Unlike openFolder, this adds nodes for the names it does not find, so the path can be shown
// where the tree does not hold it yet. The result is that of the listing, or PathNotFound when the
// drive or a node on the way is gone.
int FolderTreeController::showFolder(const QString& path) {
    WorkScope working(m_working);
    BusyScope busy(m_state);
    LinkBusyScope link(m_state);
    QTreeWidgetItem* node = m_nodes.find(FolderNodes::driveKey(path));
    if (!node) return WinError::PathNotFound;
    loadSubfolders(node);
    // Works down one name at a time: the child is found or added and loaded, and then its parent
    // is expanded.
    for (const QString& name : path.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        const QString parentKey = FolderNodes::key(node);
        QTreeWidgetItem* child = FolderNodes::childNamed(node, name);
        // A level that could not be loaded stays unloaded with the new node
        // in it, to be loaded in full later.
        if (!child) child = m_nodes.addFolder(node, name);
        const QString childKey = FolderNodes::key(child);
        loadSubfolders(child);
        // Loading and expanding may rebuild nodes: go on by key.
        if (QTreeWidgetItem* parent = m_nodes.find(parentKey)) expandNode(parent);
        node = m_nodes.find(childKey);
        if (!node) return WinError::PathNotFound;
    }
    const QString key = FolderNodes::key(node);
    expandNode(node);
    // Node and label are set before the list is filled, and they stay so even if the listing
    // returns an error.
    selectKey(key);
    m_state.views.setPathLabel(m_side, key);
    return fillList(key, false);
}

void FolderTreeController::refreshNode(const QString& key, const QString& selectPath) {
    WorkScope working(m_working);
    BusyScope busy(m_state);
    LinkBusyScope link(m_state);
    QTreeWidgetItem* node = m_nodes.find(key);
    if (node && FolderNodes::isRoot(node)) {
        buildDriveTree();
        // The drive tree has just been rebuilt, so the old pointer must not be used; the step for
        // a single node is skipped.
        node = nullptr;
    }
    if (node && !FolderNodes::isFiller(node)) {
        // The node in the top row, kept by key so that the view can scroll back to it after the
        // rebuild.
        const QString firstShown = FolderNodes::key(m_tree->itemAt(QPoint(1, 1)));
        QTreeWidgetItem* parent = node->parent();
        const bool drive = FolderNodes::isDrive(node);
        const int image = FolderNodes::image(node);
        // Place, text, image and state are read first, because deleting the node takes it and
        // everything below it away. The index puts a drive back between the same neighbours.
        const int index = parent->indexOfChild(node);
        const QString text = node->text(0);
        const bool wasExpanded = node->isExpanded();
        const bool hadChildren = node->childCount() > 0;
        delete node;
        const char letter = key.at(0).toLatin1();
        node = drive
                   ? m_nodes.addDrive(letter, image, m_state.views.driveText(m_side, letter), index)
                   : m_nodes.addFolder(parent, text);
        if (key == selectPath) selectNode(node);
        loadSubfolders(node);
        if (QTreeWidgetItem* again = m_nodes.find(key);
            again && hadChildren && !FolderNodes::loaded(again))
            keepExpandable(again);
        if (wasExpanded) {
            // Looked up again, as loadSubfolders may have replaced the node just added.
            if (QTreeWidgetItem* again = m_nodes.find(key)) expandNode(again);
        }
        if (QTreeWidgetItem* first = m_nodes.find(firstShown))
            m_tree->scrollToItem(first, QAbstractItemView::PositionAtTop);
    }
    selectKey(selectPath);
    // Forced, because the path is often the one already listed, and done even when selectKey found
    // no node for it.
    fillList(selectPath, true);
}

void FolderTreeController::refresh() {
    WorkScope working(m_working);
    // Neither kind is selected when nothing is, or when the root is. Otherwise the folder of the
    // path label is rebuilt, not the selected node itself.
    if (!folderNodeSelected() && !driveNodeSelected()) {
        refreshAllDrives();
        return;
    }
    const QString label = m_state.views.pathLabel(m_side);
    refreshNode(label, label);
}

void FolderTreeController::showParentFolder() {
    // The way up starts at the path label, not at the selected node. An empty parent key means
    // there is nowhere to go, and nothing changes.
    const QString label = m_state.views.pathLabel(m_side);
    const QString parent = FolderNodes::parentKey(label);
    if (parent.isEmpty()) return;
    WorkScope working(m_working);
    LinkBusyScope link(m_state);
    selectKey(parent);
    fillList(parent, false);
}

bool FolderTreeController::folderNodeSelected() const {
    for (const QTreeWidgetItem* node : m_tree->selectedItems()) {
        const int image = FolderNodes::image(node);
        if (image == TreeImage::ClosedFolder || image == TreeImage::OpenFolder) return true;
    }
    return false;
}

bool FolderTreeController::driveNodeSelected() const {
    for (const QTreeWidgetItem* node : m_tree->selectedItems()) {
        const int image = FolderNodes::image(node);
        // Relies on the drive images having neighbouring values from Removable to CdRom; any image
        // placed between them counts as a drive.
        if (image >= TreeImage::Removable && image <= TreeImage::CdRom) return true;
    }
    return false;
}

// Answers from a press until its release has been handled. Afterwards, or when the node has been
// removed, the index is invalid and the result is null.
QTreeWidgetItem* FolderTreeController::pressedNode() const {
    return m_tree->itemFromIndex(m_pressed);
}

// ---- Helpers for the sides ----

void FolderTreeController::expandNode(QTreeWidgetItem* node) {
    // With m_working raised, the signal's handler runs nodeExpanded without asking the guard,
    // before this returns. A node already expanded emits nothing.
    WorkScope working(m_working);
    node->setExpanded(true);
}

void FolderTreeController::collapseNode(QTreeWidgetItem* node) {
    // The handler runs here too: a collapse above the current node selects this node and may fill
    // the list, unless the peer has reset the panes.
    WorkScope working(m_working);
    node->setExpanded(false);
}

void FolderTreeController::selectNode(QTreeWidgetItem* node) {
    WorkScope working(m_working);
    if (!node) {
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
        return;
    }
    // Lists nothing by itself, since currentChanged answers to keys; callers fill the list where
    // they need it.
    m_tree->setCurrentItem(node);
    node->setSelected(true);
    m_tree->scrollToItem(node);
}

// An empty or unknown key leaves the selection alone; clearing it takes selectNode(nullptr).
void FolderTreeController::selectKey(const QString& key) {
    if (QTreeWidgetItem* node = key.isEmpty() ? nullptr : m_nodes.find(key)) selectNode(node);
}

int FolderTreeController::fillList(const QString& key, bool force) {
    // Without a list the answer is 0, the same as a listing without error.
    return m_list ? m_list->fill(key, force) : 0;
}

void FolderTreeController::readDriveOnClick(const QString& key) {
    QTreeWidgetItem* node = m_nodes.find(key);
    if (!node || !mayReadOnClick()) return;
    // The node is tested first, so the key's first character is read as a letter just for drives.
    // A drive known not to be ready is left unread.
    if (FolderNodes::isDrive(node) &&
        m_state.views.driveState(m_side, key.at(0).toLatin1()) == DriveNodeState::NotReady)
        return;
    // Nodes with other images, folders and fixed drives among them, are not loaded here.
    const int image = FolderNodes::image(node);
    if (image == TreeImage::Removable || image == TreeImage::CdRom) loadSubfolders(node);
}

void FolderTreeController::emptyPane() {
    selectNode(nullptr);
    if (m_list) m_list->clear();
    // With the label empty, the list's refresh has no folder to list until another one is shown.
    m_state.views.setPathLabel(m_side, QString());
    m_state.views.setStatusText(ViewState::MessagePanel, QString());
}

void FolderTreeController::showDriveState(char letter) {
    if (QTreeWidgetItem* node = m_nodes.find(QStringLiteral("%1:\\").arg(QLatin1Char(letter))))
        node->setText(0, m_state.views.driveText(m_side, letter));
}

// renameRequested runs a name through this and textOf and drops it if the text does not come back
// the same.
std::string FolderTreeController::bytesOf(const QString& path) const {
    return m_state.codePage.fromUnicode(path);
}

QString FolderTreeController::textOf(const std::string& bytes) const {
    return m_state.codePage.toUnicode(bytes);
}

}  // namespace tandrel
