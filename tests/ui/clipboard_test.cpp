// Cut, Copy and Paste through the real menu items of a window instance, against
// the real program serving in a second process: what the clipboard holds,
// pastes within each PC and between them, the folder that may not go into
// itself, a cut source kept when its copy stopped, the desktop's clipboard,
// files of other programs, and the drops the drag hands over.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "app/core/app_state.h"
#include "app/ui/commands/clipboard_commands.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_tree.h"
#include "app/ui/panes/tree_nodes.h"
#include "support/screens.h"
#include "two_instance_fixture.h"

namespace tandrel {
namespace {

// Drives the clipboard commands of a connected window instance and compares the clipboard entries,
// the files on both PCs and the message boxes with what is expected. Each test starts from the
// files init writes. The paste tests hand a table of PasteCase rows to runCases, which shows a
// folder, selects, cuts or copies, shows the target and pastes; the drop test fills the clipboard
// itself. A paste can stop in a modal window, so a timer set up by startBoxes must already be
// running to answer it and note its text in m_boxes. checkFiles then looks at the disk.
ContextMenu menuOf(const QString& item) {
    if (item.startsWith(QLatin1String("zLocalSubs_"))) return ContextMenu::LocalFolders;
    if (item.startsWith(QLatin1String("zLocalFiles_"))) return ContextMenu::LocalFiles;
    if (item.startsWith(QLatin1String("zRemoteSubs_"))) return ContextMenu::RemoteFolders;
    return ContextMenu::RemoteFiles;
}

// The short prefix covers the folder and the file menu of the local pane alike. Any other name
// counts as remote.
Side sideOf(const QString& item) {
    return item.startsWith(QLatin1String("zLocal")) ? Side::Local : Side::Remote;
}

// "window:C/Data/a.txt" or "server:..." as the PC and its relative path.
std::pair<std::string, std::string> pcPath(const char* entry) {
    const std::string text(entry);
    // Only the first colon divides: "window:C/Data/a.txt" gives "window" and "C/Data/a.txt". An
    // entry needs one, since without it both halves would be the whole text.
    const size_t colon = text.find(':');
    return {text.substr(0, colon), text.substr(colon + 1)};
}

// One Cut or Copy in one pane and a Paste in a pane, and what the PCs hold
// afterwards.
struct PasteCase {
    // Shown when a check fails. The rows are filled by position, so a new field belongs at the end
    // with a default, as the last two have, or the values of every table shift.
    const char* name;
    const char* takeFolder;  // shown in the pane of `take` first
    // When this is empty nothing is selected, and the folder shown in the tree is what gets cut or
    // copied.
    QStringList files;       // selected in its list; none for a folder menu
    const char* take;        // the Cut or Copy item
    // Removed with QFile::remove, so it has to name a file, not a folder.
    const char* vanish;      // removed before the paste ("pc:path"), or null
    const char* pasteFolder;
    const char* paste;             // the Paste item
    // Null presses cmd(0).
    const char* replaceAnswer;     // the button pressed in ConfirmReplaceXfer, or null
    // With "=" the whole content is compared. Without it the path only has to exist, which is the
    // form to use for folders.
    QStringList present;           // "pc:path=content" or "pc:path"
    QStringList absent;            // "pc:path"
    // Null is a check too: the paste must then show no message box at all.
    const char* box;               // the start of the one box shown, or null
    // Null leaves the panel unchecked.
    const char* status = nullptr;  // status panel 2 afterwards, or null
    // Selected too in the list of `take` before the paste; not pasted.
    const char* alsoSelected = nullptr;
};

}  // namespace

// One object runs all the tests, so the timer and the noted boxes live on from one test to the
// next. startBoxes resets them and cleanup stops the timer.
class ClipboardTest : public TwoInstanceFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { makeCable(); }
    // The environment variable is set before a test starts its instances, because a process takes
    // over its environment when it is launched.
    void init() {
        makePcs();
        // The serving instance's trash, and ours, within the test's folder.
        qputenv("XDG_DATA_HOME", (path("window") + QStringLiteral("/share")).toLocal8Bit());
        // The contents differ from file to file, so reading a target also tells which source it
        // came from.
        writeFile("window", "C/Data/a.txt", "a");
        writeFile("window", "C/Data/b.txt", "bb");
        writeFile("window", "C/Data/Sub/c.txt", "c");
        QDir(path("window")).mkpath(QStringLiteral("C/Other"));
        // Has the same folder and file name as C/Docs/Tree/t.txt on the server, so fetching that
        // folder into C:\Keep meets an existing file and raises the replace question.
        writeFile("window", "C/Keep/Tree/t.txt", "kept here");
        writeFile("server", "C/Docs/r.txt", "r");
        writeFile("server", "C/Docs/Tree/t.txt", "t");
        writeFile("server", "C/Docs/Tree/Deep/d.txt", "d");
        QDir(path("server")).mkpath(QStringLiteral("C/Box"));
        // The desktop's clipboard belongs to the application and outlives a test, so files offered
        // by an earlier one would still be there.
        QGuiApplication::clipboard()->clear();
    }
    // Also reached when a check failed halfway through a paste, with the timer still running.
    void cleanup() {
        stopBoxes();
        stopInstances();
    }

