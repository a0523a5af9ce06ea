/*
 * Watches the viewports of the four views through one event filter, turning mouse moves into drags
 * and drag events into taken or refused drops. A left-button move that goes far enough fills
 * lstClipBoard, wraps it as MIME data and runs the desktop's drag loop, which returns into
 * endDrag. Meanwhile enter and move events sort out what is carried and ask the refusal rules; a
 * drop asks them again, then hands the work to the clipboard's commands. lstClipBoard must be
 * filled before the MIME data is built, and it stays the record that later steps read until the
 * drop or endDrag clears it.
 */
#include "app/ui/commands/drag_drop.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/link_busy.h"
#include "app/files/path_names.h"
#include "app/frame/window_place.h"
#include "app/ui/commands/clipboard_commands.h"
#include "app/ui/kit/drag_images.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/file_list_controller.h"
#include "app/ui/panes/folder_tree_controller.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/panes/remote_tree.h"
#include "app/ui/panes/tree_nodes.h"

namespace tandrel {
namespace {

constexpr int ScrollMs = 150;
constexpr int DraggingMs = 1000;
// restoreSelection stops itself after its second tick, so a restore lasts about 20 ms;
// startTreeDrag refuses to start meanwhile.
constexpr int RestoreMs = 10;
// The probe along a node's row.
constexpr int ProbeFirstTwips = 280;
// The probe tries 280, 420, 560 twips and so on, until a node answers or the viewport's right edge
// is reached.
constexpr int ProbeStepTwips = 140;

// The same numbering serves m_restore, m_restoreTicks and m_sourceTree here and m_highlight in the
// timer code, so both copies of this function must agree.
int indexOf(Side side) {
    return side == Side::Local ? 0 : 1;
}

Side otherSide(Side side) {
    return side == Side::Local ? Side::Remote : Side::Local;
}

}  // namespace

const QString DragAndDrop::MimeType = QStringLiteral("application/x-tandrel-drag");

DragAndDrop::DragAndDrop(AppState& state, MainWindow& main, LocalPane local, RemotePane remote,
                         ClipboardCommands& clipboard)
    : m_state(state), m_main(main), m_local(local), m_remote(remote), m_clipboard(clipboard) {
    // Paired by position with the kinds below; a change of order in one array needs the same
    // change in the other.
    QTreeWidget* views[] = {main.localTree(), main.localList(), main.remoteTree(),
                            main.remoteList()};
    const View kinds[] = {View::LocalTree, View::LocalList, View::RemoteTree, View::RemoteList};
    for (int i = 0; i < 4; ++i) {
        QTreeWidget* widget = views[i];
        m_ports[i] = Viewport{widget->viewport(), widget, kinds[i]};
        widget->viewport()->setAcceptDrops(true);
        // A press on one of several selected files keeps them all selected
        // until the release shows that no drag followed.
        if (!isTree(kinds[i])) widget->setDragEnabled(true);
        // Qt delivers mouse and drag events to the viewport, not to the tree widget around it, so
        // both the filter and the drop flag sit there.
        widget->viewport()->installEventFilter(this);
    }
    m_refusedIcon = refusedDragImage(state);

    m_scroll = new QTimer(this);
    m_scroll->setObjectName(QStringLiteral("tmrTVDragScroll"));
    m_scroll->setInterval(ScrollMs);
    connect(m_scroll, &QTimer::timeout, this, &DragAndDrop::scrollTick);
    m_dragging = new QTimer(this);
    m_dragging->setObjectName(QStringLiteral("tmrDragging"));
    m_dragging->setInterval(DraggingMs);
    connect(m_dragging, &QTimer::timeout, this, &DragAndDrop::draggingTick);
    // Started without a drag as well; the first tick that finds the left button up stops it, and
    // each drag start sets it going again.
    m_dragging->start();
    for (const Side side : {Side::Local, Side::Remote}) {
        QTimer*& timer = m_restore[indexOf(side)];
        timer = new QTimer(this);
        timer->setObjectName(side == Side::Local ? QStringLiteral("tmrRestoreLV1Selections")
                                                 : QStringLiteral("tmrRestoreLV2Selections"));
        timer->setInterval(RestoreMs);
        connect(timer, &QTimer::timeout, this, [this, side] { restoreSelection(side); });
    }
}

// Stopping the timer also writes TVDragScrollRunning, so the AppState must still exist when this
// object goes.
DragAndDrop::~DragAndDrop() {
    stopScrollTimer();
}

// ---- Events of the four viewports ----

bool DragAndDrop::eventFilter(QObject* watched, QEvent* event) {
    // Compared, never called: events still come while the views are destroyed.
    const Viewport* port = nullptr;
    for (const Viewport& each : m_ports)
        if (watched == each.viewport) port = &each;
    if (!port) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return filterMouse(*port, event);
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const Carried what = carried(drag->mimeData());
            if (!what.usable || !m_main.commandGuard().idle()) {
                drag->ignore();
                return true;
            }
            // scrollTick reads this: without it the scroll timer would stop at its first tick
            // under another program's drag.
            m_outsideOver = what.source == DragSource::Outside;
            const bool refused = dragOver(*port, drag->position().toPoint(), what);
            drag->setDropAction(Qt::CopyAction);
            // An entered view keeps hearing the moves, refused or not.
            if (refused && event->type() == QEvent::DragMove) {
                drag->ignore();
            } else {
                drag->accept();
            }
            return true;
        }
        case QEvent::DragLeave:
            m_outsideOver = false;
            // Just the highlight goes. clearDropHighlights would also reset the lists' mouse-down
            // flags, which have to last while the drag goes on. A list has no highlight of its own
            // to remove.
            if (isTree(port->view)) setDropHighlight(sideOf(port->view), nullptr);
            return true;
        case QEvent::Drop:
            m_outsideOver = false;
            drop(*port, static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
    }
}

