// Dragging between the four views of a window instance connected to a real
// serving instance. The desktop's drag loop cannot run on the offscreen
// platform, so a test starts the drag as the pointer's move would, then
// hands the views the drag's moves and its drop as the loop would.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "app/core/app_state.h"
#include "app/ui/commands/drag_drop.h"
#include "app/ui/kit/drag_images.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_tree.h"
#include "app/ui/panes/tree_nodes.h"
#include "app/ui/program/window_instance.h"
#include "support/screens.h"
#include "two_instance_fixture.h"

namespace tandrel {
namespace {

using Clip = std::vector<std::string>;

// The drag's move over `view` at `at` (viewport coordinates): whether the
// view takes a drop there.
bool moveOver(QTreeWidget* view, const QPoint& at, const QMimeData* data) {
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    return move.isAccepted();
}

// Moves over `view` and lets go there: whether the drop was taken.
bool dropOn(QTreeWidget* view, const QPoint& at, const QMimeData* data) {
    moveOver(view, at, data);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

QMimeData* filesOfAnotherProgram(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

}  // namespace

class DragDropTest : public TwoInstanceFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { makeCable(); }
    void init() {
        makePcs();
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            writeFile("window", (std::string("C/Out/") + name).c_str(), name);
        writeFile("window", "C/Out/Tree/t.txt", "tree");
        QDir(path("window")).mkpath(QStringLiteral("C/In"));
        writeFile("server", "C/Data/report.txt", "figures");
        writeFile("server", "C/Data/Letters/l.txt", "letter");
    }
    void cleanup() {
        // The press that started a drag ends away from the views.
        if (m_instance) QTest::mouseRelease(m_instance->window().statusBar(), Qt::LeftButton);
        stopInstances();
    }

    // Files dragged from the local list: the clipboard names them, the image
    // counts them, other programs get their native paths; the remote list
    // takes them, the root and their own folder refuse them with the
    // refusal's image, and a drag that drops nowhere leaves no clipboard.
    void aDragOfLocalFilesShowsItsImageAndTheViewsThatRefuseIt() {
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        AppState& state = m_instance->state();
        DragAndDrop& drag = m_instance->dragAndDrop();
        QTreeWidget* lvLocal = m_instance->window().localList();
        QTRY_COMPARE(lvLocal->topLevelItemCount(), 3);
        selectAndPress(lvLocal, {0, 1}, 1);
        // The press on one of the selected files keeps both selected.
        QCOMPARE(lvLocal->selectedItems().size(), 2);

        std::unique_ptr<QMimeData> data = drag.startDrag(lvLocal);
        QVERIFY(data);
        QCOMPARE(state.lstClipBoard.entries(),
                 (Clip{"", "lvLocal", "", "C:\\Out\\a.txt", "C:\\Out\\b.txt"}));
        const QString out = path("window") + QStringLiteral("/C/Out/");
        QCOMPARE(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(out + QStringLiteral("a.txt")),
                                            QUrl::fromLocalFile(out + QStringLiteral("b.txt"))}));
        const QImage image = drag.dragImage().toImage();
        QCOMPARE(image.size() / image.devicePixelRatio(), QSize(33, 33));
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
        QVERIFY(hasDarkPixels(image));

        QTreeWidget* lvRemote = m_instance->window().remoteList();
        QVERIFY(moveOver(lvRemote, lvRemote->viewport()->rect().center(), data.get()));
        QVERIFY(!drag.dropRefused());
        saveWithDragImage(lvRemote, lvRemote->viewport()->rect().center(),
                          QStringLiteral("drag_files_over_remote_list"));

        QTreeWidget* tvLocal = m_instance->window().localTree();
        const QPoint root = rowOf(tvLocal, FolderNodes::RootKey);
        QVERIFY(!moveOver(tvLocal, root, data.get()));
        QVERIFY(drag.dropRefused());
        QCOMPARE(drag.dropHighlight(Side::Local), tvLocal->topLevelItem(0));
        QCOMPARE(drag.dragImage().toImage(), refusedDragImage(state).toImage());
        saveWithDragImage(tvLocal, root, QStringLiteral("drag_files_refused_by_root"));
        QVERIFY(!moveOver(tvLocal, rowOf(tvLocal, QStringLiteral("C:\\Out")), data.get()));
        QVERIFY(moveOver(tvLocal, rowOf(tvLocal, QStringLiteral("C:\\In")), data.get()));
        QVERIFY(!moveOver(lvLocal, lvLocal->viewport()->rect().center(), data.get()));
        // Over a list, no tree keeps a highlight.
        QVERIFY(!drag.dropHighlight(Side::Local));

