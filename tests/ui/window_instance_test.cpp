// A window instance, as the program starts it, against the real program serving
// in a second process on one virtual cable: they find each other through
// the connection search, the remote side is built and browsed, and the port
// is left quiet when the window closes.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/connect/connection_search.h"
#include "app/core/app_state.h"
#include "app/frame/command_line.h"
#include "app/ui/connect/find_connection_window.h"
#include "app/ui/kit/command_guard.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_tree.h"
#include "app/ui/program/window_instance.h"
#include "ports/cable_end.h"
#include "support/screens.h"
#include "two_instance_fixture.h"

namespace tandrel {

// Drives a real window instance through connecting, browsing, copying, synchronizing and closing,
// and checks each result in widgets, on disk and in the logs. Every test gets new PC folders from
// init and is taken down by cleanup; a test that needs saved folders rewrites the profile before
// startWindow. Commands that open modal windows block inside trigger() or the click, so a timer
// started beforehand answers or observes from the nested event loop and hands its findings back
// through captured locals. Tests needing a peer start the server first; the others start the
// window with its search off.
class WindowInstanceTest : public TwoInstanceFixture {
    Q_OBJECT

  private slots:
    // The port library opens a port's device once per process and keeps it:
    // every test's window instance uses the same cable end at the same port.
    void initTestCase() { makeCable(); }
    // Runs before each test, so no test sees files another one copied. The server's drive C gets
    // two folders, Data and Photos, and Data has a subfolder and a file. makePcs must come first,
    // since it creates the temporary folder that path() resolves against.
    void init() {
        makePcs();
        QDir(path("server")).mkpath(QStringLiteral("C/Data/Letters"));
        QDir(path("server")).mkpath(QStringLiteral("C/Photos"));
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before any instance is started. The text matters later: the send test overwrites this
        // file and compares the new contents.
        std::ofstream((path("server") + "/C/Data/report.txt").toStdString()) << "figures";
    }
    // Qt Test calls this after a failed test as well. stopInstances destroys the window instance
    // first, then ends the server process, waiting up to 5 seconds, and removes the PC folders
    // last, when neither instance should be using them. The cable folder stays for the next test.
    void cleanup() { stopInstances(); }

    // Checks the state right after a connection, with no saved folders: port, drive list, hidden
    // search window, tree, title, and which side started the handshake.
    void aWindowInstanceAndAServingInstanceFindEachOther() {
        startServer();
        // The window's end of the cable is at the second of the fixed ports.
        startWindow(WindowPort);
        AppState& state = m_instance->state();
        waitForConnection();
        // A failed QVERIFY inside waitForConnection returns from that helper only. Without this
        // check the test would go on and report misleading failures about an instance that never
        // connected.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(state.PortBase, WindowPort);
        // The server's profile has the drive line "C=5,<folder>"; the window side must hold it as
        // the letter followed by the number, "C5", without the folder.
        QCOMPARE(state.RemoteDriveList, std::string("C5"));
        QVERIFY(!m_instance->searchWindow().isVisible());
        // The remote tree's drive level, with a filler under a drive that has
        // subfolders.
        QTreeWidget* remote = m_instance->window().remoteTree();
        QCOMPARE(remote->topLevelItemCount(), 1);
        QTreeWidgetItem* drives = remote->topLevelItem(0);
        QCOMPARE(drives->text(0), QStringLiteral("Drives"));
        QCOMPARE(drives->childCount(), 1);
        QCOMPARE(drives->child(0)->text(0), QStringLiteral("(C)"));
        // The server's C holds two folders, Data and Photos. One child therefore means the filler
        // is there and the level has not been listed yet; a listed drive would show two.
        QCOMPARE(drives->child(0)->childCount(), 1);
        QVERIFY(m_instance->window().windowTitle().contains(QStringLiteral("Connected")));
        // Exactly one side asked for the other's info.
        QTRY_VERIFY(serverLog().contains(QStringLiteral("Tandrel: connected")));
        const bool serverAsked = serverLog().contains(QStringLiteral("this side asked"));
        // The two sides must disagree: if HandshakeFirst is true here, the server's log must not
        // say that it asked, and if it is false, the log must say so. Both equal would mean that
        // both or neither asked.
        QCOMPARE(serverAsked, !state.HandshakeFirst);
        test::saveScreen(&m_instance->window(), QStringLiteral("window_instance_connected"));
    }