// Returning true keeps the event from the view. A press passes through, so the view still selects;
// it is noted here, and later moves are judged against it.
bool DragAndDrop::filterMouse(const Viewport& port, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    if (event->type() == QEvent::MouseButtonPress) {
        // If the platform never delivered the release after an earlier drag, the mark is dropped
        // here, or the release of this new press would be lost to the view.
        m_swallowRelease = nullptr;
        m_itemClicked = port.widget->itemAt(pos) != nullptr;
        m_pressedPort =
            m_itemClicked && mouse->button() == Qt::LeftButton ? port.viewport : nullptr;
        // Set for whichever button pressed the item, unlike m_pressedPort: a right-button press
        // keeps its moves from the view too, but starts no drag.
        m_movesTaken = m_itemClicked ? port.viewport : nullptr;
        m_pressedAt = pos;
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        m_pressedPort = nullptr;
        m_movesTaken = nullptr;
        if (m_swallowRelease != port.viewport) return false;
        m_swallowRelease = nullptr;
        return true;
    }
    const bool list = !isTree(port.view);
    if (mouse->buttons() == Qt::NoButton) {
        // A move with no button held ends any drag state.
        if (list) clearDropHighlights();
        return false;
    }
    // After a press on an item the moves drag or do nothing; they neither
    // select nor start the view's own drag.
    const bool taken = port.viewport == m_movesTaken;
    // The sides are crossed: a move over one list looks at the mouse-down flag of the other. If it
    // is set, the pending press is dropped as well, so no drag starts from this move.
    if (list && (sideOf(port.view) == Side::Local ? m_state.RemoteListMouseDown
                                                  : m_state.LocalListMouseDown)) {
        clearDropHighlights();
        return taken;
    }
    if (port.viewport != m_pressedPort || !(mouse->buttons() & Qt::LeftButton)) return taken;
    // The distance is the sum of both axes: with a start distance of 10, a move of 4 across and 5
    // down counts 9 and starts nothing yet.
    if ((pos - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) return true;
    // The press stays pending, so a later move can still start the drag once the running command
    // has finished.
    if (!m_main.commandGuard().idle()) return true;
    std::unique_ptr<QMimeData> data = startDrag(port.widget);
    // A press that drags nothing (the root, a drive) waits for its release.
    if (!data) return true;
    // Cleared before the drag loop, which handles events of its own: a further move must not start
    // a second drag.
    m_pressedPort = nullptr;
    runDrag(port.widget, std::move(data));
    return true;
}

// ---- Starting and ending ----

std::unique_ptr<QMimeData> DragAndDrop::startDrag(QTreeWidget* view) {
    for (const Viewport& port : m_ports) {
        if (port.widget != view) continue;
        const Side side = sideOf(port.view);
        return isTree(port.view) ? startTreeDrag(side) : startListDrag(view, side);
    }
    return nullptr;
}

std::unique_ptr<QMimeData> DragAndDrop::startTreeDrag(Side side) {
    // The restore timers compare the list's rows with lstClipBoard, which a tree drag would
    // replace under them.
    if (selectionRestoreRunning()) return nullptr;
    QTreeWidgetItem* node = treeOf(side)->pressedNode();
    if (!node || !m_itemClicked) return nullptr;
    const QString key = FolderNodes::key(node);
    // Neither the root nor a drive is dragged.
    if (key.size() <= 3) return nullptr;
    LinkBusyScope busy(m_state);
    m_icon = folderDragImage(m_state);
    ProgramClipboard& clip = m_state.lstClipBoard;
    clip = ProgramClipboard{};
    clip.view = folderViewOf(side);
    clip.items = {bytesOf(key)};
    // Tells endDrag which tree to put back on its pane's folder.
    m_sourceTree = indexOf(side);
    startScrollTimer();
    m_dragging->start();
    return dragData(false);
}

std::unique_ptr<QMimeData> DragAndDrop::startListDrag(QTreeWidget* view, Side side) {
    FileListController* list = listOf(side);
    if (list->itemCount() == 0 || !m_itemClicked) return nullptr;
    LinkBusyScope busy(m_state);
    const QString folder = m_state.views.pathLabel(side);
    // Built aside and moved into lstClipBoard once it holds something, so a start that fails
    // leaves the earlier clipboard as it was.
    ProgramClipboard clip;
    clip.view = fileViewOf(side);
    for (int row = 0; row < list->itemCount(); ++row) {
        const FileListItem* item = list->item(row);
        if (item && item->isSelected())
            clip.items.push_back(
                bytesOf(FolderNodes::joinKey(folder, item->text(ListColumn::Name))));
    }
    if (!clip.holdsDrag()) return nullptr;
    m_state.lstClipBoard = std::move(clip);
    const int count = int(m_state.lstClipBoard.items.size());
    m_icon = listDragImage(count, GetText(m_state, "Text", "files"), view->devicePixelRatioF());
    m_sourceTree = -1;
    m_dragging->start();
    // stopSelectionRestore leaves the count where it was, so it is reset here to give this drag
    // both of its ticks.
    m_restoreTicks[indexOf(side)] = 0;
    m_restore[indexOf(side)]->start();
    return dragData(side == Side::Local);
}

// Reads lstClipBoard, so the caller must have filled it first. Without URLs the data holds just
// the program's own type, which other programs have no use for.
std::unique_ptr<QMimeData> DragAndDrop::dragData(bool withUrls) const {
    auto data = std::make_unique<QMimeData>();
    data->setData(MimeType, token().toUtf8());
    if (!withUrls) return data;
    // Other programs take the local files by their native paths.
    QList<QUrl> urls;
    for (const std::string& item : m_state.lstClipBoard.items) {
        NativePath native;
        // Zero means the path was found. An item without a native path is missing from the URLs
        // but stays in lstClipBoard, so a drop within the program still carries it.
        if (nativePathOf(m_state, item, native) == 0)
            urls.append(QUrl::fromLocalFile(QString::fromStdString(native.path)));
    }
    if (!urls.isEmpty()) data->setUrls(urls);
    return data;
}

void DragAndDrop::runDrag(QTreeWidget* view, std::unique_ptr<QMimeData> data) {
    // On the heap with no delete: Qt disposes of the drag object after the drag, and setMimeData
    // takes over the data.
    auto* drag = new QDrag(view);
    drag->setMimeData(data.release());
    if (!m_icon.isNull()) {
        drag->setPixmap(m_icon);
        // The hot spot is in logical pixels: an image 64 pixels wide at a ratio of 2 gives 64 / 2
        // / 2 = 16, the middle of its 32 logical pixels.
        drag->setHotSpot(QPoint(m_icon.width(), m_icon.height()) / 2 / m_icon.devicePixelRatio());
    }
    if (!m_refusedIcon.isNull()) drag->setDragCursor(m_refusedIcon, Qt::IgnoreAction);
    // The platform hands the release back to the view once the drag ends.
    m_swallowRelease = view->viewport();
    // Must be set before exec: stopScrollTimer copies it into TVDragScrollRunning, which thus
    // stays set even when the scroll timer stops in mid-drag.
    m_ownDrag = true;
    // Other programs may copy the files; only the program moves them.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // exec returns when the drag is over, dropped or not, so the clearing up has one place.
    endDrag();
}

void DragAndDrop::endDrag() {
    // Before stopScrollTimer, which copies this flag into TVDragScrollRunning; in the other order
    // that would stay set after the drag.
    m_ownDrag = false;
    stopScrollTimer();
    stopSelectionRestore();
    clearDropHighlights();
    m_dropRefused = false;
    m_outsideOver = false;
    // A drag that dropped nowhere leaves no half command on the clipboard.
    if (m_state.lstClipBoard.holdsDrag()) m_state.lstClipBoard.clear();
    if (m_sourceTree >= 0) reselectShownFolder(m_sourceTree == 0 ? Side::Local : Side::Remote);
    m_sourceTree = -1;
}

// The press on a node selected it; the tree shows the pane's folder again.
void DragAndDrop::reselectShownFolder(Side side) {
    QTreeWidget* tree = m_main.tree(side);
    const QString label = m_state.views.pathLabel(side);
    QTreeWidgetItem* shown = label.isEmpty() ? nullptr : treeOf(side)->nodes().find(label);
    // Nothing is touched when the tree already agrees, which spares a needless change of
    // selection.
    if (tree->currentItem() == shown && (!shown || shown->isSelected())) return;
    if (!shown) {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
        return;
    }
    tree->setCurrentItem(shown);
    shown->setSelected(true);
}

// If there is no refused image, the drag's own stays even while the drop is refused.
QPixmap DragAndDrop::dragImage() const {
    return m_dropRefused && !m_refusedIcon.isNull() ? m_refusedIcon : m_icon;
}

// ---- Over a view ----

DragAndDrop::Carried DragAndDrop::carried(const QMimeData* data) const {
    Carried what;
    if (!data) return what;
    const ProgramClipboard& clip = m_state.lstClipBoard;
    // Data of this type with another token falls through to the URLs, so files from another copy's
    // local list are taken like those of any other program.
    if (data->hasFormat(MimeType) && QString::fromUtf8(data->data(MimeType)) == token()) {
        if (!clip.holdsDrag()) return what;
        what.source = dragSourceOf(clip.view);
        what.usable = what.source != DragSource::Outside;
        return what;
    }
    // Files of another program, or of another copy's drag.
    for (const QUrl& url : data->urls()) {
        // One URL that is not a local file rejects the whole drag: two files and a web link
        // together count as nothing to take.
        if (!url.isLocalFile()) return Carried{};
        what.nativePaths.append(url.toLocalFile());
    }
    what.usable = !what.nativePaths.isEmpty();
    return what;
}

// Besides answering, this sets the highlight that a drop on a tree later takes as its destination;
// drop calls it for both reasons.
bool DragAndDrop::dragOver(const Viewport& port, const QPoint& pos, const Carried& what) {
    LinkBusyScope busy(m_state);
    const Side side = sideOf(port.view);
    bool refused = false;
    // The other side is cleared first, so at most one tree has a highlight and scrollTick knows
    // which to scroll.
    setDropHighlight(otherSide(side), nullptr);
    if (isTree(port.view)) {
        QTreeWidgetItem* node = nodeOnRow(port.widget, pos.y());
        setDropHighlight(side, node);
        refused = treeRefuses(side, node, what);
        // Needed on each move, as scrollTick stops the timer when it finds no highlight. Starting
        // a running timer begins its interval anew, so quick moves put the scroll off until the
        // pointer rests.
        startScrollTimer();
    } else {
        setDropHighlight(side, nullptr);
        refused = listRefuses(side, what);
    }
    m_dropRefused = refused;
    return refused;
}

// Null when no probe meets a node, as below the last row; treeRefuses then leaves the key empty
// and the rules refuse the drop.
QTreeWidgetItem* DragAndDrop::nodeOnRow(QTreeWidget* tree, int y) {
    const int width = tree->viewport()->width();
    for (int twips = ProbeFirstTwips; pixelsFromTwips(twips) < width; twips += ProbeStepTwips) {
        if (QTreeWidgetItem* node = tree->itemAt(pixelsFromTwips(twips), y)) return node;
    }
    return nullptr;
}

// Collects the facts, while listRefusesDrop decides without touching the views. For example, local
// files over the remote list are refused while no remote node is selected.
bool DragAndDrop::listRefuses(Side side, const Carried& what) const {
    ListDrop drop;
    drop.target = side;
    drop.source = what.source;
    drop.localPath = m_state.views.pathLabel(Side::Local);
    drop.remotePath = m_state.views.pathLabel(Side::Remote);
    drop.remoteNodeSelected = !m_main.remoteTree()->selectedItems().isEmpty();
    drop.peerLinked = m_state.views.peerLinked();
    return listRefusesDrop(drop);
}

bool DragAndDrop::treeRefuses(Side side, QTreeWidgetItem* node, const Carried& what) const {
    TreeDrop drop;
    drop.target = side;
    drop.source = what.source;
    if (node) {
        drop.nodeKey = FolderNodes::key(node);
        drop.nodeText = node->text(0);
    }
    // The first item is enough: a list's items share one folder, whose key the rules derive from
    // it, and a tree drag has a single item.
    const ProgramClipboard& clip = m_state.lstClipBoard;
    if (what.source != DragSource::Outside && !clip.items.empty())
        drop.firstItem = textOf(clip.items.front());
    const DragSource sameTree =
        side == Side::Local ? DragSource::LocalTree : DragSource::RemoteTree;
    // Looked up just for a drag within one tree, the one case in which the rules read it.
    if (what.source == sameTree)
        drop.draggedNodeFound = treeOf(side)->nodes().find(drop.firstItem) != nullptr;
    drop.peerLinked = m_state.views.peerLinked();
    return treeRefusesDrop(drop);
}

// ---- Dropping ----

void DragAndDrop::drop(const Viewport& port, QDropEvent* event) {
    const Carried what = carried(event->mimeData());
    const Side side = sideOf(port.view);
    // The rules are asked again because things may have changed since the last move. dragOver
    // comes last in the test, so it is skipped for unusable data or a busy program.
    if (!what.usable || !m_main.commandGuard().idle() ||
        dragOver(port, event->position().toPoint(), what)) {
        event->ignore();
        clearDropHighlights();
        return;
    }
    // Answering with a copy, even if a move was proposed, tells the source program not to remove
    // its files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (what.source == DragSource::Outside) {
        // The destination must be read before clearDropHighlights, which empties the highlight it
        // comes from.
        QTreeWidgetItem* node = dropHighlight(side);
        const QString destination = isTree(port.view) ? (node ? FolderNodes::key(node) : QString())
                                                      : m_state.views.pathLabel(side);
        clearDropHighlights();
        if (!destination.isEmpty()) dropOutsideFiles(side, destination, what.nativePaths);
        return;
    }
    {
        // If the guard is not obtained the work is skipped, but the highlights and the clipboard
        // are still cleared below.
        CommandGuard::Scope command(m_main.commandGuard());
        if (command) {
            // Stopped before the command runs, or a late tick could select rows again while the
            // files are being worked on.
            stopSelectionRestore();
            if (isTree(port.view)) {
                dropOnTree(side);
            } else {
                dropOnList(side);
            }
        }
    }
    clearDropHighlights();
    m_state.lstClipBoard.clear();
}

