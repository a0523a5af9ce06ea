// When a list and when a tree refuse what is dragged over them, each as one
// table: where the drag comes from, what the panes show, the node on the
// pointer's row, and whether the drop is refused.

#include <QTest>

#include "app/files/drop_rules.h"

// Lets Qt Test store the struct in a data column, which addColumn and QFETCH need. The macro has
// to stand at global scope, ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(tandrel::ListDrop)
Q_DECLARE_METATYPE(tandrel::TreeDrop)

namespace tandrel {
namespace {

// The defaults describe the ordinary case, a selected remote node and a linked peer, so a row
// spells these out only when one of them is what it tests.
ListDrop onList(Side target, DragSource source, const char* local, const char* remote,
                bool remoteNodeSelected = true, bool peerLinked = true) {
    ListDrop drop;
    drop.target = target;
    drop.source = source;
    drop.localPath = QString::fromUtf8(local);
    drop.remotePath = QString::fromUtf8(remote);
    drop.remoteNodeSelected = remoteNodeSelected;
    drop.peerLinked = peerLinked;
    return drop;
}

// key is the full path of the node under the pointer and text is its label. firstItem is the path
// of the first thing dragged, from which the item's own place can be told.
TreeDrop onTree(Side target, DragSource source, const char* key, const char* text,
                const char* firstItem, bool draggedNodeFound = true, bool peerLinked = true) {
    TreeDrop drop;
    drop.target = target;
    drop.source = source;
    drop.nodeKey = QString::fromUtf8(key);
    drop.nodeText = QString::fromUtf8(text);
    drop.firstItem = QString::fromUtf8(firstItem);
    drop.draggedNodeFound = draggedNodeFound;
    drop.peerLinked = peerLinked;
    return drop;
}

constexpr Side Local = Side::Local;
constexpr Side Remote = Side::Remote;
constexpr DragSource LocalTree = DragSource::LocalTree;
constexpr DragSource LocalList = DragSource::LocalList;
constexpr DragSource RemoteTree = DragSource::RemoteTree;
constexpr DragSource RemoteList = DragSource::RemoteList;
constexpr DragSource Outside = DragSource::Outside;

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it runs first and fills the table, then the slot of the same name runs once per row. Renaming
// one of a pair means renaming the other.
class DropRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void aListRefusesTreesItsOwnFilesAndAPaneWithoutAFolder_data() {
        QTest::addColumn<ListDrop>("drop");
        QTest::addColumn<bool>("refused");
        QTest::newRow("remote files onto the local folder shown")
            << onList(Local, RemoteList, "C:\\Data", "D:\\") << false;
        QTest::newRow("remote files, no local folder shown")
            << onList(Local, RemoteList, "", "D:\\") << true;
        QTest::newRow("a local folder onto the local list")
            << onList(Local, LocalTree, "C:\\Data", "D:\\") << true;
        QTest::newRow("a remote folder onto the local list")
            << onList(Local, RemoteTree, "C:\\Data", "D:\\") << true;
        QTest::newRow("local files onto their own list")
            << onList(Local, LocalList, "C:\\Data", "D:\\") << true;
        QTest::newRow("local files onto the remote folder shown")
            << onList(Remote, LocalList, "C:\\Data", "D:\\") << false;
        // The remote path is still filled in here, so the missing node selection alone must cause
        // the refusal.
        QTest::newRow("local files, no remote node selected")
            << onList(Remote, LocalList, "C:\\Data", "D:\\", false) << true;
        QTest::newRow("a local folder onto the remote list")
            << onList(Remote, LocalTree, "C:\\Data", "D:\\") << true;
        QTest::newRow("a remote folder onto the remote list")
            << onList(Remote, RemoteTree, "C:\\Data", "D:\\") << true;
        QTest::newRow("remote files onto their own list")
            << onList(Remote, RemoteList, "C:\\Data", "D:\\") << true;
        QTest::newRow("outside files onto the local folder shown")
            << onList(Local, Outside, "C:\\Data", "") << false;
        QTest::newRow("outside files, no local folder shown")
            << onList(Local, Outside, "", "D:\\") << true;
        // The empty local path does not matter, as only the pane dropped on counts.
        QTest::newRow("outside files onto the remote folder shown")
            << onList(Remote, Outside, "", "D:\\Work") << false;
        QTest::newRow("outside files, no remote folder shown")
            << onList(Remote, Outside, "C:\\Data", "") << true;
        // Path and node selection are both in order, which leaves the unlinked peer as the only
        // ground for refusing.
        QTest::newRow("outside files, no peer connected")
            << onList(Remote, Outside, "C:\\Data", "D:\\Work", true, false) << true;
    }
    void aListRefusesTreesItsOwnFilesAndAPaneWithoutAFolder() {
        // QFETCH finds a column by name and type, so both must agree with the addColumn calls.
        QFETCH(ListDrop, drop);
        QFETCH(bool, refused);
        QCOMPARE(listRefusesDrop(drop), refused);
    }