    // The folder saved at the last close is opened again once the peer says
    // it has it, and every remote level is asked for once.
    void aSavedRemoteFolderOpensAndEachLevelIsAskedForOnce() {
        // Replaces the whole profile that init wrote, so it has to come before startWindow. The
        // section text must end in CR LF because profile() appends its own "NewUsers=0" line
        // directly after it.
        profile("window", "RemotePath=C:\\Data\r\n");
        startServer();
        startWindow(WindowPort);
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        AppState& state = m_instance->state();
        QTRY_COMPARE(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\Data"));
        QTreeWidget* list = m_instance->window().remoteList();
        // The path label and the file list may not change at the same moment, so the list gets a
        // wait of its own. Only report.txt is expected: Letters is a folder and does not count
        // here.
        QTRY_COMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("report.txt"));
        test::saveScreen(&m_instance->window(), QStringLiteral("window_instance_saved_folder"));
        // Collapsing and expanding C again asks nothing more.
        QTreeWidgetItem* drive = m_instance->window().remoteTree()->topLevelItem(0)->child(0);
        drive->setExpanded(false);
        drive->setExpanded(true);
        QTest::qWait(0);
        QTRY_VERIFY(serverLog().contains(QStringLiteral("order 38 ListFiles C:\\Data")));
        // The line end in the pattern is what limits it to the root. Without it, "ListFolders C:\"
        // would match the order for C:\Data too, and the count could be 2 although each level was
        // asked for once.
        QCOMPARE(serverLog().count(QStringLiteral("order 36 ListFolders C:\\\n")), 1);
        // Zero is allowed as well as one: the folders below C:\Data need not have been asked for,
        // but they must not be asked for twice.
        QVERIFY(serverLog().count(QStringLiteral("order 36 ListFolders C:\\Data\n")) <= 1);
    }

    // The Send command of the local list through the real windows: the
    // Transfer window runs the session, the existing file is asked about
    // once, every file arrives whole, and the log and the status bar say so.
    void sendingTheSelectedFilesCopiesThemToTheRemoteFolder() {
        QDir(path("window")).mkpath(QStringLiteral("C/Out"));
        const std::string fresh(52001, 'n');
        std::ofstream((path("window") + "/C/Out/fresh.bin").toStdString(), std::ios::binary)
            << fresh;
        // init has already put a report.txt into the remote C:\Data, while fresh.bin is new there.
        // That gives one file of each kind, hence exactly one replace question and the two
        // different log lines checked below.
        std::ofstream((path("window") + "/C/Out/report.txt").toStdString()) << "new figures";
        profile("window", "LocalPath=C:\\Out\r\nRemotePath=C:\\Data\r\n");
        startServer();
        startWindow(WindowPort);
        AppState& state = m_instance->state();
        // This test does not call waitForConnection. The remote label can show the folder only
        // after the connection is up, so this wait covers the search as well and needs the long
        // connection limit.
        QTRY_COMPARE_WITH_TIMEOUT(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\Data"),
                                  ConnectionWaitMs);
        QTreeWidget* local = m_instance->window().localList();
        // selectAll takes only the items present at that moment, so both files must be listed
        // first.
        QTRY_COMPARE(local->topLevelItemCount(), 2);
        local->selectAll();

        QStringList asked;
        bool sawTransfer = false;
        QTimer answering;
        answering.setInterval(10);
        // Polls because trigger() below does not return while the session runs. While the replace
        // question is up it is the active modal widget in place of the Transfer window, so the two
        // branches are met on different ticks. sawTransfer keeps the picture to the first
        // sighting.
        connect(&answering, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (modal->objectName() == QLatin1String("Transfer") && !sawTransfer) {
                sawTransfer = true;
                test::saveScreen(modal, QStringLiteral("transfer_window_session"));
            }
            if (modal->objectName() == QLatin1String("ConfirmReplaceXfer")) {
                asked << modal->windowTitle();
                test::saveScreen(modal, QStringLiteral("confirm_replace_session"));
                auto* yes = modal->findChild<QPushButton*>(QStringLiteral("cmd(0)"));
                QVERIFY(yes);
                QTest::mouseClick(yes, Qt::LeftButton);
            }
        });
        answering.start();
        QAction* send =
            m_instance->window().findChild<QAction*>(QStringLiteral("zLocalFiles_Send"));
        QVERIFY(send);
        // Blocks until the session is over. The answering timer must already be running, or the
        // replace question would stay open and the call would not return.
        send->trigger();
        answering.stop();

