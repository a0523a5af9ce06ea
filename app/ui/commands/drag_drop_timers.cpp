// The drag's state between the events: the drop highlights of the trees,
// the scroll timer, tmrDragging and the lists' selection restore.

#include "app/ui/commands/drag_drop.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/link_busy.h"
#include "app/frame/window_place.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/file_list_controller.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/panes/tree_nodes.h"

namespace tandrel {
namespace {

// How near to a tree's edge the pointer scrolls it.
constexpr int ScrollEdgeTwips = 240;

int indexOf(Side side) {
    return side == Side::Local ? 0 : 1;
}

}  // namespace

QTreeWidgetItem* DragAndDrop::dropHighlight(Side side) const {
    return m_main.tree(side)->itemFromIndex(m_highlight[indexOf(side)]);
}

void DragAndDrop::setDropHighlight(Side side, QTreeWidgetItem* node) {
    QTreeWidget* tree = m_main.tree(side);
    QPersistentModelIndex& highlight = m_highlight[indexOf(side)];
    QTreeWidgetItem* old = tree->itemFromIndex(highlight);
    if (old == node) return;
    if (old) {
        old->setData(0, Qt::BackgroundRole, QVariant());
    }
    highlight = node ? QPersistentModelIndex(tree->indexFromItem(node)) : QPersistentModelIndex();
    if (!node) return;
    // Lighter than the selection, which the tree keeps showing meanwhile.
    QColor colour = tree->palette().color(QPalette::Highlight);
    colour.setAlpha(96);
    node->setBackground(0, colour);
}

void DragAndDrop::clearDropHighlights() {
    setDropHighlight(Side::Local, nullptr);
    setDropHighlight(Side::Remote, nullptr);
    m_itemClicked = false;
    m_pressedPort = nullptr;
    m_state.LocalListMouseDown = false;
    m_state.RemoteListMouseDown = false;
}

void DragAndDrop::startScrollTimer() {
    m_scroll->start();
    m_state.TVDragScrollRunning = true;
}

// While a drag of ours runs, wherever the pointer is, the order listener
// keeps still.
void DragAndDrop::stopScrollTimer() {
    m_scroll->stop();
    m_state.TVDragScrollRunning = m_ownDrag;
}

// tmrTVDragScroll: the tree with the drop highlight scrolls one line while
// the pointer stays near its bottom or top edge.
void DragAndDrop::scrollTick() {
    LinkBusyScope busy(m_state);
    QTreeWidget* tree = dropHighlight(Side::Local)    ? m_main.localTree()
                        : dropHighlight(Side::Remote) ? m_main.remoteTree()
                                                      : nullptr;
    if (!tree) {
        stopScrollTimer();
        return;
    }
    const QPoint at = tree->mapFromGlobal(QCursor::pos());
    const int edge = pixelsFromTwips(ScrollEdgeTwips);
    if (at.x() >= 0 && at.x() < tree->width()) {
        if (at.y() < tree->height() && at.y() > tree->height() - edge) {
            tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (at.y() >= 0 && at.y() < edge) {
            tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        }
    }
    // Another program's drag holds no button of ours down.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) && !m_outsideOver) stopScrollTimer();
}

// tmrDragging: a drag that ended outside the views leaves no drag state.
void DragAndDrop::draggingTick() {
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
    clearDropHighlights();
    m_dragging->stop();
}

// tmrRestoreLV1Selections / tmrRestoreLV2Selections: the dragged files stay
// selected while the drag starts, twice over.
void DragAndDrop::restoreSelection(Side side) {
    const int i = indexOf(side);
    const ProgramClipboard& clip = m_state.lstClipBoard;
    FileListController* list = listOf(side);
    if (!clip.holdsDrag() || clip.view != fileViewOf(side)) {
        m_restore[i]->stop();
        return;
    }
    LinkBusyScope busy(m_state);
    const QString folder = m_state.views.pathLabel(side);
    std::vector<int> rows;
    for (int row = 0; row < list->itemCount(); ++row) {
        const std::string path =
            bytesOf(FolderNodes::joinKey(folder, list->item(row)->text(ListColumn::Name)));
        if (std::find(clip.items.begin(), clip.items.end(), path) != clip.items.end())
            rows.push_back(row);
    }
    list->selectRows(rows);
    if (++m_restoreTicks[i] >= 2) {
        m_restore[i]->stop();
        m_restoreTicks[i] = 0;
    }
}

void DragAndDrop::stopSelectionRestore() {
    for (QTimer* timer : m_restore) timer->stop();
}

bool DragAndDrop::selectionRestoreRunning() const {
    return m_restore[0]->isActive() || m_restore[1]->isActive();
}

}  // namespace tandrel