    void aTreeRefusesTheRootUnreadDrivesAndTheDraggedItemsOwnPlace_data() {
        QTest::addColumn<TreeDrop>("drop");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no node on the row")
            << onTree(Local, RemoteTree, "", "", "D:\\Work") << true;
        QTest::newRow("the root") << onTree(Local, RemoteTree, "Drives", "Drives", "D:\\Work")
                                  << true;
        // The key is a proper drive root, so the state can be told only from the node's label.
        QTest::newRow("a drive not ready")
            << onTree(Local, RemoteTree, "A:\\", "(A) Not Ready", "D:\\Work") << true;
        QTest::newRow("a drive not yet tried")
            << onTree(Remote, LocalList, "A:\\", "(A) Not Yet Tried", "C:\\Data\\a.txt") << true;
        QTest::newRow("a drive read")
            << onTree(Local, RemoteTree, "C:\\", "(C)", "D:\\Work") << false;
        // The label holds the same words as an unready drive, but the key is a folder below the
        // root, so the words must not count.
        QTest::newRow("a folder named like a drive state")
            << onTree(Local, RemoteTree, "C:\\Not Ready", "Not Ready", "D:\\Work") << false;
        QTest::newRow("local files onto their own folder")
            << onTree(Local, LocalList, "C:\\Data", "Data", "C:\\Data\\a.txt") << true;
        // The dragged file's folder is C:\Data and the node's key is C:\DATA, so the match has to
        // ignore letter case.
        QTest::newRow("local files onto their folder in another spelling")
            << onTree(Local, LocalList, "C:\\DATA", "DATA", "C:\\Data\\a.txt") << true;
        // The folder of C:\a.txt is the root, whose key ends in a backslash, unlike the key
        // C:\Data above. A comparison that cuts the backslash from one side only would miss this
        // row.
        QTest::newRow("local files onto a drive root they are in")
            << onTree(Local, LocalList, "C:\\", "(C)", "C:\\a.txt") << true;
        QTest::newRow("local files onto another local folder")
            << onTree(Local, LocalList, "C:\\Work", "Work", "C:\\Data\\a.txt") << false;
        // Equal paths on different sides are different places, so the sides must be compared as
        // well as the paths.
        QTest::newRow("local files onto a remote folder of the same path")
            << onTree(Remote, LocalList, "C:\\Data", "Data", "C:\\Data\\a.txt") << false;
        QTest::newRow("remote files onto their own folder")
            << onTree(Remote, RemoteList, "D:\\Work", "Work", "D:\\Work\\b.txt") << true;
        // Dropping C:\Data\Letters on C:\Data would leave it where it already is.
        QTest::newRow("a folder onto its parent")
            << onTree(Local, LocalTree, "C:\\Data", "Data", "C:\\Data\\Letters") << true;
        QTest::newRow("a folder onto itself")
            << onTree(Local, LocalTree, "C:\\Data\\Letters", "Letters", "C:\\Data\\Letters")
            << true;
        // Differs from the next row only in draggedNodeFound, so that flag alone decides between
        // them.
        QTest::newRow("a folder whose node is gone")
            << onTree(Local, LocalTree, "C:\\Work", "Work", "C:\\Data\\Letters", false) << true;
        QTest::newRow("a folder onto another folder of its tree")
            << onTree(Local, LocalTree, "C:\\Work", "Work", "C:\\Data\\Letters") << false;
        // The key D:\Work\Old is neither the dragged D:\Work nor its parent D:\, so the tree lets
        // the drag pass.
        QTest::newRow("a folder onto its own subfolder: the drop's box refuses it")
            << onTree(Remote, RemoteTree, "D:\\Work\\Old", "Old", "D:\\Work") << false;
        QTest::newRow("a remote folder onto its parent's path on this PC")
            << onTree(Local, RemoteTree, "D:\\", "(D)", "D:\\Work") << false;
        QTest::newRow("outside files onto a remote folder")
            << onTree(Remote, Outside, "D:\\Work", "Work", "") << false;
        QTest::newRow("outside files, no peer connected")
            << onTree(Remote, Outside, "D:\\Work", "Work", "", true, false) << true;
        // The peer counts only for a remote target; the row before has no peer either and is
        // refused.
        QTest::newRow("outside files onto a local folder without a peer")
            << onTree(Local, Outside, "C:\\Data", "Data", "", true, false) << false;
        QTest::newRow("outside files onto the root")
            << onTree(Local, Outside, "Drives", "Drives", "") << true;
    }
    void aTreeRefusesTheRootUnreadDrivesAndTheDraggedItemsOwnPlace() {
        QFETCH(TreeDrop, drop);
        QFETCH(bool, refused);
        QCOMPARE(treeRefusesDrop(drop), refused);
    }

    void viewNamesNameTheFourViewsAndNothingElse_data() {
        QTest::addColumn<QString>("name");
        // Kept as int, so DragSource needs no metatype declaration of its own.
        QTest::addColumn<int>("source");
        QTest::newRow("tvLocal") << "tvLocal" << int(LocalTree);
        QTest::newRow("lvLocal") << "lvLocal" << int(LocalList);
        QTest::newRow("tvRemote") << "tvRemote" << int(RemoteTree);
        QTest::newRow("lvRemote") << "lvRemote" << int(RemoteList);
        // View names are matched with their letter case, and an unknown name ends up as Outside.
        QTest::newRow("another case") << "LVLOCAL" << int(Outside);
        QTest::newRow("empty") << "" << int(Outside);
    }
    void viewNamesNameTheFourViewsAndNothingElse() {
        QFETCH(QString, name);
        QFETCH(int, source);
        const ClipView view = clipViewNamed(name.toStdString());
        QCOMPARE(int(dragSourceOf(view)), source);
        // The way back from view to name is checked for the four known views only. "LVLOCAL" and
        // the empty name both lead to Outside, so neither can be expected back.
        if (DragSource(source) != Outside) QCOMPARE(QString::fromLatin1(clipViewName(view)), name);
    }
};

}  // namespace tandrel

QTEST_GUILESS_MAIN(tandrel::DropRulesTest)
#include "drop_rules_qtest.moc"