        QVERIFY(sawTransfer);
        // Compares the complete list, so a second question fails the test just as a missing one
        // does.
        QCOMPARE(asked, QStringList{QStringLiteral("Confirm File Replace")});
        // Reads the server's folder directly from disk, in binary so that the bytes are compared
        // unchanged. A file that is missing gives an empty string and so fails the comparison.
        auto serverFile = [this](const char* name) {
            std::ifstream in((path("server") + "/C/Data/" + name).toStdString(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        QCOMPARE(serverFile("fresh.bin"), fresh);
        QCOMPARE(serverFile("report.txt"), std::string("new figures"));
        QCOMPARE(state.views.statusText(ViewState::MessagePanel),
                 QStringLiteral("Transferred: 2 files"));
        // No waiting here: the remote list must already show report.txt and the added fresh.bin by
        // the time the send command returns.
        QCOMPARE(m_instance->window().remoteList()->topLevelItemCount(), 2);
        QFile log(path("window") + QStringLiteral("/~Tandrel.Log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(log.readAll());
        QVERIFY2(text.contains(QStringLiteral(
                     "fresh.bin, To REMOTE PC, C:\\Out to C:\\Data, New file, Transferring, "
                     "Transferred\r\n")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral(
            "report.txt, To REMOTE PC, C:\\Out to C:\\Data, Existing file, Overwriting, "
            "Overwritten\r\n")));
        test::saveScreen(&m_instance->window(), QStringLiteral("window_instance_after_send"));
    }

    // A folder with its subfolders goes to the remote PC in TransferSubs,
    // breadth-first, into a folder that exists there in other letter case,
    // and comes back to another local folder the same way.
    void aFolderTreeGoesToTheRemotePCAndComesBack() {
        const std::string big(60000, 'b');
        writeFile("window", "C/Out/Tree/a.txt", "a");
        writeFile("window", "C/Out/Tree/Sub1/b.txt", "bb");
        writeFile("window", "C/Out/Tree/Sub1/Deep/c.bin", big);
        // An empty folder has no file to carry it across, so it shows that folders are created for
        // their own sake. With it the tree has four folders, Tree, Sub1, Sub2 and Deep, and three
        // files.
        QDir(path("window")).mkpath(QStringLiteral("C/Out/Tree/Sub2"));
        QDir(path("window")).mkpath(QStringLiteral("C/In"));
        QDir(path("server")).mkpath(QStringLiteral("C/Data/TREE"));
        profile("window", "LocalPath=C:\\Out\\Tree\r\nRemotePath=C:\\Data\r\n");
        startServer();
        startWindow(WindowPort);
        AppState& state = m_instance->state();
        QTRY_COMPARE_WITH_TIMEOUT(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\Data"),
                                  ConnectionWaitMs);
        QTRY_COMPARE(state.views.pathLabel(Side::Local), QStringLiteral("C:\\Out\\Tree"));

        QStringList subsSeen;
        QString subsTitle;
        bool sawLast = false;
        QTimer watching;
        watching.setInterval(10);
        // Looks through all top-level widgets and not just the active modal one, because the
        // Transfer and TransferSubs windows are both of interest during one copy. Files are
        // counted across the folders: a.txt is 1, b.txt 2 and c.bin 3, so "File 3 of 3" can appear
        // only in the deepest folder.
        connect(&watching, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // The Transfer window of the last folder, its file counted across the copy.
                if (w->objectName() == QLatin1String("Transfer") && w->isVisible() && !sawLast) {
                    auto* n = w->findChild<QLabel*>(QStringLiteral("lblFileOfNFiles"));
                    if (n && n->text() == QLatin1String("File 3 of 3")) {
                        sawLast = true;
                        test::saveScreen(w, QStringLiteral("transfer_window_folder_copy"));
                    }
                }
                if (w->objectName() != QLatin1String("TransferSubs") || !w->isVisible()) continue;
                auto* number = w->findChild<QLabel*>(QStringLiteral("lblNthSub"));
                // The same number is seen on many ticks, so it is noted once. The window title is
                // taken while only the first number has been seen.
                if (number && !subsSeen.contains(number->text())) {
                    subsSeen << number->text();
                    if (number->text() == QLatin1String("2"))
                        test::saveScreen(w, QStringLiteral("transfer_subs_window"));
                }
                if (subsSeen.size() == 1) subsTitle = w->windowTitle();
            }
        });
        watching.start();
        m_instance->window().findChild<QAction*>(QStringLiteral("zLocalSubs_Send"))->trigger();
        watching.stop();

        QCOMPARE(subsTitle, QStringLiteral("Copying Folders to Remote PC"));
        // Breadth-first, the folders are numbered Tree 1, Sub1 2, Sub2 3 and Deep 4. A number
        // shown for less than one 10 ms tick can be missed, so only the last one is required.
        QVERIFY(subsSeen.contains(QStringLiteral("4")));
        const QStringList made = QDir(path("server") + QStringLiteral("/C/Data"))
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The folder that existed as TREE must end up under the sender's spelling. The second
        // condition matters on a file system that distinguishes case, where a separate Tree could
        // otherwise sit beside the old TREE.
        QVERIFY2(made.contains(QStringLiteral("Tree")) && !made.contains(QStringLiteral("TREE")),
                 qPrintable(made.join(QLatin1Char(' '))));
        QCOMPARE(readFile("server", "C/Data/Tree/a.txt"), std::string("a"));
        QCOMPARE(readFile("server", "C/Data/Tree/Sub1/b.txt"), std::string("bb"));
        QCOMPARE(readFile("server", "C/Data/Tree/Sub1/Deep/c.bin"), big);
        QVERIFY(QDir(path("server") + QStringLiteral("/C/Data/Tree/Sub2")).exists());
        // Both direct subfolders are made before the one below them.
        const QString log = serverLog();
        // Depth-first order would log Sub1, Deep, Sub2 and fail here. indexOf gives -1 for text
        // that is absent: a missing Deep fails the first check, and a missing Sub2 is caught by
        // the one after it.
        const qsizetype deep = log.indexOf(QStringLiteral("C:\\Data\\Tree\\Sub1\\Deep"));
        QVERIFY(deep > log.indexOf(QStringLiteral("C:\\Data\\Tree\\Sub2")));
        QVERIFY(log.indexOf(QStringLiteral("C:\\Data\\Tree\\Sub2")) > 0);
        QFile copyLog(path("window") + QStringLiteral("/~Tandrel.Log"));
        QVERIFY(copyLog.open(QIODevice::ReadOnly));
        const QString lines = QString::fromLatin1(copyLog.readAll());
        // The whole tree is one session in the log, not one for each of its four folders.
        QCOMPARE(lines.count(QStringLiteral("Session Start")), 1);
        QVERIFY2(
            lines.contains(QStringLiteral(
                "c.bin, To REMOTE PC, C:\\Out\\Tree\\Sub1\\Deep to C:\\Data\\Tree\\Sub1\\Deep, "
                "New file, Transferring, Transferred\r\n")),
            qPrintable(lines));

        // Sets up the way back: the remote pane shows the tree just made, and the local pane an
        // empty folder, so what is found in C:\In afterwards can only come from the second copy.
        m_instance->remotePane().tree->openFolder(QStringLiteral("C:\\Data\\Tree"));
        m_instance->localPane().tree->openFolder(QStringLiteral("C:\\In"));
        QCOMPARE(state.views.pathLabel(Side::Local), QStringLiteral("C:\\In"));
        m_instance->window().findChild<QAction*>(QStringLiteral("zRemoteSubs_Send"))->trigger();
        QCOMPARE(readFile("window", "C/In/Tree/Sub1/Deep/c.bin"), big);
        QCOMPARE(readFile("window", "C/In/Tree/a.txt"), std::string("a"));
        QVERIFY(QDir(path("window") + QStringLiteral("/C/In/Tree/Sub2")).exists());
        // Each of the two copies moved three files. The value 3, not 6, shows that the count
        // starts again with each copy.
        QCOMPARE(state.transfer.TransferCount, 3);
        QVERIFY(!state.LinkBusy);
        test::saveScreen(&m_instance->window(),
                         QStringLiteral("window_instance_after_folder_copy"));
    }

    // The Synchronize window: the lists are tinted, pointing at a file shows
    // its verdict and selects its counterpart, and the button copies new
    // and newer files both ways without a question, leaving files two
    // seconds apart alone.
    void theSynchronizeWindowPreviewsAndBringsBothFoldersUpToDate() {
        // Taken once, so that files meant to have equal times really do and the differences below
        // are exact.
        const auto now = std::filesystem::file_time_type::clock::now();
        const auto hour = std::chrono::hours(1);
        struct Side2 {
            const char* pc;
            const char* name;
            const char* text;
            std::filesystem::file_time_type time;
        };
        // One case for each verdict, four files on each side. Newer_Here.txt differs from its
        // counterpart in letter case and must still be paired with it. The two near.txt files are
        // one second apart, which has to count as the same time.
        const Side2 files[] = {
            {"window", "only_local.txt", "L", now},
            {"window", "Newer_Here.txt", "new here", now},
            {"window", "older_here.txt", "old here", now - hour},
            {"window", "near.txt", "near here", now},
            {"server", "only_remote.txt", "R", now},
            {"server", "newer_here.txt", "old there", now - hour},
            {"server", "older_here.txt", "new there", now},
            {"server", "near.txt", "near there", now - std::chrono::seconds(1)},
        };
        for (const Side2& f : files) {
            const std::string relative = std::string("C/Sync/") + f.name;
            writeFile(f.pc, relative.c_str(), f.text);
            // Has to follow writeFile, since writing sets the time to the present. Set any
            // earlier, the hour-old files would look new.
            std::filesystem::last_write_time(
                (path(f.pc) + QLatin1Char('/')).toStdString() + relative, f.time);
        }
        profile("window", "LocalPath=C:\\Sync\r\nRemotePath=C:\\Sync\r\n");
        startServer();
        startWindow(WindowPort);
        AppState& state = m_instance->state();
        QTRY_COMPARE_WITH_TIMEOUT(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\Sync"),
                                  ConnectionWaitMs);
        QTreeWidget* local = m_instance->window().localList();
        QTreeWidget* remote = m_instance->window().remoteList();
        QTRY_COMPARE(remote->topLevelItemCount(), 4);
        QTRY_COMPARE(local->topLevelItemCount(), 4);

        m_instance->window()
            .findChild<QAction*>(QStringLiteral("zLocalFiles_Synchronize"))
            ->trigger();
        QWidget* sync = nullptr;
        // The assignment is inside the condition so that every poll looks the window up again;
        // afterwards sync is the visible one. The window does not block the main window, whose
        // lists are pointed at below.
        QTRY_VERIFY((sync = topLevel(QStringLiteral("Synchronize"))) && sync->isVisible());
        QTRY_COMPARE(local->palette().color(QPalette::Base), QColor(255, 192, 255));
        auto* action = sync->findChild<QLabel*>(QStringLiteral("lblAction"));
        // MatchFixedString ignores letter case, and the assertion requires exactly one hit.
        // QTEST_ASSERT is used because this lambda returns a value, where the plain return inside
        // QVERIFY would not compile. The item's rectangle is in viewport coordinates, so the mouse
        // is moved over the viewport.
        const auto pointAt = [](QTreeWidget* list, const char* name) {
            const QList<QTreeWidgetItem*> found =
                list->findItems(QLatin1String(name), Qt::MatchFixedString);
            QTEST_ASSERT(found.size() == 1);
            QTest::mouseMove(list->viewport(), list->visualItemRect(found[0]).center());
            return found[0];
        };
        const struct {
            QTreeWidget* list;
            const char* name;
            const char* verdict;
            const char* counterpart;  // selected in the other list
        } previews[] = {
            {local, "Newer_Here.txt", "Newer file. It will overwrite the Remote file.",
             "newer_here.txt"},
            {local, "near.txt", "Same date and time. Nothing will be copied.", "near.txt"},
            {remote, "only_remote.txt", "Not on the Local PC. It will be copied there.", nullptr},
            {remote, "older_here.txt", "Newer file. It will overwrite the Local file.",
             "older_here.txt"},
        };
        for (const auto& p : previews) {
            pointAt(p.list, p.name);
            // Waits for the verdict only; the selection is compared at once, so it must be in
            // place by the time the text changes. A null counterpart means that nothing may be
            // selected in the other list.
            QTRY_COMPARE(action->text(), QString::fromLatin1(p.verdict));
            QTreeWidget* other = p.list == local ? remote : local;
            const QList<QTreeWidgetItem*> chosen = other->selectedItems();
            QCOMPARE(chosen.size(), p.counterpart ? 1 : 0);
            if (p.counterpart) QCOMPARE(chosen[0]->text(0), QString::fromLatin1(p.counterpart));
            if (p.list == local && std::string(p.name) == "Newer_Here.txt")
                test::saveScreen(sync, QStringLiteral("synchronize_window_verdict"));
        }

        QString result;
        bool asked = false;
        QTimer answering;
        answering.setInterval(10);
        // Should a replace question appear, it is only recorded, not answered. The closing message
        // box is read and then dismissed with Return, which lets the blocked click below come
        // back.
        connect(&answering, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("ConfirmReplaceXfer")) asked = true;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                result = box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        answering.start();
        QTest::mouseClick(sync->findChild<QPushButton*>(QStringLiteral("cmdSynchronize")),
                          Qt::LeftButton);
        answering.stop();
        QVERIFY(!asked);
        // To the remote PC go only_local.txt and Newer_Here.txt; to the local PC go
        // only_remote.txt and older_here.txt. near.txt is in neither count, and both its versions
        // are checked unchanged below.
        QCOMPARE(result, QStringLiteral("To Remote PC: 2\nTo Local PC: 2"));
        QCOMPARE(readFile("server", "C/Sync/only_local.txt"), std::string("L"));
        QCOMPARE(readFile("server", "C/Sync/newer_here.txt"), std::string("new here"));
        QCOMPARE(readFile("window", "C/Sync/only_remote.txt"), std::string("R"));
        QCOMPARE(readFile("window", "C/Sync/older_here.txt"), std::string("new there"));
        QCOMPARE(readFile("server", "C/Sync/near.txt"), std::string("near there"));
        QCOMPARE(readFile("window", "C/Sync/near.txt"), std::string("near here"));
        // topLevel also finds hidden windows, so this waits until the window is gone, not merely
        // closed. sync must not be used from here on.
        QTRY_VERIFY(!topLevel(QStringLiteral("Synchronize")));
        QVERIFY(local->palette().color(QPalette::Base) != QColor(255, 192, 255));
    }

    // Tools, Available Drive Space: both PCs' drives in one box, in the
    // report's own layout.
    void theDriveSpaceReportListsTheDrivesOfBothPCs() {
        startServer();
        startWindow(WindowPort);
        waitForConnection();
        if (QTest::currentTestFailed()) return;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer answering;
        answering.setInterval(10);
        // The report's box blocks trigger(), so its title, text and icon are copied here while it
        // still exists, and checked after it has closed.
        connect(&answering, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                test::saveScreen(box, QStringLiteral("drive_space_report"));
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        answering.start();
        m_instance->window().findChild<QAction*>(QStringLiteral("zDriveSpace"))->trigger();
        answering.stop();
        QCOMPARE(title, QStringLiteral("Available Drive Space"));
        QCOMPARE(icon, QMessageBox::Information);
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The layout is a heading, one drive line, a blank line, then the second heading and its
        // drive line. Only the start of a drive line is compared, because the free space depends
        // on the machine running the test.
        QVERIFY2(lines.size() == 6, qPrintable(text));
        QCOMPARE(lines[0], QStringLiteral("Local PC..."));
        QVERIFY2(lines[1].startsWith(QStringLiteral("      C - ")), qPrintable(lines[1]));
        QCOMPARE(lines[2], QString());
        QCOMPARE(lines[3], QStringLiteral("Remote PC..."));
        QVERIFY2(lines[4].startsWith(QStringLiteral("      C - ")), qPrintable(lines[4]));
        // Shows that the remote figures were requested over the link and not taken from the local
        // side.
        QVERIFY(serverLog().contains(QStringLiteral("order 44 ")));
        QVERIFY(!m_instance->state().work.StopRequested());
    }

    // A second instance in the same program folder says so and ends; the first
    // goes on.
    void aSecondInstanceInTheSameFolderIsRefused() {
        // Starts without a search, as this test has no server to connect to.
        startWindow(WindowPort, true);
        QString title, text;
        QTimer closer;
        // start() below blocks in the refusal box, whose event loop fires this timer as soon as it
        // is idle. Without it nothing would close the box.
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        closer.start();
        CommandLine options;
        options.folder = path("window").toStdString();
        WindowInstance second;
        QString error;
        QVERIFY(!second.start(options, error));
        QCOMPARE(title, QStringLiteral("Tandrel"));
        QCOMPARE(text, QStringLiteral("Tandrel is already running on this PC."));
        QVERIFY(m_instance->window().isVisible());
    }

    // The peer sees the data lines go to 24 and then to 0.
    void closingTheWindowLeavesThePortQuiet() {
        std::unique_ptr<CableEnd> peer;
        std::string why;
        // The test itself takes the cable end that the server process has in other tests, which
        // lets it read the window side's data lines directly.
        QCOMPARE(CableEnd::attach(cable().toStdString(), cable::End::A, peer, why), 0);
        std::atomic<bool> watching{true};
        std::vector<int> seen;
        // One read more after the window has closed: a watcher that was
        // away from its processor meanwhile still sees the last value.
        std::thread watcher([&] {
            // The start value of -1 makes the first reading count as a change. Only changes are
            // kept, so readings of 0, 0, 24, 24, 0 become 0, 24, 0. The vector belongs to this
            // thread until join() returns; the test reads it only after that.
            int last = -1;
            for (bool more = true; more;) {
                more = watching;
                const int value = __atomic_load_n(peer->peerDataRegister(), __ATOMIC_ACQUIRE);
                if (value != last) seen.push_back(last = value);
            }
        });
        startWindow(WindowPort, true);
        QTRY_VERIFY(m_instance->window().isVisible());
        m_instance->window().close();
        watching = false;
        watcher.join();
        auto at24 = std::find(seen.begin(), seen.end(), 24);
        QVERIFY2(at24 != seen.end(), "the data lines never read 24");
        // Searches from the 24 onward, so a 0 from before the close does not count. For example 0,
        // 24, 0 passes and 0, 24 fails; the last check also rules out a further value after the
        // final 0.
        QVERIFY(std::find(at24, seen.end(), 0) != seen.end());
        QCOMPARE(seen.back(), 0);
    }

    // An end signal while a command waits on a box: the box takes its
    // Escape answer, the command unwinds, and only then does the window
    // close with its settings saved, as File, Exit closes it.
    void anEndSignalAnswersTheBoxAndClosesOnceTheCommandIsOver() {
        startWindow(WindowPort, true);
        QTRY_VERIFY(m_instance->window().isVisible());
        QStringList happened;
        // closing is noted in the same list as the command's steps, so one comparison proves the
        // order of all three.
        connect(&m_instance->window(), &MainWindow::closing, this, [&] { happened << "closing"; });
        // Runs the command from the event loop, which starts turning in the QTRY_VERIFY below, as
        // a command picked by a user would.
        QTimer::singleShot(0, this, [&] {
            {
                // Marks a command as running until the inner block ends. The close has to be held
                // back for that long, even though the signal arrives in the middle.
                CommandGuard::Scope command(m_instance->window().commandGuard());
                // Delayed so that the signal comes while the box below is already waiting. The
                // default action of SIGHUP would end the whole test process, so the window
                // instance must be handling it by then.
                QTimer::singleShot(100, this, [] { ::raise(SIGHUP); });
                const MsgAnswer answer = m_instance->state().prompts().messageBox(
                    QStringLiteral("Replace it?"), QStringLiteral("Tandrel"), MsgButtons::YesNo,
                    MsgIcon::Question);
                happened << (answer == MsgAnswer::No ? "answered No" : "answered otherwise");
            }
            happened << "command over";
        });
        QTRY_VERIFY(!m_instance->window().isVisible());
        QCOMPARE(happened, (QStringList{"answered No", "command over", "closing"}));
        QFile saved(path("window") + QStringLiteral("/Tandrel.Ini"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // profile() writes no "Width=" entry, so finding one proves that the closing window saved
        // its settings.
        QVERIFY(saved.readAll().contains("Width="));
    }
};

}  // namespace tandrel

// Creates the QApplication and runs the test slots one after another in a single process, which is
// why they can share one cable end and port. The class is declared in this source file, so its moc
// output has to be included below.
QTEST_MAIN(tandrel::WindowInstanceTest)
#include "window_instance_test.moc"