// The clipboard's commands fill in the destination (the folder the list
// shows) and do the work.
void DragAndDrop::dropOnList(Side side) {
    m_clipboard.dropOnList(side);
}

// The drop goes into the highlighted node.
void DragAndDrop::dropOnTree(Side side) {
    QTreeWidgetItem* node = dropHighlight(side);
    if (!node) return;
    // The key is copied out while the node is at hand; the command gets the key and does not
    // depend on the node.
    const QString destination = FolderNodes::key(node);
    setDropHighlight(side, nullptr);
    m_clipboard.dropOnTree(side, destination);
}

// Another program waits for the drop to be taken: the work runs after it.
void DragAndDrop::dropOutsideFiles(Side side, const QString& destination,
                                   const QStringList& paths) {
    // The arguments are captured by value because the caller's are gone when the event loop gets
    // here. With this as context, the call is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this, side, destination, paths] {
        CommandGuard::Scope command(m_main.commandGuard());
        // The guard is taken anew: if another command has started since the drop, the files are
        // not pasted.
        if (command) m_clipboard.pasteOutsideFiles(side, destination, paths);
    });
}

// ---- Helpers ----

Side DragAndDrop::sideOf(View view) {
    return view == View::LocalTree || view == View::LocalList ? Side::Local : Side::Remote;
}

bool DragAndDrop::isTree(View view) {
    return view == View::LocalTree || view == View::RemoteTree;
}

FolderTreeController* DragAndDrop::treeOf(Side side) const {
    return sideTree(m_local, m_remote, side);
}

FileListController* DragAndDrop::listOf(Side side) const {
    return sideList(m_local, m_remote, side);
}

// This instance's drags, told from another copy's that come by the desktop.
QString DragAndDrop::token() const {
    // The process number, then the state's address in hexadecimal: process 4312 with its state at
    // 0x1f00 gives "4312 1f00". carried compares the whole text.
    return QStringLiteral("%1 %2")
        .arg(QCoreApplication::applicationPid())
        .arg(reinterpret_cast<quintptr>(&m_state), 0, 16);
}

// Clipboard items are kept as bytes in the program's code page. restoreSelection encodes the
// list's rows through here too, so its byte-for-byte comparison with the items holds.
std::string DragAndDrop::bytesOf(const QString& text) const {
    return m_state.codePage.fromUnicode(text);
}

// The way back from bytesOf, needed because the rules compare an item with node keys, which are
// QStrings.
QString DragAndDrop::textOf(const std::string& bytes) const {
    return m_state.codePage.toUnicode(bytes);
}

}  // namespace tandrel