    // Each view's Cut and Copy fill the clipboard with the operation, the
    // view, no destination and the items in list order; those of the local
    // pane offer the files on the desktop's clipboard too.
    void cutAndCopyFillTheClipboardFromEachView() {
        startConnected(QStringLiteral("C:\\Data"), QStringLiteral("C:\\Docs"));
        // The lists count files only: a.txt and b.txt here, r.txt on the server. Sub and Tree are
        // not among them.
        waitForLists(2, 1);
        MainWindow& main = m_instance->window();
        // The first row selects b.txt before a.txt and still expects a.txt first, which proves
        // that the order is the list's and not that of the selection.
        const struct {
            const char* item;
            QStringList select;  // in this order
            bool byKey;          // Ctrl+X / Ctrl+C in the view instead of the menu
            std::vector<std::string> entries;
        } cases[] = {
            {"zLocalFiles_Copy",
             {"b.txt", "a.txt"},
             false,
             {"Copy", "lvLocal", "", "C:\\Data\\a.txt", "C:\\Data\\b.txt"}},
            {"zLocalSubs_Cut", {}, false, {"Cut", "tvLocal", "", "C:\\Data"}},
            {"zRemoteFiles_Cut", {"r.txt"}, false, {"Cut", "lvRemote", "", "C:\\Docs\\r.txt"}},
            {"zRemoteSubs_Copy", {}, false, {"Copy", "tvRemote", "", "C:\\Docs"}},
            {"zLocalFiles_Cut", {"a.txt"}, true, {"Cut", "lvLocal", "", "C:\\Data\\a.txt"}},
            {"zRemoteSubs_Copy", {}, true, {"Copy", "tvRemote", "", "C:\\Docs"}},
        };
        for (const auto& c : cases) {
            const QString item = QString::fromLatin1(c.item);
            const Side side = sideOf(item);
            QTreeWidget* files = main.list(side);
            files->clearSelection();
            for (const QString& name : c.select) select(files, name);
            if (QTest::currentTestFailed()) return;
            // Kept to compare with afterwards: a Cut or Copy in the remote pane must leave the
            // desktop's clipboard as it was.
            const QList<QUrl> before = offeredUrls();
            if (c.byKey) {
                // The keys go to the view that has the focus, so a folder menu's row needs the
                // tree and a file menu's row the list.
                QTreeWidget* view = menuOf(item) == ContextMenu::LocalFolders ||
                                            menuOf(item) == ContextMenu::RemoteFolders
                                        ? main.tree(side)
                                        : files;
                // A widget has the keyboard focus only while its window is the active one, so the
                // activation is waited for before the focus is set and the key sent.
                main.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&main));
                view->setFocus();
                QTRY_VERIFY(view->hasFocus());
                QTest::keyClick(view, item.endsWith(QLatin1String("Cut")) ? Qt::Key_X : Qt::Key_C,
                                Qt::ControlModifier);
            } else {
                choose(item);
                if (QTest::currentTestFailed()) return;
            }
            QCOMPARE(m_instance->state().lstClipBoard.entries(), c.entries);
            // The remote items are no files of this PC, so there is no local address to offer. The
            // rest of the loop applies to the local pane alone.
            if (side == Side::Remote) {
                QCOMPARE(offeredUrls(), before);
                continue;
            }
            QList<QUrl> urls;
            // This format has the word cut or copy on its first line and then one encoded address
            // per line, with no line break after the last.
            QByteArray copied = c.entries[0] == "Cut" ? "cut" : "copy";
            // The first three entries are the operation, the view and the destination; the items
            // start at index 3.
            for (size_t i = 3; i < c.entries.size(); ++i) {
                // Cuts off the drive: "C:\Data\a.txt" becomes "Data/a.txt", which is then looked
                // up below the folder that serves as drive C.
                QString relative = QString::fromStdString(c.entries[i].substr(3));
                relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
                urls << QUrl::fromLocalFile(path("window") + QStringLiteral("/C/") + relative);
                copied += '\n' + urls.back().toEncoded();
            }
            const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
            QVERIFY(offered);
            QCOMPARE(offered->urls(), urls);
            QCOMPARE(offered->data(QStringLiteral("x-special/gnome-copied-files")), copied);
        }
        // What this instance offered is not another program's: the remote
        // pane's Paste does not take it.
        m_instance->state().lstClipBoard.clear();
        // Only the instance's own entries are gone by now. The address offered by the last local
        // row is still on the desktop's clipboard.
        list(Side::Remote)->clearSelection();
        main.updateContextMenu(ContextMenu::RemoteFiles);
        QVERIFY(!main.menuItem(QStringLiteral("zRemoteFiles_Paste"))->isEnabled());
    }

    // The rows build on each other, so their order matters. The first makes the "a - Copy.txt"
    // that the last one copies and then loses, and the third moves Sub into C:\Other, where the
    // fourth and the fifth need it.
    void pastingWithinThisPC() {
        startConnected(QStringLiteral("C:\\Data"), QStringLiteral("C:\\Docs"));
        waitForLists(2, 1);
        const PasteCase cases[] = {
            {"a copy into the files' own folder takes a new name",
             "C:\\Data",
             {"a.txt"},
             "zLocalFiles_Copy",
             nullptr,
             "C:\\Data",
             "zLocalFiles_Paste",
             nullptr,
             {"window:C/Data/a - Copy.txt=a", "window:C/Data/a.txt=a"},
             {},
             nullptr},
            {"cut files move into the folder shown",
             "C:\\Data",
             {"b.txt"},
             "zLocalFiles_Cut",
             nullptr,
             "C:\\Other",
             "zLocalSubs_Paste",
             nullptr,
             {"window:C/Other/b.txt=bb"},
             {"window:C/Data/b.txt"},
             nullptr},
            {"a cut folder moves with its files",
             "C:\\Data\\Sub",
             {},
             "zLocalSubs_Cut",
             nullptr,
             "C:\\Other",
             "zLocalSubs_Paste",
             nullptr,
             {"window:C/Other/Sub/c.txt=c"},
             {"window:C/Data/Sub"},
             nullptr},
            {"a folder does not go into its own subfolder",
             "C:\\Other",
             {},
             "zLocalSubs_Copy",
             nullptr,
             "C:\\Other\\Sub",
             "zLocalSubs_Paste",
             nullptr,
             {"window:C/Other/Sub/c.txt=c"},
             {"window:C/Other/Sub/Other"},
             "Cannot copy Other: The destination folder is a subfolder of the source folder."},
            {"files whose source vanished are reported and the rest pasted",
             "C:\\Data",
             {"a - Copy.txt", "a.txt"},
             "zLocalFiles_Copy",
             "window:C/Data/a - Copy.txt",
             "C:\\Other\\Sub",
             "zLocalSubs_Paste",
             nullptr,
             {"window:C/Other/Sub/a.txt=a"},
             {"window:C/Other/Sub/a - Copy.txt"},
             "These items no longer exist, so they were left out:"},
        };
        runCases(cases);
        if (QTest::currentTestFailed()) return;
        // The moved folder's node went with it.
        FolderNodes& nodes = m_instance->localPane().tree->nodes();
        // Looks at the tree's own nodes, as the rows above have only checked the disk.
        QVERIFY(!nodes.find(QStringLiteral("C:\\Data\\Sub")));
        QVERIFY(nodes.find(QStringLiteral("C:\\Other\\Sub")));
        test::saveScreen(&m_instance->window(), QStringLiteral("clipboard_paste_local"));
    }

    // The second row moves Tree into C:\Box, which gives the third a subfolder of Box to paste Box
    // into. The refused paste has to leave the files where they are.
    void pastingWithinTheRemotePC() {
        startConnected(QStringLiteral("C:\\Data"), QStringLiteral("C:\\Docs"));
        waitForLists(2, 1);
        const PasteCase cases[] = {
            {"a copy into the files' own folder takes a new name",
             "C:\\Docs",
             {"r.txt"},
             "zRemoteFiles_Copy",
             nullptr,
             "C:\\Docs",
             "zRemoteFiles_Paste",
             nullptr,
             {"server:C/Docs/r - Copy.txt=r", "server:C/Docs/r.txt=r"},
             {},
             nullptr},
            {"a cut folder moves with its subfolders",
             "C:\\Docs\\Tree",
             {},
             "zRemoteSubs_Cut",
             nullptr,
             "C:\\Box",
             "zRemoteSubs_Paste",
             nullptr,
             {"server:C/Box/Tree/t.txt=t", "server:C/Box/Tree/Deep/d.txt=d"},
             {"server:C/Docs/Tree"},
             nullptr},
            {"a folder does not go into its own subfolder",
             "C:\\Box",
             {},
             "zRemoteSubs_Cut",
             nullptr,
             "C:\\Box\\Tree",
             "zRemoteSubs_Paste",
             nullptr,
             {"server:C/Box/Tree/t.txt=t"},
             {"server:C/Box/Tree/Box"},
             "Cannot move Box: The destination folder is a subfolder of the source folder."},
        };
        runCases(cases);
        if (QTest::currentTestFailed()) return;
        QTreeWidget* remote = list(Side::Remote);
        QCOMPARE(m_instance->state().views.pathLabel(Side::Remote),
                 QStringLiteral("C:\\Box\\Tree"));
        // The refused paste leaves the pane on the target folder. Its one entry is t.txt; the
        // subfolder Deep does not count.
        QCOMPARE(remote->topLevelItemCount(), 1);
        FolderNodes& nodes = m_instance->remotePane().tree->nodes();
        QVERIFY(!nodes.find(QStringLiteral("C:\\Docs\\Tree")));
        QVERIFY(nodes.find(QStringLiteral("C:\\Box\\Tree")));
        test::saveScreen(&m_instance->window(), QStringLiteral("clipboard_paste_remote"));
    }

    // The order of the rows matters here too. The first puts a.txt and b.txt into C:\Docs, where
    // the last one fetches them. The cancelled move must leave C:\Docs\Tree whole, because the
    // next row moves the same folder for good. Sub is first copied and later cut, so the copy may
    // not take anything away from it.
    void pastingBetweenThePCs() {
        startConnected(QStringLiteral("C:\\Data"), QStringLiteral("C:\\Docs"));
        waitForLists(2, 1);
        const PasteCase cases[] = {
            {"copied local files go to the remote folder",
             "C:\\Data",
             {"a.txt", "b.txt"},
             "zLocalFiles_Copy",
             nullptr,
             "C:\\Docs",
             "zRemoteFiles_Paste",
             nullptr,
             {"server:C/Docs/a.txt=a", "server:C/Docs/b.txt=bb", "window:C/Data/a.txt"},
             {},
             nullptr},
            {"cut remote files move to this PC",
             "C:\\Docs",
             {"r.txt"},
             "zRemoteFiles_Cut",
             nullptr,
             "C:\\Other",
             "zLocalSubs_Paste",
             nullptr,
             {"window:C/Other/r.txt=r"},
             {"server:C/Docs/r.txt"},
             nullptr},
            {"only the clipboard's files go, not those selected since",
             "C:\\Data",
             {"a.txt"},
             "zLocalFiles_Copy",
             nullptr,
             "C:\\Box",
             "zRemoteSubs_Paste",
             nullptr,
             {"server:C/Box/a.txt=a"},
             {"server:C/Box/b.txt"},
             nullptr,
             nullptr,
             "b.txt"},
            {"a copied local folder goes into a remote folder",
             "C:\\Data\\Sub",
             {},
             "zLocalSubs_Copy",
             nullptr,
             "C:\\Box",
             "zRemoteSubs_Paste",
             nullptr,
             {"server:C/Box/Sub/c.txt=c", "window:C/Data/Sub/c.txt=c"},
             {},
             nullptr},
            {"a cut remote folder whose copy was cancelled stays",
             "C:\\Docs\\Tree",
             {},
             "zRemoteSubs_Cut",
             nullptr,
             "C:\\Keep",
             "zLocalSubs_Paste",
             "cmd(4)",
             {"server:C/Docs/Tree/t.txt=t", "server:C/Docs/Tree/Deep/d.txt=d",
              "window:C/Keep/Tree/t.txt=kept here"},
             {"window:C/Keep/Tree/Deep/d.txt"},
             nullptr,
             "Not every file of the folder was moved, so its source folder was kept."},
            // Each moved file goes to the peer's trash, then the emptied folder.
            {"a cut remote folder copied whole leaves the peer",
             "C:\\Docs\\Tree",
             {},
             "zRemoteSubs_Cut",
             nullptr,
             "C:\\Other",
             "zLocalSubs_Paste",
             nullptr,
             {"window:C/Other/Tree/t.txt=t", "window:C/Other/Tree/Deep/d.txt=d",
              "window:share/Trash/files/d.txt=d", "window:share/Trash/files/Tree/Deep"},
             {"server:C/Docs/Tree"},
             nullptr},
            {"a cut local folder's files move to the peer",
             "C:\\Data\\Sub",
             {},
             "zLocalSubs_Cut",
             nullptr,
             "C:\\Docs",
             "zRemoteSubs_Paste",
             nullptr,
             {"server:C/Docs/Sub/c.txt=c", "window:C/Data/Sub"},
             {"window:C/Data/Sub/c.txt"},
             nullptr},
            {"remote files whose source vanished are reported and the rest fetched",
             "C:\\Docs",
             {"a.txt", "b.txt"},
             "zRemoteFiles_Copy",
             "server:C/Docs/b.txt",
             "C:\\Other",
             "zLocalSubs_Paste",
             nullptr,
             {"window:C/Other/a.txt=a"},
             {"window:C/Other/b.txt"},
             "These items no longer exist, so they were left out:"},
        };
        runCases(cases);
        if (QTest::currentTestFailed()) return;
        // The tree no longer shows the local folder whose files went.
        QVERIFY(!m_instance->localPane().tree->nodes().find(QStringLiteral("C:\\Data\\Sub")));
        QVERIFY(!m_instance->state().LinkBusy);
        test::saveScreen(&m_instance->window(), QStringLiteral("clipboard_paste_between"));
    }

    // Files another program put on the desktop's clipboard: those on this
    // PC's drives go to the peer, those on none are named in a box.
    void filesOfOtherProgramsArriveOnThePeer() {
        // Lies beside the folder that serves as drive C and not in it, so it has no path on a
        // drive of this PC.
        writeFile("window", "elsewhere/x.txt", "x");
        startConnected(QStringLiteral("C:\\Data"), QStringLiteral("C:\\Box"));
        waitForLists(2, 0);
        // Not deleted here, because the clipboard takes ownership of the data in setMimeData.
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path("window") + QStringLiteral("/C/Data/a.txt")),
                       QUrl::fromLocalFile(path("window") + QStringLiteral("/C/Data/Sub")),
                       QUrl::fromLocalFile(path("window") + QStringLiteral("/elsewhere/x.txt"))});
        QGuiApplication::clipboard()->setMimeData(data);
        // Has to run before the item is chosen: the box holds up the paste until something closes
        // it.
        startBoxes(nullptr);
        choose(QStringLiteral("zRemoteFiles_Paste"));
        if (QTest::currentTestFailed()) return;
        // One box for the whole paste. It names the file that cannot go, and the file and the
        // folder on drive C still arrive.
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].startsWith(QStringLiteral(
                     "These items lie on none of this PC's drives, so they cannot be sent:")),
                 qPrintable(m_boxes[0]));
        QVERIFY(m_boxes[0].contains(QStringLiteral("elsewhere/x.txt")));
        QCOMPARE(readFile("server", "C/Box/a.txt"), std::string("a"));
        QCOMPARE(readFile("server", "C/Box/Sub/c.txt"), std::string("c"));
        QVERIFY(!exists("server", "C/Box/x.txt"));
        // The paste leaves both panes on the folders they showed before.
        QCOMPARE(m_instance->state().views.pathLabel(Side::Remote), QStringLiteral("C:\\Box"));
        QCOMPARE(m_instance->state().views.pathLabel(Side::Local), QStringLiteral("C:\\Data"));
        test::saveScreen(&m_instance->window(), QStringLiteral("clipboard_paste_outside"));

        // Dropped onto this PC's pane the shell copies them, wherever they are.
        m_instance->clipboard().pasteOutsideFiles(
            Side::Local, QStringLiteral("C:\\Other"),
            {path("window") + QStringLiteral("/elsewhere/x.txt"),
             path("window") + QStringLiteral("/C/Data/a.txt")});
        QCOMPARE(readFile("window", "C/Other/x.txt"), std::string("x"));
        QCOMPARE(readFile("window", "C/Other/a.txt"), std::string("a"));
        // The file stays where it was, so it was copied and not moved.
        QVERIFY(exists("window", "elsewhere/x.txt"));
    }

    // The drops a drag hands over (the clipboard as the drag start leaves
    // it): within one drive a folder moves, between the PCs files are copied.
    void dropsCopyOrMoveAsTheirTargetsSay() {
        startConnected(QStringLiteral("C:\\Data"), QStringLiteral("C:\\Docs"));
        waitForLists(2, 1);
        AppState& state = m_instance->state();
        ClipboardCommands& clipboard = m_instance->clipboard();
        // Started once for all the drops, so the check after the loop covers the boxes of every
        // row. The timer is stopped in cleanup.
        startBoxes(nullptr);
        // The first entry, the operation, is empty: a drag has not settled on cut or copy, and the
        // drop decides it by source and target. The third row drops into the C:\Other\Sub that the
        // first one made.
        const struct {
            const char* name;
            std::vector<std::string> drag;
            std::function<void()> drop;
            QStringList present, absent;
        } cases[] = {
            {"a local folder onto a folder of its drive moves",
             {"", "tvLocal", "", "C:\\Data\\Sub"},
             [&] { clipboard.dropOnTree(Side::Local, QStringLiteral("C:\\Other")); },
             {"window:C/Other/Sub/c.txt=c"},
             {"window:C/Data/Sub"}},
            {"local files onto the remote list are copied there",
             {"", "lvLocal", "", "C:\\Data\\a.txt"},
             [&] { clipboard.dropOnList(Side::Remote); },
             {"server:C/Docs/a.txt=a", "window:C/Data/a.txt"},
             {}},
            {"a remote folder onto a local folder is copied",
             {"", "tvRemote", "", "C:\\Docs\\Tree"},
             [&] { clipboard.dropOnTree(Side::Local, QStringLiteral("C:\\Other\\Sub")); },
             {"window:C/Other/Sub/Tree/Deep/d.txt=d", "server:C/Docs/Tree/t.txt"},
             {}},
            {"remote files onto a remote folder of their drive move",
             {"", "lvRemote", "", "C:\\Docs\\r.txt"},
             [&] { clipboard.dropOnTree(Side::Remote, QStringLiteral("C:\\Box")); },
             {"server:C/Box/r.txt=r"},
             {"server:C/Docs/r.txt"}},
        };
        for (const auto& c : cases) {
            // Filled anew for each row, since a drop leaves the clipboard empty.
            state.lstClipBoard = ProgramClipboard::fromEntries(c.drag);
            c.drop();
            QVERIFY2(state.lstClipBoard.empty(), c.name);
            checkFiles(c.name, c.present, c.absent);
            if (QTest::currentTestFailed()) return;
        }
        QVERIFY(m_boxes.isEmpty());
        // Both panes show what they showed before the folder copy.
        QCOMPARE(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\Docs"));
        test::saveScreen(&m_instance->window(), QStringLiteral("clipboard_drops"));
    }

  private:
    QTreeWidget* list(Side side) { return m_instance->window().list(side); }

    static QList<QUrl> offeredUrls() {
        // Qt's pointer may become invalid once the clipboard changes, so the addresses are handed
        // out as a list of their own. No data counts as no addresses.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->urls() : QList<QUrl>();
    }

    // The lists fill some time after the connection stands, so the counts are polled, for up to 30
    // seconds each.
    void waitForLists(int local, int remote) {
        QTRY_COMPARE_WITH_TIMEOUT(list(Side::Local)->topLevelItemCount(), local, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(list(Side::Remote)->topLevelItemCount(), remote, 30000);
    }

    static void select(QTreeWidget* view, const QString& name) {
        // The whole name has to match, though not its case. Exactly one hit is required, so a
        // missing file fails here and not later as an odd paste.
        const QList<QTreeWidgetItem*> found = view->findItems(name, Qt::MatchFixedString);
        QVERIFY2(found.size() == 1, qPrintable(name));
        found[0]->setSelected(true);
    }

    // The item as the person chooses it: the menu's rules first.
    void choose(const QString& item) {
        MainWindow& main = m_instance->window();
        // This sets which items are enabled for the current selection and clipboard, so it has to
        // come before the check.
        main.updateContextMenu(menuOf(item));
        QAction* action = main.menuItem(item);
        // Triggering a disabled action does nothing at all, so without this check a forbidden item
        // would look like a command without effect.
        QVERIFY2(action && action->isEnabled(), qPrintable(item));
        // The callers look at the files straight afterwards, so they count on the command having
        // finished when this returns.
        action->trigger();
    }

    void showFolder(Side side, const QString& folder) {
        if (side == Side::Local) {
            m_instance->localPane().tree->openFolder(folder);
        } else {
            m_instance->remotePane().tree->openFolder(folder);
        }
        // Makes sure that the pane really went there. Otherwise the next Cut or Paste would work
        // on the folder shown before.
        QCOMPARE(m_instance->state().views.pathLabel(side), folder);
    }

    // Message boxes are read and closed; the transfer's replace question is
    // answered with `replaceAnswer` (Yes when null).
    void startBoxes(const char* replaceAnswer) {
        // Starts the count anew, so the checks on m_boxes see only what came up since this call.
        m_boxes.clear();
        m_replaceAnswer = QString::fromLatin1(replaceAnswer ? replaceAnswer : "cmd(0)");
        m_answering.setInterval(10);
        // Drops the connection of the previous call. Without this each call would add one more,
        // and a single box would be handled several times per tick.
        m_answering.disconnect();
        connect(&m_answering, &QTimer::timeout, this, [this] {
            // A modal window runs an event loop of its own, in which the timer goes on firing.
            // That is how it gets at a window while the command that opened it is still waiting.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // A box that comes back again and again (Retry) is cancelled.
                const bool again = m_boxes.contains(box->text());
                // Noted on every appearance, repeats included, because the size of the list is
                // also the limit used below.
                m_boxes << box->text();
                // A box that repeats gets no second picture.
                if (!again)
                    test::saveScreen(box, QStringLiteral("clipboard_box_%1_%2")
                                              .arg(QLatin1String(QTest::currentTestFunction()))
                                              .arg(m_boxes.size()));
                // Return presses the default button. The box is already counted at this point, so
                // the first ten get Return and the eleventh is the first to get Escape.
                QTest::keyClick(box, m_boxes.size() > 10 ? Qt::Key_Escape : Qt::Key_Return);
            } else if (modal->objectName() == QLatin1String("ConfirmReplaceXfer")) {
                // If the button is not found the window stays open, and the next tick tries again.
                if (auto* button = modal->findChild<QPushButton*>(m_replaceAnswer)) button->click();
            } else if (modal->objectName() == QLatin1String("ConfirmReplaceRemote")) {
                // This question gets cmd(0) whatever replaceAnswer says.
                if (auto* button = modal->findChild<QPushButton*>(QStringLiteral("cmd(0)")))
                    button->click();
            }
        });
        m_answering.start();
    }
    void stopBoxes() { m_answering.stop(); }

    // Runs the rows one after the other on the same two PCs and stops at the first that fails,
    // since later rows may need the files it should have left. The size of the table is taken from
    // the array.
    template <size_t N>
    void runCases(const PasteCase (&cases)[N]) {
        AppState& state = m_instance->state();
        for (const PasteCase& c : cases) {
            const QString take = QString::fromLatin1(c.take);
            const QString paste = QString::fromLatin1(c.paste);
            showFolder(sideOf(take), QString::fromLatin1(c.takeFolder));
            // A failed QVERIFY returns only from the helper it stands in, so the caller has to
            // ask, or it would go on with a broken state. The same holds after each helper below.
            if (QTest::currentTestFailed()) return;
            // Selecting adds to what is selected already, so files left over from the previous row
            // would be taken along.
            list(sideOf(take))->clearSelection();
            for (const QString& name : c.files) select(list(sideOf(take)), name);
            if (QTest::currentTestFailed()) return;
            choose(take);
            if (QTest::currentTestFailed()) return;
            // Without this, the check for an empty clipboard after the paste would also pass if
            // nothing had ever been put there.
            QVERIFY2(!state.lstClipBoard.items.empty(), c.name);
            if (c.vanish) {
                // Removed only now, when the clipboard already names the file, so it is the paste
                // that finds it missing.
                const auto [pc, relative] = pcPath(c.vanish);
                QVERIFY(QFile::remove(path(pc.c_str()) + QLatin1Char('/') +
                                      QString::fromStdString(relative)));
            }
            // Done while the source folder is still shown. A paste that went by the selection
            // instead of the clipboard would send this file too.
            if (c.alsoSelected) select(list(sideOf(take)), QString::fromLatin1(c.alsoSelected));
            if (QTest::currentTestFailed()) return;
            showFolder(sideOf(paste), QString::fromLatin1(c.pasteFolder));
            if (QTest::currentTestFailed()) return;
            list(sideOf(paste))->clearSelection();
            // Started after the Cut or Copy, so the boxes counted below are those of the paste.
            startBoxes(c.replaceAnswer);
            choose(paste);
            if (QTest::currentTestFailed()) return;
            stopBoxes();
            QVERIFY2(state.lstClipBoard.empty(), c.name);
            // The link has to be free again after every paste, also after one that was refused or
            // cancelled, or the next row could not use it.
            QVERIFY2(!state.LinkBusy, c.name);
            // Exactly one box is allowed, so a paste that reports the same trouble twice fails as
            // well.
            if (c.box) {
                QVERIFY2(m_boxes.size() == 1, c.name);
                QVERIFY2(m_boxes[0].startsWith(QString::fromLatin1(c.box)), qPrintable(m_boxes[0]));
            } else {
                QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(QLatin1Char('|'))));
            }
            if (c.status)
                QCOMPARE(state.views.statusText(ViewState::MessagePanel),
                         QString::fromLatin1(c.status));
            checkFiles(c.name, c.present, c.absent);
            if (QTest::currentTestFailed()) return;
            // A paste serves once: the item is off until the next Cut or Copy.
            m_instance->window().updateContextMenu(menuOf(paste));
            QVERIFY2(!m_instance->window().menuItem(paste)->isEnabled(), c.name);
        }
    }

    // An entry is "pc:path", and one in `present` may add "=content". The name of the case goes
    // into the message, because several cases share these lines.
    void checkFiles(const char* name, const QStringList& present, const QStringList& absent) {
        for (const QString& entry : present) {
            // "server:C/Docs/a.txt=a" gives "server:C/Docs/a.txt" here, and the part after the
            // sign is compared as content further down.
            const QString file = entry.section(QLatin1Char('='), 0, 0);
            // The Latin-1 bytes live only until the end of this statement, which is enough because
            // pcPath returns strings of its own.
            const auto [pc, relative] = pcPath(file.toLatin1().constData());
            QVERIFY2(exists(pc.c_str(), relative.c_str()),
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + file));
            // Takes everything after the first "=", so a content may hold that sign itself, but a
            // path may not.
            if (entry.contains(QLatin1Char('=')))
                QCOMPARE(readFile(pc.c_str(), relative.c_str()),
                         entry.section(QLatin1Char('='), 1).toStdString());
        }
        // These entries are used whole as paths, so a content must not be added to them.
        for (const QString& entry : absent) {
            const auto [pc, relative] = pcPath(entry.toLatin1().constData());
            QVERIFY2(!exists(pc.c_str(), relative.c_str()),
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + entry));
        }
    }

    // Ticks every 10 ms between startBoxes and stopBoxes.
    QTimer m_answering;
    // The texts of the message boxes since the last startBoxes, in the order they came. The
    // replace questions are not among them.
    QStringList m_boxes;
    // The object name of the button to press, such as "cmd(4)", not its caption.
    QString m_replaceAnswer;
};

}  // namespace tandrel

// The test class with its Q_OBJECT stands in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(tandrel::ClipboardTest)
#include "clipboard_test.moc"