        drag.endDrag();
        QVERIFY(state.lstClipBoard.empty());
        QVERIFY(!state.LocalListMouseDown);
        QVERIFY(!state.TVDragScrollRunning);
    }

    // The pointer's own drag, which the offscreen platform ends at once
    // without a drop: the release after it is no click, so the pressed node
    // is not listed and both pressed files stay selected; the tree shows the
    // folder shown again, and no clipboard or drag state is left.
    void aDragThatDropsNowhereChangesNothing() {
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        AppState& state = m_instance->state();
        // On a real X server the drag runs until the button comes up, which
        // no test event gives it: Esc ends it there, as a person would.
        // The offscreen platform ends a drag at once, and Esc does nothing.
        QTimer escape;
        escape.setInterval(50);
        connect(&escape, &QTimer::timeout, [this] {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &m_instance->window(), Qt::Key_Escape);
        });
        escape.start();
        QTreeWidget* tvLocal = m_instance->window().localTree();
        pressNode(tvLocal, QStringLiteral("C:\\In"));
        const QPoint in = rowOf(tvLocal, QStringLiteral("C:\\In"));
        const QPoint away = in + QPoint(0, 3 * QApplication::startDragDistance());
        QTest::mouseMove(tvLocal->viewport(), away);
        QTest::mouseRelease(tvLocal->viewport(), Qt::LeftButton, Qt::NoModifier, in);
        QCOMPARE(state.views.pathLabel(Side::Local), QStringLiteral("C:\\Out"));
        QCOMPARE(FolderNodes::key(tvLocal->currentItem()), QStringLiteral("C:\\Out"));

