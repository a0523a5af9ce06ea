// The folder trees on their real widgets: the local tree over a temporary
// drive C, the remote tree over a scripted peer. Clicks, expands, keys and
// renames go through the mouse and the keyboard as a person gives them.

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/core/language_texts.h"
#include "app/ui/kit/tree_images.h"
#include "app/ui/kit/window_prompts.h"
#include "pane_fixture.h"
#include "support/screens.h"

namespace tandrel {

using test::PaneFixture;

class FolderTreeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PaneFixture> f;

    QTreeWidgetItem* localNode(const QString& key) const {
        return f->local.tree->nodes().find(key);
    }
    QTreeWidgetItem* remoteNode(const QString& key) const {
        return f->remote.tree->nodes().find(key);
    }
    QString selectedKey(QTreeWidget* tree) const {
        const QList<QTreeWidgetItem*> selected = tree->selectedItems();
        return selected.isEmpty() ? QString() : FolderNodes::key(selected.first());
    }
    // Types a new name into the editor a rename opened and commits it. The
    // editor hands the name on before it goes; what it handed on is
    // delivered before this returns.
    static void typeNewName(QTreeWidget* view, const QString& name) {
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = view->viewport()->findChild<QLineEdit*>()) != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->viewport()->findChild<QLineEdit*>());
        QCoreApplication::sendPostedEvents();
    }

    // The sample drive C: folders, files, and the system folders of a root.
    void sampleDrive() {
        for (const char* name : {"Data/Reports/2024", "Data/Letters", "Mail", "RECYCLED/Old",
                                 "recycler", "System Volume Information", "Data/RECYCLED"})
            f->folder(QLatin1String(name));
        f->file(QStringLiteral("Data/Reports/q1.txt"), "first quarter");
        f->file(QStringLiteral("Data/Reports/q2.txt"), "second");
        f->file(QStringLiteral("Data/notes.txt"), "notes");
    }

    // The peer's drive C with a folder Data (folders Reports and Letters,
    // neither with folders of its own) and Mail; a CD-ROM drive D.
    void samplePeer() {
        f->state.RemoteDriveList = "C5D6";
        f->peer.answer = [](int code, const std::string& payload) -> std::optional<std::string> {
            if (code == 36 && payload == "C:\\") return "C 0*2|Data*-1|Mail*0|";
            if (code == 36 && payload == "C:\\Data") return "C 0*2|Reports*0|Letters*0|";
            if (code == 36) return "C 0*0|";
            if (code == 38 && payload == "C:\\Data") return "C 0*1|big.iso*5368709120*0*31150823|";
            if (code == 38) return "C 0*0|";
            return std::nullopt;
        };
        f->state.views.setRemoteDrives({{'C', 5, true}, {'D', 6, false}});
    }

  private slots:
    void init() {
        f = std::make_unique<PaneFixture>();
        sampleDrive();
    }
    void cleanup() { f.reset(); }

    // ---- The local tree ----

    void theDriveLevelShowsFixedDrivesLoadedAndRemovableOnesUntried() {
        QTemporaryDir floppy;
        f->state.driveMap.set('A', 4, floppy.path().toStdString());
        f->state.LocalDriveList = "A4C5";
        f->local.tree->buildDriveTree();
        QTreeWidgetItem* root = f->tvLocal->topLevelItem(0);
        QCOMPARE(FolderNodes::key(root), QStringLiteral("Drives"));
        QVERIFY(root->isExpanded());
        QCOMPARE(PaneFixture::children(root), (QStringList{"(A) Not Yet Tried", "(C)"}));
        QCOMPARE(localNode("A:\\")->childCount(), 0);
        // C's folders, without the system folders of its root.
        QCOMPARE(PaneFixture::children(localNode("C:\\")), (QStringList{"Data", "Mail"}));
        QVERIFY(!localNode("C:\\")->isExpanded());
        QCOMPARE(f->state.views.localDriveHasChildren('C'), std::optional<bool>(true));
        test::saveScreen(&f->window, QStringLiteral("local_tree_built"));
    }

    void clickingAnUntriedDriveThatIsNotReadyMarksIt() {
        QTemporaryDir floppy;  // not a mount point: no disk in the drive
        f->state.driveMap.set('A', 4, floppy.path().toStdString());
        f->state.LocalDriveList = "A4C5";
        f->local.tree->buildDriveTree();
        PaneFixture::clickNode(f->tvLocal, localNode("A:\\"));
        QCOMPARE(localNode("A:\\")->text(0), QStringLiteral("(A) Not Ready"));
        QCOMPARE(f->user.boxes.size(), size_t(1));
        QCOMPARE(f->user.boxes[0].title, QStringLiteral("Local Drive A"));
        QCOMPARE(localNode("A:\\")->childCount(), 0);
        QCOMPARE(f->pathLabel(Side::Local), QString());
    }

    void expandingLoadsOneLevelAheadAndHidesSystemFoldersOnlyAtTheRoot() {
        f->local.tree->buildDriveTree();
        QTreeWidgetItem* data = localNode("C:\\Data");
        QCOMPARE(data->childCount(), 0);  // not loaded until C is opened
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
        QVERIFY(localNode("C:\\")->isExpanded());
        QCOMPARE(PaneFixture::children(data), (QStringList{"Letters", "RECYCLED", "Reports"}));
        QCOMPARE(localNode("C:\\Data\\Reports")->childCount(), 0);
        // Opening Data reads its folders' folders in turn.
        PaneFixture::clickExpandButton(f->tvLocal, data);
        QCOMPARE(PaneFixture::children(localNode("C:\\Data\\Reports")), QStringList{"2024"});
        // An expand is no click: nothing was listed.
        QCOMPARE(f->pathLabel(Side::Local), QString());
        test::saveScreen(&f->window, QStringLiteral("local_tree_expanded"));
    }

    void clickingAFolderListsItsFilesAndEmptySpaceEmptiesThePane() {
        f->local.tree->buildDriveTree();
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\Data"));
        PaneFixture::clickNode(f->tvLocal, localNode("C:\\Data\\Reports"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data\\Reports"));
        QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{"q1.txt", "q2.txt"}));
        QCOMPARE(f->status(), QStringLiteral("Local: 2 Files in folder: C:\\Data\\Reports"));
        test::saveScreen(&f->window, QStringLiteral("local_tree_folder_listed"));
        PaneFixture::clickEmptySpace(f->tvLocal);
        QVERIFY(f->tvLocal->selectedItems().isEmpty());
        QCOMPARE(f->lvLocal->topLevelItemCount(), 0);
        QCOMPARE(f->pathLabel(Side::Local), QString());
        QCOMPARE(f->status(), QString());
    }

    void theArrowKeysListTheFolderTheyMoveToAndBackspaceTheParent() {
        f->local.tree->buildDriveTree();
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
        PaneFixture::clickNode(f->tvLocal, localNode("C:\\Data"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data"));
        QTest::keyClick(f->tvLocal, Qt::Key_Down);
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\Mail"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Mail"));
        QTest::keyClick(f->tvLocal, Qt::Key_Backspace);
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\"));
        QCOMPARE(f->local.tree->lastMouseButton(), 0);
    }

    // The window is disabled while a folder is listed; the tree keeps the
    // keyboard all the same.
    void theArrowKeysGoOnMovingWhileTheWindowIsBusyAtEachStep() {
        WindowPrompts prompts(f->state, &f->window);
        f->state.setPrompts(&prompts);
        QApplication::setActiveWindow(&f->window);
        f->local.tree->buildDriveTree();
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
        PaneFixture::clickNode(f->tvLocal, localNode("C:\\"));
        f->tvLocal->setFocus();
        QTRY_VERIFY(f->tvLocal->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data"));
        QVERIFY(f->window.isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Mail"));
        QVERIFY(f->tvLocal->hasFocus());
        f->state.setPrompts(&f->user);
    }

    void collapsingTheParentOfTheShownFolderListsTheParent() {
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("C:\\Data\\Reports"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data\\Reports"));
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\Data"));
        QVERIFY(!localNode("C:\\Data")->isExpanded());
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\Data"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data"));
        QCOMPARE(PaneFixture::names(f->lvLocal), QStringList{"notes.txt"});
    }

    void aSavedFolderOpensWithTheDisksLetterCase() {
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("c:\\data\\reports"));
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\Data\\Reports"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data\\Reports"));
        QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{"q1.txt", "q2.txt"}));
        QVERIFY(localNode("C:\\Data")->isExpanded());
        test::saveScreen(&f->window, QStringLiteral("local_tree_saved_folder"));
    }

    void aFolderWithoutANodeOpensItsDeepestShownAncestor() {
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("C:\\RECYCLED\\Old"));
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\"));
        f->local.tree->openFolder(QStringLiteral("C:\\Data\\Gone\\Deeper"));
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\Data"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data"));
    }

    void aSavedFolderOnAnotherKindOfDriveIsNotReopened() {
        QTemporaryDir cdrom;
        f->state.driveMap.set('D', 6, cdrom.path().toStdString());
        f->state.LocalDriveList = "C5D6";
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("D:\\"));
        QVERIFY(f->tvLocal->selectedItems().isEmpty());
        QCOMPARE(f->pathLabel(Side::Local), QString());
        QVERIFY(f->user.boxes.empty());
    }

    void aFolderThatVanishedIsDroppedFromItsParent() {
        f->local.tree->buildDriveTree();
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
        QVERIFY(QDir(f->root() + "/Mail").removeRecursively());
        PaneFixture::clickNode(f->tvLocal, localNode("C:\\Mail"));
        QVERIFY(!localNode("C:\\Mail"));
        QCOMPARE(PaneFixture::children(localNode("C:\\")), QStringList{"Data"});
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\"));
    }

    void renamingAFolderRekeysItsLoadedSubfolders() {
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("C:\\Data"));
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\Data"));
        QVERIFY(localNode("C:\\Data\\Reports\\2024"));
        QVERIFY(f->local.tree->startRename());
        typeNewName(f->tvLocal, QStringLiteral("Archive"));
        QVERIFY(localNode("C:\\Archive"));
        QVERIFY(f->exists("Archive/Reports/q1.txt"));
        QVERIFY(!f->exists("Data"));
        QVERIFY(!localNode("C:\\Data"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Archive"));
        // Sorted again: Archive comes before Mail, as Data did.
        QCOMPARE(PaneFixture::children(localNode("C:\\")), (QStringList{"Archive", "Mail"}));
        QVERIFY(localNode("C:\\Archive\\Reports\\2024"));
        PaneFixture::clickNode(f->tvLocal, localNode("C:\\Archive\\Reports"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Archive\\Reports"));
        QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{"q1.txt", "q2.txt"}));
        test::saveScreen(&f->window, QStringLiteral("local_tree_renamed"));
    }

    void aRefusedRenameLeavesNodeAndDiskAsTheyWere() {
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("C:\\Mail"));
        for (const QString& name : {QStringLiteral("Data"), QStringLiteral("a\\b")}) {
            QVERIFY(f->local.tree->startRename());
            typeNewName(f->tvLocal, name);
            QCOMPARE(localNode("C:\\Mail")->text(0), QStringLiteral("Mail"));
            QVERIFY(f->exists("Mail"));
            QVERIFY(f->exists("Data/notes.txt"));
        }
        QVERIFY(!f->exists("a"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Mail"));
    }

    void showingAFolderAfterACopyAddsItsNodes() {
        f->local.tree->buildDriveTree();
        f->folder(QStringLiteral("Mail/Inbox/2024"));
        f->folder(QStringLiteral("Mail/Sent"));
        f->file(QStringLiteral("Mail/Inbox/2024/m.eml"));
        f->local.tree->showFolder(QStringLiteral("C:\\Mail\\Inbox\\2024"));
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\Mail\\Inbox\\2024"));
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Mail\\Inbox\\2024"));
        QCOMPARE(PaneFixture::names(f->lvLocal), QStringList{"m.eml"});
        // Mail shows all its folders, not only the one on the way.
        QCOMPARE(PaneFixture::children(localNode("C:\\Mail")), (QStringList{"Inbox", "Sent"}));
        QVERIFY(localNode("C:\\Mail")->isExpanded());
    }

    void refreshingTheShownFolderReadsItAgainAndKeepsItOpen() {
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("C:\\Data"));
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\Data"));
        f->folder(QStringLiteral("Data/New"));
        f->file(QStringLiteral("Data/new.txt"));
        f->local.tree->refresh();
        QCOMPARE(PaneFixture::children(localNode("C:\\Data")),
                 (QStringList{"Letters", "New", "RECYCLED", "Reports"}));
        QVERIFY(localNode("C:\\Data")->isExpanded());
        QCOMPARE(PaneFixture::children(localNode("C:\\Data\\Reports")), QStringList{"2024"});
        QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\Data"));
        QCOMPARE(PaneFixture::names(f->lvLocal), (QStringList{"new.txt", "notes.txt"}));
    }

    void thePeerStartingToActClosesTheDrivesQuietly() {
        f->local.tree->buildDriveTree();
        f->local.tree->openFolder(QStringLiteral("C:\\Data\\Reports"));
        f->state.PanesResetByPeer = true;
        f->state.views.resetPanes();
        QVERIFY(!localNode("C:\\")->isExpanded());
        QVERIFY(f->tvLocal->selectedItems().isEmpty());
        QCOMPARE(f->lvLocal->topLevelItemCount(), 0);
        QCOMPARE(f->pathLabel(Side::Local), QString());
        // The next expand by the person is heard again.
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
        QVERIFY(!f->state.PanesResetByPeer);
    }

    void whileACommandRunsTheTreeTakesNoClicksAndNoKeys() {
        f->local.tree->buildDriveTree();
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
        PaneFixture::clickNode(f->tvLocal, localNode("C:\\Data"));
        {
            CommandGuard::Scope command(f->guard);
            QVERIFY(bool(command));
            PaneFixture::clickNode(f->tvLocal, localNode("C:\\Mail"));
            PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\Data"));
            PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
            QTest::keyClick(f->tvLocal, Qt::Key_Down);
            QCOMPARE(selectedKey(f->tvLocal), QStringLiteral("C:\\Data"));
            QVERIFY(localNode("C:\\")->isExpanded());
            QVERIFY(!localNode("C:\\Data")->isExpanded());
        }
        QCOMPARE(f->pathLabel(Side::Local), QStringLiteral("C:\\Data"));
        QVERIFY(!f->state.LinkBusy);
    }

    void deleteAsksTheWindowOnce() {
        f->local.tree->buildDriveTree();
        PaneFixture::clickExpandButton(f->tvLocal, localNode("C:\\"));
        PaneFixture::clickNode(f->tvLocal, localNode("C:\\Mail"));
        QSignalSpy local(f->local.tree, &FolderTreeController::deleteFolderRequested);
        QSignalSpy remote(f->remote.tree, &FolderTreeController::deleteFolderRequested);
        QTest::keyPress(f->tvLocal, Qt::Key_Delete);
        QCOMPARE(local.count(), 1);
        QTest::keyRelease(f->tvLocal, Qt::Key_Delete);
        QCOMPARE(local.count(), 1);
        // The remote tree acts when the key comes up.
        QTest::keyPress(f->tvRemote, Qt::Key_Delete);
        QCOMPARE(remote.count(), 0);
        QTest::keyRelease(f->tvRemote, Qt::Key_Delete);
        QCOMPARE(remote.count(), 1);
    }

    // ---- The remote tree ----

    void theRemoteDriveLevelComesFromTheConnectionInfo() {
        samplePeer();
        QTreeWidgetItem* root = f->tvRemote->topLevelItem(0);
        QVERIFY(root->isExpanded());
        QCOMPARE(PaneFixture::children(root), (QStringList{"(C)", "(D) Not Yet Tried"}));
        QCOMPARE(PaneFixture::children(remoteNode("C:\\")), QStringList{"|Filler|"});
        QCOMPARE(remoteNode("D:\\")->childCount(), 0);
        QCOMPARE(FolderNodes::image(remoteNode("D:\\")), TreeImage::CdRom);
        // Nothing is asked of the peer until a node is opened.
        QVERIFY(f->peer.orders.empty());
        test::saveScreen(&f->window, QStringLiteral("remote_tree_built"));
    }

    void eachRemoteLevelIsAskedForOnceWhenFirstOpened() {
        samplePeer();
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\"));
        QCOMPARE(f->peer.sent(36), std::vector<std::string>{"C:\\"});
        QCOMPARE(PaneFixture::children(remoteNode("C:\\")), (QStringList{"Data", "Mail"}));
        QCOMPARE(PaneFixture::children(remoteNode("C:\\Data")), QStringList{"|Filler|"});
        QCOMPARE(remoteNode("C:\\Mail")->childCount(), 0);
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\Data"));
        QCOMPARE(f->peer.sent(36), (std::vector<std::string>{"C:\\", "C:\\Data"}));
        // Folders without folders of their own show no expand button.
        QCOMPARE(PaneFixture::children(remoteNode("C:\\Data")),
                 (QStringList{"Letters", "Reports"}));
        QCOMPARE(remoteNode("C:\\Data\\Reports")->childCount(), 0);
        // Closed and opened again: no new message.
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\Data"));
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\Data"));
        QVERIFY(remoteNode("C:\\Data")->isExpanded());
        QCOMPARE(f->peer.sent(36).size(), size_t(2));
        test::saveScreen(&f->window, QStringLiteral("remote_tree_expanded"));
    }

    void aRemoteLevelNotReadKeepsItsExpandButton() {
        samplePeer();
        // The peer is silent; the person stops the exchange at the slow panel.
        f->peer.answer = {};
        f->user.onProcessEvents = [this] {
            if (f->user.slowPanel) f->state.work.requestStop();
        };
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\"));
        QCOMPARE(f->peer.sent(36).size(), size_t(1));
        QCOMPARE(PaneFixture::children(remoteNode("C:\\")), QStringList{"|Filler|"});
        QVERIFY(!remoteNode("C:\\")->isExpanded());
        // Tried again at the next expand.
        f->user.onProcessEvents = {};
        samplePeer();
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\"));
        QCOMPARE(PaneFixture::children(remoteNode("C:\\")), (QStringList{"Data", "Mail"}));
    }

    void namesFromThePeerThatCouldLeaveTheFolderAreDropped() {
        samplePeer();
        f->peer.answer = [](int code, const std::string&) -> std::optional<std::string> {
            if (code == 36) return "C 0*5|..*-1|.*0|a\\b*0|c/d*0|Good*0|";
            return std::nullopt;
        };
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\"));
        QCOMPARE(PaneFixture::children(remoteNode("C:\\")), QStringList{"Good"});
    }

    void clickingAnUntriedRemoteDriveListsItThenReadsItsFolders() {
        samplePeer();
        PaneFixture::clickNode(f->tvRemote, remoteNode("D:\\"));
        QCOMPARE(f->peer.sent(38), std::vector<std::string>{"D:\\"});
        QCOMPARE(f->peer.sent(36), std::vector<std::string>{"D:\\"});
        QCOMPARE(remoteNode("D:\\")->text(0), QStringLiteral("(D)"));
        QCOMPARE(f->pathLabel(Side::Remote), QStringLiteral("D:\\"));
    }

    void aSavedRemoteFolderOpensWithOneMessagePerLevel() {
        samplePeer();
        f->remote.tree->openFolder(QStringLiteral("c:\\DATA\\reports"));
        QCOMPARE(f->peer.sent(36), (std::vector<std::string>{"C:\\", "C:\\Data"}));
        QCOMPARE(f->peer.sent(38), std::vector<std::string>{"C:\\Data\\Reports"});
        QCOMPARE(selectedKey(f->tvRemote), QStringLiteral("C:\\Data\\Reports"));
        QCOMPARE(f->pathLabel(Side::Remote), QStringLiteral("C:\\Data\\Reports"));
    }

    void aRemoteFolderThatVanishedHasItsParentRebuilt() {
        samplePeer();
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\"));
        auto peer = f->peer.answer;
        f->peer.answer = [peer](int code,
                                const std::string& payload) -> std::optional<std::string> {
            if (code == 38 && payload == "C:\\Mail") return "C 3*";
            if (code == 36 && payload == "C:\\") return "C 0*1|Data*-1|";
            return peer(code, payload);
        };
        PaneFixture::clickNode(f->tvRemote, remoteNode("C:\\Mail"));
        QVERIFY(!remoteNode("C:\\Mail"));
        QCOMPARE(PaneFixture::children(remoteNode("C:\\")), QStringList{"Data"});
        QCOMPARE(f->pathLabel(Side::Remote), QStringLiteral("C:\\"));
        QCOMPARE(f->peer.sent(38), (std::vector<std::string>{"C:\\Mail", "C:\\"}));
        // The request layer told the person; the pane said nothing more.
        QCOMPARE(f->user.boxes.size(), size_t(1));
    }

    void renamingARemoteFolderRekeysItAndItsSubfolders() {
        samplePeer();
        auto peer = f->peer.answer;
        f->peer.answer = [peer](int code,
                                const std::string& payload) -> std::optional<std::string> {
            if (code == 84) return "C 0";
            return peer(code, payload);
        };
        f->remote.tree->openFolder(QStringLiteral("C:\\Data"));
        PaneFixture::clickExpandButton(f->tvRemote, remoteNode("C:\\Data"));
        QVERIFY(f->remote.tree->startRename());
        typeNewName(f->tvRemote, QStringLiteral("Projects"));
        QVERIFY(remoteNode("C:\\Projects\\Reports"));
        QCOMPARE(f->peer.sent(84), std::vector<std::string>{"C:\\Data*C:\\Projects"});
        QVERIFY(!remoteNode("C:\\Data"));
        QCOMPARE(f->pathLabel(Side::Remote), QStringLiteral("C:\\Projects"));
        PaneFixture::clickNode(f->tvRemote, remoteNode("C:\\Projects\\Letters"));
        QCOMPARE(f->peer.sent(38).back(), std::string("C:\\Projects\\Letters"));
    }

    void aSixteenBitPeerRefusesLongFolderNames() {
        samplePeer();
        f->state.LinkMode = 16;
        f->remote.tree->openFolder(QStringLiteral("C:\\Data"));
        for (const QString& name : {QStringLiteral("Long Name"), QStringLiteral("TOOLONGNAME")}) {
            QVERIFY(f->remote.tree->startRename());
            typeNewName(f->tvRemote, name);
        }
        // The blank is refused with the folder text, the length by the 8.3 rule's box.
        QCOMPARE(f->user.boxes.size(), size_t(2));
        QCOMPARE(f->user.boxes[0].text, GetText(f->state, "Text", "Folder name"));
        QCOMPARE(f->user.boxes[1].text, QStringLiteral("Not a legal DOS name"));
        QVERIFY(f->peer.sent(84).empty());
        QVERIFY(remoteNode("C:\\Data"));
    }

    void refreshingWithNothingSelectedAsksThePeerForItsDrives() {
        samplePeer();
        f->peer.answer = [](int code, const std::string&) -> std::optional<std::string> {
            if (code == 32) return "5.04*32*C5E4*C5*0*E4*0*";
            return std::nullopt;
        };
        f->remote.tree->refresh();
        QCOMPARE(f->peer.sent(32), std::vector<std::string>{" 32"});
        QCOMPARE(PaneFixture::children(f->tvRemote->topLevelItem(0)),
                 (QStringList{"(C)", "(E) Not Yet Tried"}));
        QCOMPARE(remoteNode("C:\\")->childCount(), 0);  // the peer found no folders on it
        QCOMPARE(f->state.RemoteDriveList, std::string("C5E4"));
    }

    void theConnectionSearchEmptiesTheRemotePane() {
        samplePeer();
        f->remote.tree->openFolder(QStringLiteral("C:\\Data"));
        QCOMPARE(f->lvRemote->topLevelItemCount(), 1);
        f->state.views.clearRemoteSide();
        QCOMPARE(f->tvRemote->topLevelItemCount(), 0);
        QCOMPARE(f->lvRemote->topLevelItemCount(), 0);
        QCOMPARE(f->pathLabel(Side::Remote), QString());
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::FolderTreeTest)
#include "folder_tree_test.moc"
