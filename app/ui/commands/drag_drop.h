#pragma once
// Dragging between the four views, and files of other programs dropped on
// them. A drag within the program records what it carries in lstClipBoard
// (an empty operation, the source view's name, an empty destination, the
// items) and carries a data type of its own naming this instance; files dragged
// out of the local list carry their native paths as text/uri-list as well,
// for other programs. While the pointer moves over a view the refusal rules
// decide whether it may drop there: a refused view shows "NoDrop.Ico" and
// takes no drop. A drop fills in the destination and hands the work to the
// clipboard's commands.
//
// The order listener keeps still while a drag runs: a list's drag keeps its
// mouse-down flag until the drag state is cleared, and TVDragScrollRunning
// stays set while the scroll timer or a drag of ours runs.

#include <memory>

#include <QObject>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QString>

#include "app/files/drop_rules.h"
#include "app/ui/panes/pane_controllers.h"

class QDropEvent;
class QMimeData;
class QMouseEvent;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace tandrel {

struct AppState;
class ClipboardCommands;
class FileListController;
class FolderTreeController;
class MainWindow;

class DragAndDrop : public QObject {
    Q_OBJECT
  public:
    // The data type of a drag within the program; its data names the copy.
    static const QString MimeType;

    DragAndDrop(AppState& state, MainWindow& main, LocalPane local, RemotePane remote,
                ClipboardCommands& clipboard);
    ~DragAndDrop() override;
    DragAndDrop(const DragAndDrop&) = delete;
    DragAndDrop& operator=(const DragAndDrop&) = delete;

    // The start of a drag from `view` (a left-button move after a press on
    // an item or a node): lstClipBoard filled, the image made, the timers
    // started; the drag's data, or null when the view may not start one.
    std::unique_ptr<QMimeData> startDrag(QTreeWidget* view);
    // The drag ended, dropped or not: the drag state cleared, and a drag
    // that dropped nowhere leaves no clipboard behind.
    void endDrag();

    // The image under the pointer now: the drag's own, or "NoDrop.Ico"
    // while the view under the pointer refuses the drop.
    QPixmap dragImage() const;
    bool dropRefused() const { return m_dropRefused; }
    // The node a drop onto the tree would go into; null when none.
    QTreeWidgetItem* dropHighlight(Side side) const;
    // ClearDropHighlights: no highlight in any view, no press pending, both
    // lists' mouse-down flags cleared.
    void clearDropHighlights();

  private:
    enum class View { LocalTree, LocalList, RemoteTree, RemoteList };
    struct Viewport {
        QObject* viewport = nullptr;
        QTreeWidget* widget = nullptr;
        View view = View::LocalTree;
    };
    // What a drag over a view carries: a drag of ours, files of another
    // program, or nothing to take.
    struct Carried {
        bool usable = false;
        DragSource source = DragSource::Outside;
        QStringList nativePaths;  // files of another program
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool filterMouse(const Viewport& port, QEvent* event);
    bool mayStartFrom(const Viewport& port, const QMouseEvent* mouse) const;
    void runDrag(QTreeWidget* view, std::unique_ptr<QMimeData> data);
    std::unique_ptr<QMimeData> startTreeDrag(Side side);
    std::unique_ptr<QMimeData> startListDrag(QTreeWidget* view, Side side);
    // Our data type, and for files of the local list their native paths.
    std::unique_ptr<QMimeData> dragData(bool withUrls) const;

    Carried carried(const QMimeData* data) const;
    // DragOver: the rules, the highlight, the image; true when refused.
    bool dragOver(const Viewport& port, const QPoint& pos, const Carried& what);
    bool listRefuses(Side side, const Carried& what) const;
    bool treeRefuses(Side side, QTreeWidgetItem* node, const Carried& what) const;
    void drop(const Viewport& port, QDropEvent* event);
    void dropOnList(Side side);
    void dropOnTree(Side side);
    void dropOutsideFiles(Side side, const QString& destination, const QStringList& paths);

    // The node on the pointer's row, probed along the row.
    static QTreeWidgetItem* nodeOnRow(QTreeWidget* tree, int y);
    void setDropHighlight(Side side, QTreeWidgetItem* node);
    void scrollTick();
    void startScrollTimer();
    void stopScrollTimer();
    void draggingTick();
    void restoreSelection(Side side);
    void stopSelectionRestore();
    bool selectionRestoreRunning() const;
    // The tree shows the folder its pane shows again.
    void reselectShownFolder(Side side);

    static Side sideOf(View view);
    static bool isTree(View view);
    FolderTreeController* treeOf(Side side) const;
    FileListController* listOf(Side side) const;
    QString token() const;
    std::string bytesOf(const QString& text) const;
    QString textOf(const std::string& bytes) const;

    AppState& m_state;
    MainWindow& m_main;
    LocalPane m_local;
    RemotePane m_remote;
    ClipboardCommands& m_clipboard;
    Viewport m_ports[4];

    QPixmap m_icon;  // picIcon: the drag's own image
    QPixmap m_refusedIcon;
    bool m_dropRefused = false;
    QPersistentModelIndex m_highlight[2];
    // The press a drag may start from (ItemClicked, with the pressed view).
    bool m_itemClicked = false;
    QObject* m_pressedPort = nullptr;
    QPoint m_pressedAt;
    // The view whose moves the press on an item takes from it.
    QObject* m_movesTaken = nullptr;
    // The view a drag started from: the release the platform may still
    // deliver after the drag is none of the view's.
    QObject* m_swallowRelease = nullptr;
    // The tree a drag started from (0 local, 1 remote), -1 for a list.
    int m_sourceTree = -1;
    // The desktop's drag loop runs a drag of ours.
    bool m_ownDrag = false;
    // Another program's drag is over a view.
    bool m_outsideOver = false;
    QTimer* m_scroll = nullptr;    // tmrTVDragScroll
    QTimer* m_dragging = nullptr;  // tmrDragging
    QTimer* m_restore[2] = {};     // tmrRestoreLV1Selections, tmrRestoreLV2Selections
    int m_restoreTicks[2] = {};
};

}  // namespace tandrel
