// The file lists on their real widgets: the local list over a temporary
// drive C, the remote list over a scripted peer. Sorting, selecting,
// renaming and the keys go through the mouse and the keyboard.

#include <memory>

#include <sys/stat.h>

#include <QApplication>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/files/list_item_record.h"
#include "app/ui/panes/list_items.h"
#include "pane_fixture.h"
#include "platform/file_time.h"
#include "support/screens.h"
#include "support/zone_scope.h"

namespace tandrel {

using test::PaneFixture;

// Takes the URLs the lists ask the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

class FileListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PaneFixture> f;

    static void clickHeader(QTreeWidget* list, int column) {
        QHeaderView* header = list->header();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 8, header->height() / 2));
    }
    static QTreeWidgetItem* row(QTreeWidget* list, const QString& name) {
        const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void clickRow(QTreeWidget* list, const QString& name,
                         Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(row(list, name)).center());
    }
    QTimer* renameTimer() const {
        return f->local.list->findChild<QTimer*>(QStringLiteral("tmrRenameAfterClick"));
    }
    static void renameTo(QTreeWidget* list, const QString& name) {
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = list->viewport()->findChild<QLineEdit*>()) != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands the name on before it goes; deliver it.
        QTRY_VERIFY(!list->viewport()->findChild<QLineEdit*>());
        QCoreApplication::sendPostedEvents();
    }
    LocalFileList& local() const { return *f->local.list; }
    RemoteFileList& remote() const { return *f->remote.list; }

    // Files of many sizes in C:\Sizes, with write times in a known order.
    void sizedFiles() {
        f->folder(QStringLiteral("Sizes"));
        f->file(QStringLiteral("Sizes/small.txt"), std::string(9000, 'x'));
        f->sparse(QStringLiteral("Sizes/medium.bin"), 10'000'000);
        f->sparse(QStringLiteral("Sizes/three.iso"), 3'000'000'000ULL);
        f->sparse(QStringLiteral("Sizes/five.iso"), 5'368'709'120ULL);
        f->writeTime(QStringLiteral("Sizes/small.txt"), 1'700'000'300);
        f->writeTime(QStringLiteral("Sizes/medium.bin"), 1'700'000'100);
        f->writeTime(QStringLiteral("Sizes/three.iso"), 1'700'000'400);
        f->writeTime(QStringLiteral("Sizes/five.iso"), 1'700'000'200);
    }

    // The peer's C:\Data: two files, and names that would leave the folder.
    void samplePeer() {
        f->state.RemoteDriveList = "C5";
        f->peer.answer = [](int code, const std::string& payload) -> std::optional<std::string> {
            if (code == 38 && payload == "C:\\Data")
                return "C 0*4|readme.txt*1500*-463451904*31150823|big.iso*5368709120*0*31150823|"
                       "..\\..\\evil*1*0*0|x/y*1*0*0|";
            if (code == 38) return "C 0*0|";
            if (code == 54) return "C 0*No****";
            if (code == 84) return "C 0";
            return std::nullopt;
        };
    }

  private slots:
    void init() { f = std::make_unique<PaneFixture>(); }
    void cleanup() { f.reset(); }

    // ---- The local list ----

    void aFolderListsItsPlainFilesWithNothingSelected() {
        f->folder(QStringLiteral("Data/Sub"));
        f->file(QStringLiteral("Data/a.txt"), "hello");
        f->file(QStringLiteral("Data/.hidden"));
        f->file(QStringLiteral("Data/readonly.txt"));
        ::chmod(f->native(QStringLiteral("Data/readonly.txt")).c_str(), 0444);
        ::mkfifo(f->native(QStringLiteral("Data/pipe")).c_str(), 0644);
        QCOMPARE(local().fill(QStringLiteral("C:\\Data"), false), 0);
        QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{".hidden", "a.txt", "readonly.txt"}));
        QCOMPARE(row(f->lvLocal, "a.txt")->text(1), QStringLiteral("5 bytes"));
        QVERIFY(f->lvLocal->selectedItems().isEmpty());
        QVERIFY(!f->lvLocal->currentItem());
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data"));
        QCOMPARE(f->status(), QStringLiteral("Local: 3 Files in folder: C:\\Data"));
        QVERIFY(!row(f->lvLocal, "a.txt")->icon(0).isNull());
        test::saveScreen(&f->window, QStringLiteral("local_list_filled"));
    }

    void anEmptyFolderShowsItsPathAndNoFiles() {
        f->folder(QStringLiteral("Empty"));
        QCOMPARE(local().fill(QStringLiteral("C:\\Empty"), false), 0);
        QCOMPARE(f->lvLocal->topLevelItemCount(), 0);
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Empty"));
        QCOMPARE(f->status(), QStringLiteral("Local: 0 Files in folder: C:\\Empty"));
    }

    // The list cannot show a name the other PC could not hold (every
    // command would send it), so the status bar counts what it leaves out.
    void filesWhoseNamesThePeerCannotHoldAreCountedInTheStatusBar() {
        f->folder(QStringLiteral("Odd"));
        f->folder(QStringLiteral("Plain"));
        f->file(QStringLiteral("Odd/fine.txt"));
        for (const char* name : {"a:b.txt", "q?.txt", "pipe|.txt", "\u65e5\u672c.txt",
                                 "\u041f\u0440\u0438\u0432\u0435\u0442.txt"})
            f->file(QStringLiteral("Odd/") + QString::fromUtf8(name));
        f->folder(QStringLiteral("Odd/sub:folder"));  // folders are the tree's, not counted
        QCOMPARE(local().fill(QStringLiteral("C:\\Odd"), false), 0);
        QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{"fine.txt"}));
        QCOMPARE(f->status(), QStringLiteral("Local: 1 Files in folder: C:\\Odd, 5 not shown: "
                                             "names the other PC cannot hold"));
        test::saveScreen(&f->window, QStringLiteral("local_list_names_not_shown"));
        // A folder without such names says nothing of them.
        f->file(QStringLiteral("Plain/a.txt"));
        QCOMPARE(local().fill(QStringLiteral("C:\\Plain"), false), 0);
        QCOMPARE(f->status(), QStringLiteral("Local: 1 Files in folder: C:\\Plain"));
    }

    void aFolderOnADriveNotReadyLeavesThePaneEmpty() {
        QTemporaryDir floppy;
        f->state.driveMap.set('A', 4, floppy.path().toStdString());
        f->state.LocalDriveList = "A4C5";
        f->file(QStringLiteral("x.txt"));
        local().fill(QStringLiteral("C:\\"), false);
        QCOMPARE(local().fill(QStringLiteral("A:\\"), false), 0);
        QCOMPARE(f->lvLocal->topLevelItemCount(), 0);
        QCOMPARE(f->pathLabel(Side::Local), QString());
    }

    void theSameFolderIsListedAgainOnlyWhenForced() {
        f->file(QStringLiteral("a.txt"));
        local().fill(QStringLiteral("C:\\"), false);
        f->file(QStringLiteral("b.txt"));
        local().fill(QStringLiteral("C:\\"), false);
        QCOMPARE(PaneFixture::names(f->lvLocal), QStringList{"a.txt"});
        f->lvLocal->setFocus();
        QTest::keyClick(f->lvLocal, Qt::Key_F5);
        QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{"a.txt", "b.txt"}));
    }

    void sizesBeyondFourGigabytesShowAndSortByTheirBytes() {
        sizedFiles();
        local().fill(QStringLiteral("C:\\Sizes"), false);
        QCOMPARE(row(f->lvLocal, "three.iso")->text(1), QStringLiteral("3 GB"));
        QCOMPARE(row(f->lvLocal, "five.iso")->text(1), QStringLiteral("5.368 GB"));
        ItemRecord record;
        QVERIFY(
            readItemRecord(fileItem(row(f->lvLocal, "five.iso"))->record().toStdString(), record));
        QCOMPARE(record.size, 5'368'709'120ULL);
        QCOMPARE(record.lastWrite, fileTimeFromTimespec({1'700'000'200, 0}));
        // Every click flips the order; by bytes, not by the texts.
        clickHeader(f->lvLocal, ListColumn::Size);
        QCOMPARE(PaneFixture::names(f->lvLocal),
                 (QStringList{"five.iso", "three.iso", "medium.bin", "small.txt"}));
        clickHeader(f->lvLocal, ListColumn::Size);
        QCOMPARE(PaneFixture::names(f->lvLocal),
                 (QStringList{"small.txt", "medium.bin", "three.iso", "five.iso"}));
        test::saveScreen(&f->window, QStringLiteral("local_list_by_size"));
        // Name after Size goes on flipping: now descending.
        clickHeader(f->lvLocal, ListColumn::Name);
        QCOMPARE(PaneFixture::names(f->lvLocal),
                 (QStringList{"three.iso", "small.txt", "medium.bin", "five.iso"}));
    }

    void theDateColumnSortsByTime() {
        sizedFiles();
        local().fill(QStringLiteral("C:\\Sizes"), false);
        clickHeader(f->lvLocal, ListColumn::Date);
        QCOMPARE(PaneFixture::names(f->lvLocal),
                 (QStringList{"three.iso", "small.txt", "five.iso", "medium.bin"}));
        clickHeader(f->lvLocal, ListColumn::Date);
        QCOMPARE(PaneFixture::names(f->lvLocal),
                 (QStringList{"medium.bin", "five.iso", "small.txt", "three.iso"}));
        QCOMPARE(f->lvLocal->header()->sortIndicatorSection(), ListColumn::Date);
    }

    void aNewFillKeepsTheOrderChosen() {
        sizedFiles();
        local().fill(QStringLiteral("C:\\Sizes"), false);
        clickHeader(f->lvLocal, ListColumn::Size);
        local().fill(QStringLiteral("C:\\Sizes"), true);
        QCOMPARE(PaneFixture::names(f->lvLocal),
                 (QStringList{"five.iso", "three.iso", "medium.bin", "small.txt"}));
    }

    void clicksSelectAndTheSummaryCountsTheBytes() {
        sizedFiles();
        local().fill(QStringLiteral("C:\\Sizes"), false);
        clickRow(f->lvLocal, "small.txt");
        QCOMPARE(f->status(), QStringLiteral("Local: 1 Files selected:, 9 KB"));
        clickRow(f->lvLocal, "three.iso", Qt::ControlModifier);
        QCOMPARE(f->status(), QStringLiteral("Local: 2 Files selected:, 3.000 GB"));
        PaneFixture::clickEmptySpace(f->lvLocal);
        QVERIFY(f->lvLocal->selectedItems().isEmpty());
        QVERIFY(!f->lvLocal->currentItem());
        QCOMPARE(f->status(), QStringLiteral("Local: 0 Files selected:, 0 bytes"));
        QTest::keyClick(f->lvLocal, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f->lvLocal->selectedItems().size(), 4);
        QCOMPARE(f->status(), QStringLiteral("Local: 4 Files selected:"));
        QVERIFY(!f->state.LocalListMouseDown);
    }

    void enterAndADoubleClickOpenTheFile() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        f->file(QStringLiteral("a.txt"));
        local().fill(QStringLiteral("C:\\"), false);
        f->lvLocal->setFocus();
        QTest::keyClick(f->lvLocal, Qt::Key_Return);
        QCOMPARE(f->user.boxes.size(), size_t(1));
        QCOMPARE(f->user.boxes[0].text, QStringLiteral("Select item to open!"));
        clickRow(f->lvLocal, "a.txt");
        QTest::keyClick(f->lvLocal, Qt::Key_Return);
        const QUrl file = QUrl::fromLocalFile(QString::fromStdString(f->native("a.txt")));
        QCOMPARE(catcher.opened, QList<QUrl>{file});
        // A double click on the selected file opens it and starts no rename.
        clickRow(f->lvLocal, "a.txt");
        QVERIFY(renameTimer()->isActive());
        QTest::mouseDClick(f->lvLocal->viewport(), Qt::LeftButton, {},
                           f->lvLocal->visualItemRect(row(f->lvLocal, "a.txt")).center());
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.opened, (QList<QUrl>{file, file}));
        QVERIFY(!renameTimer()->isActive());
    }

    void backspaceListsTheParentFolder() {
        f->folder(QStringLiteral("Data/Sub"));
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("C:\\Data\\Sub"));
        f->lvLocal->setFocus();
        QTest::keyClick(f->lvLocal, Qt::Key_Backspace);
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data"));
        QTest::keyClick(f->lvLocal, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\"));
    }

    void aClickOnTheSelectedFileRenamesItInPlace() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        f->file(QStringLiteral("b.txt"), "bee");
        f->file(QStringLiteral("c.txt"));
        local().fill(QStringLiteral("C:\\"), false);
        clickRow(f->lvLocal, "c.txt");
        QVERIFY(!renameTimer()->isActive());  // a click that selects renames nothing
        clickRow(f->lvLocal, "c.txt");
        renameTo(f->lvLocal, QStringLiteral("a.txt"));
        QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{"a.txt", "b.txt"}));
        QVERIFY(f->exists("a.txt"));
        QVERIFY(!f->exists("c.txt"));
        test::saveScreen(&f->window, QStringLiteral("local_list_renamed"));
        // A name that is taken, or no name at all, changes nothing.
        for (const QString& name : {QStringLiteral("b.txt"), QStringLiteral("x\\y.txt")}) {
            QVERIFY(local().startRename());
            renameTo(f->lvLocal, name);
            QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{"a.txt", "b.txt"}));
        }
        QCOMPARE(QFile(QString::fromStdString(f->native("b.txt"))).size(), 3);
        // The taken name fails in silence; no name at all is said so.
        QCOMPARE(f->user.boxes.size(), size_t(1));
        QCOMPARE(f->user.boxes[0].text, QStringLiteral("Can't rename file."));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY(catcher.opened.isEmpty());  // the Enter that ends a rename opens nothing
    }

    // ---- The remote list ----

    void aRemoteFolderListsTheFilesThePeerNamesTrustworthily() {
        samplePeer();
        QCOMPARE(remote().fill(QStringLiteral("C:\\Data"), false), 0);
        QCOMPARE(f->peer.sent(38), std::vector<std::string>{"C:\\Data"});
        QCOMPARE(PaneFixture::names(f->lvRemote), (QStringList{"big.iso", "readme.txt"}));
        QCOMPARE(row(f->lvRemote, "big.iso")->text(1), QStringLiteral("5.368 GB"));
        QCOMPARE(fileItem(row(f->lvRemote, "readme.txt"))->lastWrite(),
                 fileTimeFromTimespec({1734703386, 0}));
        QCOMPARE(f->pathLabel(Side::Remote), QStringLiteral("C:\\Data"));
        QCOMPARE(f->status(), QStringLiteral("Remote: 2 Files in folder: C:\\Data"));
        // Listed already: a second fill asks nothing, a forced one asks again.
        remote().fill(QStringLiteral("C:\\Data"), false);
        QCOMPARE(f->peer.sent(38).size(), size_t(1));
        remote().refresh();
        QCOMPARE(f->peer.sent(38).size(), size_t(2));
        test::saveScreen(&f->window, QStringLiteral("remote_list_filled"));
    }

    void aSixteenBitPeersDatesAreItsLocalTimes() {
        test::ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
        f->state.LinkMode = 16;
        f->peer.answer = [](int, const std::string&) -> std::optional<std::string> {
            return "C 0*1|REPORT.TXT*10*22932*28771|";  // 2024-12-20 14:03:06 in Berlin
        };
        remote().fill(QStringLiteral("C:\\"), false);
        QCOMPARE(fileItem(row(f->lvRemote, "REPORT.TXT"))->lastWrite(),
                 fileTimeFromTimespec({1734699786, 0}));
    }

    void aFolderThePeerCannotBeAskedForIsReported() {
        samplePeer();
        // Too long for order 38: never sent, and the request layer showed nothing.
        const QString folder = QStringLiteral("C:\\") + QString(280, QLatin1Char('d'));
        remote().fill(folder, false);
        QVERIFY(f->peer.sent(38).empty());
        QCOMPARE(f->user.boxes.size(), size_t(1));
        QCOMPARE(f->user.boxes[0].text, QStringLiteral("Cannot read remote files"));
        QCOMPARE(f->user.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(f->lvRemote->topLevelItemCount(), 0);
        QCOMPARE(f->pathLabel(Side::Remote), folder);
    }

    void aFolderThePeerRefusesIsReportedOnceByTheRequestLayer() {
        f->peer.answer = [](int, const std::string&) -> std::optional<std::string> {
            return "C 5*";
        };
        remote().fill(QStringLiteral("C:\\Secret"), false);
        QCOMPARE(f->user.boxes.size(), size_t(1));
        QCOMPARE(f->user.boxes[0].title, QStringLiteral("Error On Drive C (Remote PC)"));
        QCOMPARE(f->pathLabel(Side::Remote), QStringLiteral("C:\\Secret"));
    }

    void renamingARemoteFileOnlyInLetterCaseAsksNothingFirst() {
        samplePeer();
        remote().fill(QStringLiteral("C:\\Data"), false);
        clickRow(f->lvRemote, "readme.txt");
        QVERIFY(remote().startRename());
        renameTo(f->lvRemote, QStringLiteral("README.TXT"));
        QVERIFY(f->peer.sent(54).empty());
        QCOMPARE(f->peer.sent(84),
                 std::vector<std::string>{"C:\\Data\\readme.txt*C:\\Data\\README.TXT"});
        QVERIFY(row(f->lvRemote, "README.TXT"));
    }

    void aRemoteFileIsNotRenamedOntoAnotherOne() {
        samplePeer();
        remote().fill(QStringLiteral("C:\\Data"), false);
        auto peer = f->peer.answer;
        f->peer.answer = [peer](int code,
                                const std::string& payload) -> std::optional<std::string> {
            if (code == 54) return "C 0*Yes*5.368 GB*20.12.24 15:03:06* 31150823* 0";
            return peer(code, payload);
        };
        clickRow(f->lvRemote, "readme.txt");
        QVERIFY(remote().startRename());
        renameTo(f->lvRemote, QStringLiteral("big.iso"));
        QCOMPARE(f->peer.sent(54), std::vector<std::string>{"C:\\Data\\big.iso"});
        QVERIFY(f->peer.sent(84).empty());
        QCOMPARE(f->user.boxes.size(), size_t(1));
        QCOMPARE(f->user.boxes[0].text,
                 QStringLiteral("Can't rename file.\rA file with the same name may already exist "
                                "in this folder."));
        QCOMPARE(f->user.boxes[0].title, QStringLiteral("Tandrel"));
        QVERIFY(row(f->lvRemote, "readme.txt"));
    }

    void aRenameThePeerRefusesKeepsTheOldName() {
        samplePeer();
        remote().fill(QStringLiteral("C:\\Data"), false);
        auto peer = f->peer.answer;
        f->peer.answer = [peer](int code,
                                const std::string& payload) -> std::optional<std::string> {
            if (code == 84) return "C 5";
            return peer(code, payload);
        };
        clickRow(f->lvRemote, "readme.txt");
        QVERIFY(remote().startRename());
        renameTo(f->lvRemote, QStringLiteral("notes.txt"));
        QCOMPARE(f->peer.sent(84).size(), size_t(1));
        QVERIFY(row(f->lvRemote, "readme.txt"));
        QVERIFY(!row(f->lvRemote, "notes.txt"));
        // The request layer's box, then the list's own.
        QCOMPARE(f->user.boxes.size(), size_t(2));
        QCOMPARE(f->user.boxes[1].text, QStringLiteral("Can't rename file."));
    }

    void theRemoteListDeletesWhenTheKeyComesUp() {
        samplePeer();
        remote().fill(QStringLiteral("C:\\Data"), false);
        clickRow(f->lvRemote, "readme.txt");
        QSignalSpy deletes(&remote(), &FileListController::deleteRequested);
        QTest::keyPress(f->lvRemote, Qt::Key_Delete);
        QCOMPARE(deletes.count(), 0);
        QTest::keyRelease(f->lvRemote, Qt::Key_Delete);
        QCOMPARE(deletes.count(), 1);
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::FileListTest)
#include "file_list_test.moc"