        QTreeWidget* lvLocal = m_instance->window().localList();
        QTRY_COMPARE(lvLocal->topLevelItemCount(), 3);
        selectAndPress(lvLocal, {0, 1}, 1);
        const QPoint b = lvLocal->visualItemRect(lvLocal->topLevelItem(1)).center();
        QTest::mouseMove(lvLocal->viewport(), b + QPoint(3 * QApplication::startDragDistance(), 0));
        QTest::mouseRelease(lvLocal->viewport(), Qt::LeftButton, Qt::NoModifier, b);
        QCOMPARE(lvLocal->selectedItems().size(), 2);
        QVERIFY(state.lstClipBoard.empty());
        QVERIFY(!state.LocalListMouseDown);
        QVERIFY(!state.TVDragScrollRunning);
        test::saveScreen(&m_instance->window(), QStringLiteral("drag_dropped_nowhere"));
    }

    void localFilesDroppedOnTheRemoteListArriveOnThePeer() {
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        QTreeWidget* lvLocal = m_instance->window().localList();
        QTRY_COMPARE(lvLocal->topLevelItemCount(), 3);
        selectAndPress(lvLocal, {0, 2}, 0);
        std::unique_ptr<QMimeData> data = m_instance->dragAndDrop().startDrag(lvLocal);
        QVERIFY(data);
        QTreeWidget* lvRemote = m_instance->window().remoteList();
        QVERIFY(dropOn(lvRemote, lvRemote->viewport()->rect().center(), data.get()));
        m_instance->dragAndDrop().endDrag();

        QCOMPARE(readFile("server", "C/Data/a.txt"), std::string("a.txt"));
        QCOMPARE(readFile("server", "C/Data/c.txt"), std::string("c.txt"));
        QVERIFY(!exists("server", "C/Data/b.txt"));
        // Between the PCs a drag copies.
        QVERIFY(exists("window", "C/Out/a.txt"));
        QVERIFY(m_instance->state().lstClipBoard.empty());
        QVERIFY(!m_instance->state().LinkBusy);
        test::saveScreen(&m_instance->window(),
                         QStringLiteral("drag_files_dropped_on_remote_list"));
    }

    // A remote folder dropped onto a local folder is copied with its files,
    // and both panes show the folders they showed before.
    void aRemoteFolderDroppedOnALocalFolderIsCopied() {
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        QTreeWidget* tvRemote = m_instance->window().remoteTree();
        pressNode(tvRemote, QStringLiteral("C:\\Data\\Letters"));
        DragAndDrop& drag = m_instance->dragAndDrop();
        std::unique_ptr<QMimeData> data = drag.startDrag(tvRemote);
        QVERIFY(data);
        QCOMPARE(m_instance->state().lstClipBoard.entries(),
                 (Clip{"", "tvRemote", "", "C:\\Data\\Letters"}));
        QCOMPARE(drag.dragImage().toImage(), folderDragImage(m_instance->state()).toImage());
        QTreeWidget* tvLocal = m_instance->window().localTree();
        const QPoint in = rowOf(tvLocal, QStringLiteral("C:\\In"));
        QVERIFY(moveOver(tvLocal, in, data.get()));
        QCOMPARE(FolderNodes::key(drag.dropHighlight(Side::Local)), QStringLiteral("C:\\In"));
        saveWithDragImage(tvLocal, in, QStringLiteral("drag_folder_over_local_tree"));

        QVERIFY(dropOn(tvLocal, in, data.get()));
        drag.endDrag();
        QCOMPARE(readFile("window", "C/In/Letters/l.txt"), std::string("letter"));
        QVERIFY(exists("server", "C/Data/Letters/l.txt"));
        AppState& state = m_instance->state();
        QCOMPARE(state.views.pathLabel(Side::Local), QStringLiteral("C:\\Out"));
        QCOMPARE(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\Data"));
        QCOMPARE(FolderNodes::key(tvRemote->currentItem()), QStringLiteral("C:\\Data"));
        QVERIFY(!drag.dropHighlight(Side::Local));
        test::saveScreen(&m_instance->window(),
                         QStringLiteral("drag_folder_dropped_on_local_tree"));
    }

    // Within one drive a dragged folder moves, and so does its node.
    void aLocalFolderDroppedOnAFolderOfItsDriveMoves() {
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        QTreeWidget* tvLocal = m_instance->window().localTree();
        pressNode(tvLocal, QStringLiteral("C:\\Out\\Tree"));
        std::unique_ptr<QMimeData> data = m_instance->dragAndDrop().startDrag(tvLocal);
        QVERIFY(data);
        QVERIFY(dropOn(tvLocal, rowOf(tvLocal, QStringLiteral("C:\\In")), data.get()));
        m_instance->dragAndDrop().endDrag();

        QCOMPARE(readFile("window", "C/In/Tree/t.txt"), std::string("tree"));
        QVERIFY(!exists("window", "C/Out/Tree"));
        FolderNodes& nodes = m_instance->localPane().tree->nodes();
        QVERIFY(nodes.find(QStringLiteral("C:\\In\\Tree")));
        QVERIFY(!nodes.find(QStringLiteral("C:\\Out\\Tree")));
        test::saveScreen(&m_instance->window(), QStringLiteral("drag_folder_moved_in_local_tree"));
    }

    // Refused drops: nothing moves, no command runs, no clipboard stays.
    void aRefusedDropDropsNothing() {
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        QTreeWidget* tvLocal = m_instance->window().localTree();
        QTreeWidget* lvLocal = m_instance->window().localList();
        QTRY_COMPARE(lvLocal->topLevelItemCount(), 3);
        struct Case {
            const char* what;
            QTreeWidget* from;
            const char* dragged;  // a folder's key, or empty for the first file
            QTreeWidget* onto;
            QString at;  // the node on the row; empty for a list's middle
        };
        const Case cases[] = {
            {"a folder onto the root", tvLocal, "C:\\Out\\Tree", tvLocal, FolderNodes::RootKey},
            {"a folder onto its parent", tvLocal, "C:\\Out\\Tree", tvLocal,
             QStringLiteral("C:\\Out")},
            {"a folder onto itself", tvLocal, "C:\\Out\\Tree", tvLocal,
             QStringLiteral("C:\\Out\\Tree")},
            {"a folder onto a list", tvLocal, "C:\\Out\\Tree", lvLocal, QString()},
            {"files onto their folder", lvLocal, "", tvLocal, QStringLiteral("C:\\Out")},
            {"files onto their list", lvLocal, "", lvLocal, QString()},
        };
        for (const Case& c : cases) {
            if (*c.dragged) {
                pressNode(c.from, QString::fromLatin1(c.dragged));
            } else {
                selectAndPress(lvLocal, {0}, 0);
            }
            std::unique_ptr<QMimeData> data = m_instance->dragAndDrop().startDrag(c.from);
            QVERIFY2(data, c.what);
            const QPoint at =
                c.at.isEmpty() ? c.onto->viewport()->rect().center() : rowOf(c.onto, c.at);
            QVERIFY2(!dropOn(c.onto, at, data.get()), c.what);
            m_instance->dragAndDrop().endDrag();
            QVERIFY2(m_instance->state().lstClipBoard.empty(), c.what);
            QTest::mouseRelease(m_instance->window().statusBar(), Qt::LeftButton);
        }
        QCOMPARE(readFile("window", "C/Out/Tree/t.txt"), std::string("tree"));
        QCOMPARE(QDir(path("window") + QStringLiteral("/C/Out")).entryList(QDir::Files).size(), 3);
        QVERIFY(QDir(path("window") + QStringLiteral("/C/In")).isEmpty());
        QCOMPARE(m_instance->state().views.pathLabel(Side::Local), QStringLiteral("C:\\Out"));
        // The pressed node's selection went back to the folder shown.
        QCOMPARE(FolderNodes::key(tvLocal->currentItem()), QStringLiteral("C:\\Out"));
    }

    // Files another program drags onto the remote list go to the folder it
    // shows; onto a local folder node, into that folder.
    void filesOfAnotherProgramDroppedOnAViewArriveInItsFolder() {
        writeFile("window", "C/Elsewhere/outside.txt", "from a file manager");
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        const std::unique_ptr<QMimeData> data(
            filesOfAnotherProgram({path("window") + QStringLiteral("/C/Elsewhere/outside.txt")}));
        QTreeWidget* lvRemote = m_instance->window().remoteList();
        QVERIFY(dropOn(lvRemote, lvRemote->viewport()->rect().center(), data.get()));
        QTRY_COMPARE_WITH_TIMEOUT(readFile("server", "C/Data/outside.txt"),
                                  std::string("from a file manager"), 30000);
        QTRY_VERIFY(!m_instance->state().LinkBusy);
        QVERIFY(exists("window", "C/Elsewhere/outside.txt"));

        QTreeWidget* tvLocal = m_instance->window().localTree();
        QVERIFY(dropOn(tvLocal, rowOf(tvLocal, QStringLiteral("C:\\In")), data.get()));
        QTRY_COMPARE(readFile("window", "C/In/outside.txt"), std::string("from a file manager"));
        QTRY_VERIFY(!m_instance->state().LinkBusy);
        QVERIFY(!m_instance->dragAndDrop().dropHighlight(Side::Local));
        test::saveScreen(&m_instance->window(), QStringLiteral("drag_outside_files_dropped"));
    }

    // Held near a tree's bottom edge, a drag scrolls the tree a line a tick;
    // a drag of ours stops once the button is up, another program's once it
    // leaves the tree.
    void aDragNearATreesBottomEdgeScrollsIt() {
        for (int i = 0; i < 40; ++i)
            QDir(path("window")).mkpath(QStringLiteral("C/F%1").arg(i, 2, 10, QLatin1Char('0')));
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        AppState& state = m_instance->state();
        QTreeWidget* tvLocal = m_instance->window().localTree();
        tvLocal->scrollToTop();
        QScrollBar* bar = tvLocal->verticalScrollBar();
        QVERIFY(bar->maximum() > 3);
        const QPoint nearBottom(tvLocal->width() / 2, tvLocal->height() - 5);
        QCursor::setPos(tvLocal->mapToGlobal(nearBottom));
        QCOMPARE(tvLocal->mapFromGlobal(QCursor::pos()), nearBottom);
        const QPoint onViewport = tvLocal->viewport()->mapFrom(tvLocal, nearBottom);

        const std::unique_ptr<QMimeData> outside(
            filesOfAnotherProgram({path("window") + QStringLiteral("/C/Out/a.txt")}));
        moveOver(tvLocal, onViewport, outside.get());
        QVERIFY(state.TVDragScrollRunning);
        QTRY_VERIFY(bar->value() >= 3);
        test::saveScreen(&m_instance->window(), QStringLiteral("drag_scrolls_local_tree"));
        QDragLeaveEvent leave;
        QApplication::sendEvent(tvLocal->viewport(), &leave);
        QTRY_VERIFY(!state.TVDragScrollRunning);
        const int left = bar->value();

        // Our own drag scrolls while the button is held, and stops once it is up.
        pressNode(tvLocal, QStringLiteral("C:\\Out\\Tree"));
        std::unique_ptr<QMimeData> ours = m_instance->dragAndDrop().startDrag(tvLocal);
        QVERIFY(ours);
        tvLocal->scrollToTop();
        moveOver(tvLocal, onViewport, ours.get());
        QVERIFY(QGuiApplication::mouseButtons() & Qt::LeftButton);
        QTRY_VERIFY(bar->value() >= 2);
        QTest::mouseRelease(m_instance->window().statusBar(), Qt::LeftButton);
        QTRY_VERIFY(!state.TVDragScrollRunning);
        m_instance->dragAndDrop().endDrag();
        QVERIFY(left >= 3);
    }

  private:
    // Selects `rows` of a list and presses the left button on `pressed`.
    static void selectAndPress(QTreeWidget* list, const std::vector<int>& rows, int pressed) {
        list->clearSelection();
        for (int row : rows) list->topLevelItem(row)->setSelected(true);
        QTreeWidgetItem* item = list->topLevelItem(pressed);
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
    }

    // The node of `key` shown (its parents expanded and loaded), pressed.
    void pressNode(QTreeWidget* tree, const QString& key) {
        QTRY_VERIFY(tree->topLevelItemCount() > 0);
        FolderTreeController* controller =
            tree == m_instance->window().localTree()
                ? static_cast<FolderTreeController*>(m_instance->localPane().tree)
                : static_cast<FolderTreeController*>(m_instance->remotePane().tree);
        QStringList above;
        for (QString parent = FolderNodes::parentKey(key); !parent.isEmpty();
             parent = FolderNodes::parentKey(parent))
            above.prepend(parent);
        for (const QString& parent : above) {
            QTRY_VERIFY(controller->nodes().find(parent));
            controller->nodes().find(parent)->setExpanded(true);
        }
        QTRY_VERIFY(controller->nodes().find(key));
        QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rowOf(tree, key));
        QCOMPARE(controller->pressedNode(), controller->nodes().find(key));
    }

    // The middle of the row of the node of `key`, scrolled into sight.
    QPoint rowOf(QTreeWidget* tree, const QString& key) {
        FolderTreeController* controller =
            tree == m_instance->window().localTree()
                ? static_cast<FolderTreeController*>(m_instance->localPane().tree)
                : static_cast<FolderTreeController*>(m_instance->remotePane().tree);
        QTreeWidgetItem* node = controller->nodes().find(key);
        if (!node) return QPoint(-1, -1);
        tree->scrollToItem(node);
        return tree->visualItemRect(node).center();
    }

    static bool hasDarkPixels(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100) return true;
        return false;
    }

    // The window as the person sees it, the drag's image at the pointer.
    void saveWithDragImage(QTreeWidget* view, const QPoint& at, const QString& name) {
        QWidget& window = m_instance->window();
        QPixmap shot = window.grab();
        const QPixmap image = m_instance->dragAndDrop().dragImage();
        const QPoint pointer = view->viewport()->mapTo(&window, at);
        QPainter painter(&shot);
        painter.drawPixmap(
            pointer - QPoint(image.width(), image.height()) / 2 / image.devicePixelRatio(), image);
        painter.end();
        shot.save(test::saveScreen(nullptr, name));
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::DragDropTest)
#include "drag_drop_test.moc"
