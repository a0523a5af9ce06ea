// The file and folder commands through the real windows: a window instance and
// a serving instance on one virtual cable. Deleting on both PCs with and
// without the question, Shift for outright, a PC without a trash, the
// program's own folder, new folders with good and refused names, renames,
// Select All, Open with nothing focused and the Properties window.

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/ui/commands/properties_window.h"
#include "app/ui/main/main_window.h"
#include "app/ui/panes/local_list.h"
#include "app/ui/panes/local_tree.h"
#include "app/ui/panes/pane_controllers.h"
#include "app/ui/panes/remote_list.h"
#include "app/ui/panes/remote_tree.h"
#include "app/ui/panes/tree_nodes.h"
#include "support/screens.h"
#include "two_instance_fixture.h"

namespace tandrel {
namespace {

// One modal box as it stood before it was answered. For an input box `text` holds the label above
// the field, so tests can compare both kinds of box in the same way.
struct SeenBox {
    QString title;
    QString text;
};

// Answers the modal boxes as they come: a message box by the button named
// in `buttons`, an input box with the text in `names`; a picture of the
// first box whose title is `pictureTitle`.
class BoxAnswerer : public QObject {
  public:
    // The timer runs from construction on. A modal box runs its own event loop inside the call
    // that opened it, and the timer's ticks in that loop are what let the box be answered while
    // the test is still blocked in that call. An answerer must therefore exist before the command
    // that asks.
    BoxAnswerer() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }
    // Answers are used from the front, one for each message box. With the queue empty, or when the
    // box lacks the named button, the box is rejected instead of left hanging.
    std::deque<QMessageBox::StandardButton> buttons;
    std::deque<QString> names;
    // Grows with each box and is not emptied here, so tests clear it before a step whose boxes
    // they count.
    std::vector<SeenBox> seen;
    QString pictureTitle;
    QString pictureName;

  private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Recorded before the answer, since the click below closes the box, and recorded for
            // rejected boxes too.
            seen.push_back({box->windowTitle(), box->text()});
            if (!pictureTitle.isEmpty() && box->windowTitle() == pictureTitle) {
                test::saveScreen(box, pictureName);
                // Emptied so that a later box with the same title does not overwrite the picture.
                pictureTitle.clear();
            }
            QMessageBox::StandardButton which = QMessageBox::NoButton;
            if (!buttons.empty()) {
                which = buttons.front();
                // The answer is used up even if this box has no such button, so the queue stays in
                // step with the boxes seen.
                buttons.pop_front();
            }
            if (QAbstractButton* button = box->button(which)) {
                button->click();
            } else {
                box->reject();
            }
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            seen.push_back({input->windowTitle(), input->labelText()});
            // With no name waiting the input is cancelled, which ends the modal loop and lets the
            // test go on to its checks.
            if (names.empty()) {
                input->reject();
                return;
            }
            input->setTextValue(names.front());
            names.pop_front();
            input->accept();
        }
    }
    QTimer m_timer;
};

// Each test function starts from the files that init() writes, drives the window through trigger()
// or key events, and then compares three things: the boxes BoxAnswerer saw, the files on disk and
// the items in the lists and trees. QtTest runs init() before and cleanup() after each function,
// so no test depends on what another one left.
class FileCommandsTest : public TwoInstanceFixture {
    Q_OBJECT

  private slots:
    // Runs once for the whole class, so the tests share one cable, while the PCs' folders are set
    // up again for each test.
    void initTestCase() { makeCable(); }
    void init() {
        makePcs();
        // Both PCs' trash in the test's own folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("data"))));
        // The lengths matter as well as the names: b.txt with 2 bytes and c.txt with 3 bytes come
        // back in the sizes the Properties test expects.
        writeFile("window", "C/Out/a.txt", "a");
        writeFile("window", "C/Out/b.txt", "bb");
        writeFile("window", "C/Out/Sub/c.txt", "ccc");
        writeFile("server", "C/Data/report.txt", "figures");
        writeFile("server", "C/Data/notes.txt", "notes");
        writeFile("server", "C/Data/Letters/l.txt", "l");
    }
    // The instances stop before the variable goes, so they do not run on with the trash of the
    // user's own account. QtTest calls this after a failed test too, which also clears the
    // unusable path that the first test sets near its end.
    void cleanup() {
        stopInstances();
        qunsetenv("XDG_DATA_HOME");
    }

    // Five rounds on one window: asked and trashed, asked and deleted outright, not asked, asked
    // in Slovenian, and without a trash. Each round leaves C:\Out without files, so the next can
    // use Select All and know exactly what is selected.
    void deletingLocalFilesFollowsTheQuestionAndShift() {
        profile("window", "LocalPath=C:\\Out\r\n");
        startWindow(WindowPort, true);
        // Two rows for a.txt and b.txt; the folder Sub belongs to the tree and is not counted in
        // the file list.
        QTRY_COMPARE(localList()->topLevelItemCount(), 2);
        MainWindow& main = m_instance->window();
        BoxAnswerer boxes;

        // Confirm Before Delete: the trash's question, then the trash.
        main.setConfirmDelete(true);
        localList()->selectAll();
        boxes.buttons = {QMessageBox::Yes};
        boxes.pictureTitle = QStringLiteral("Confirm Multiple File Delete");
        boxes.pictureName = QStringLiteral("file_commands_delete_question");
        trigger("zLocalFiles_Delete");
        // No waiting is needed here, because trigger() returns after the box has been answered and
        // closed.
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Confirm Multiple File Delete"));
        QVERIFY(boxes.seen[0].text.contains(QStringLiteral("Trash")));
        QVERIFY(!exists("window", "C/Out/a.txt"));
        QVERIFY(QFileInfo::exists(trashed("a.txt")));
        QVERIFY(QFileInfo::exists(trashed("b.txt")));
        QCOMPARE(localList()->topLevelItemCount(), 0);

        // Shift+Delete deletes outright, and asks although the setting is off.
        main.setConfirmDelete(false);
        writeFile("window", "C/Out/d.txt", "d");
        // The file was written behind the window's back, so the list must be read again before
        // there is a row to select.
        localPane().list->refresh();
        localList()->selectAll();
        boxes.seen.clear();
        boxes.buttons = {QMessageBox::Yes};
        QTest::keyClick(localList(), Qt::Key_Delete, Qt::ShiftModifier);
        QTRY_VERIFY(!exists("window", "C/Out/d.txt"));
        QCOMPARE(boxes.seen.size(), size_t(1));
        QVERIFY(boxes.seen[0].text.contains(QStringLiteral("permanently")));
        // Absence from the trash is what tells an outright delete from a trashed one; in both
        // cases the file leaves its folder.
        QVERIFY(!QFileInfo::exists(trashed("d.txt")));

        // No question at all for the Delete key with the setting off.
        writeFile("window", "C/Out/e.txt", "e");
        localPane().list->refresh();
        localList()->selectAll();
        boxes.seen.clear();
        QTest::keyClick(localList(), Qt::Key_Delete);
        QTRY_VERIFY(!exists("window", "C/Out/e.txt"));
        // `buttons` is empty in this round too, so an unexpected box would be rejected and would
        // show up here as an entry.
        QVERIFY(boxes.seen.empty());
        QVERIFY(QFileInfo::exists(trashed("e.txt")));

        // In Slovenian the count takes the dual: "ta 2 elementa".
        writeFile("window", "C/Out/g.txt", "g");
        writeFile("window", "C/Out/h.txt", "h");
        localPane().list->refresh();
        localList()->selectAll();
        // Changed in the running window. The expected title and text below are written out in
        // Slovenian, so they also check the wording itself and not just that some text was looked
        // up.
        m_instance->state().LanguageCode = "SLV";
        boxes.seen.clear();
        boxes.buttons = {QMessageBox::Yes};
        boxes.pictureTitle = QStringLiteral("Potrditev brisanja več datotek");
        boxes.pictureName = QStringLiteral("file_commands_delete_question_slovenian");
        QTest::keyClick(localList(), Qt::Key_Delete, Qt::ShiftModifier);
        QTRY_COMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Potrditev brisanja več datotek"));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("Ali ste prepričani, da želite trajno "
                                                    "izbrisati ta 2 elementa?"));
        QTRY_VERIFY(!exists("window", "C/Out/g.txt") && !exists("window", "C/Out/h.txt"));
        // Put back before the next round, whose expected text is looked up through the same state.
        m_instance->state().LanguageCode = "ENU";

        // Without a trash: said so, and outright only after Yes.
        qputenv("XDG_DATA_HOME", "/dev/null/none");
        // /dev/null is not a folder, so nothing can be created below it and the trash set just
        // above cannot exist.
        const QString noTrash = GetText(m_instance->state(), "Text", "No Trash");
        // No comes first and leaves f.txt in place; the second pass writes it again and Yes
        // removes it. The list is expected to hold 1 row after No and 0 after Yes.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            writeFile("window", "C/Out/f.txt", "f");
            localPane().list->refresh();
            localList()->selectAll();
            boxes.seen.clear();
            boxes.buttons = {answer};
            QTest::keyClick(localList(), Qt::Key_Delete);
            QTRY_COMPARE(boxes.seen.size(), size_t(1));
            QCOMPARE(boxes.seen[0].text, boxText(noTrash));
            // The box is seen before the command has finished, so the checks on disk and list wait
            // until the work is over.
            QTRY_VERIFY(!m_instance->state().LinkBusy);
            QCOMPARE(exists("window", "C/Out/f.txt"), answer == QMessageBox::No);
            QCOMPARE(localList()->topLevelItemCount(), answer == QMessageBox::No ? 1 : 0);
        }
    }

    // The folder the program runs from, and any folder that holds it, stays;
    // another folder goes, and the pane moves to its parent.
    void deletingALocalFolderSparesTheProgramFolder() {
        // The program folder lies inside the folder that serves as drive C, so the window can
        // reach it under the name C:\Tools\Prog.
        const QString program = path("window") + QStringLiteral("/C/Tools/Prog");
        QDir().mkpath(program);
        QDir().mkpath(path("window") + QStringLiteral("/C/Tools/Other/Deep"));
        std::ofstream((program + QStringLiteral("/Tandrel.Ini")).toStdString(), std::ios::binary)
            << "[Tandrel]\r\nNewUsers=0\r\n[Drives]\r\nC=5,"
            << (path("window") + QStringLiteral("/C")).toStdString() << "\r\n";
        startWindowIn(program);
        // With the question off, a box that appears in this test can be told at once as the
        // refusal.
        m_instance->window().setConfirmDelete(false);
        AppState& state = m_instance->state();
        const QString refusal = boxText(GetText(state, "Text", "Program Folder"));
        // The last one by the tree's Delete key.
        struct Case {
            QString folder;
            bool refused;
            bool byKey;
        };
        // The order matters: both refusals must leave the tree whole for the last case. Prog is
        // the program's folder itself, Tools holds it, and Other is a sibling with a subfolder, so
        // the deletion has to take a folder that is not empty.
        const Case cases[] = {
            {QStringLiteral("C:\\Tools\\Prog"), true, false},
            {QStringLiteral("C:\\Tools"), true, false},
            {QStringLiteral("C:\\Tools\\Other"), false, true},
        };
        BoxAnswerer boxes;
        for (const Case& c : cases) {
            QCOMPARE(localPane().tree->showFolder(c.folder), 0);
            boxes.seen.clear();
            if (c.byKey) {
                QTest::keyClick(localTree(), Qt::Key_Delete);
            } else {
                trigger("zLocalSubs_Delete");
            }
            QCOMPARE(boxes.seen.size(), size_t(c.refused ? 1 : 0));
            if (c.refused) QCOMPARE(boxes.seen[0].text, refusal);
            // One comparison for both outcomes: a refused folder must still have its node, a
            // deleted one must have lost it.
            QCOMPARE(localPane().tree->nodes().find(c.folder) != nullptr, c.refused);
        }
        QVERIFY(QFileInfo::exists(program + QStringLiteral("/Tandrel.Ini")));
        QVERIFY(!exists("window", "C/Tools/Other"));
        // After C:\Tools\Other went, the pane has to stand on its parent, in the path label as
        // well as in the tree's selection.
        QCOMPARE(state.views.pathLabel(Side::Local), QStringLiteral("C:\\Tools"));
        const QList<QTreeWidgetItem*> selected = localTree()->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(FolderNodes::key(selected.first()), QStringLiteral("C:\\Tools"));
        test::saveScreen(&m_instance->window(), QStringLiteral("file_commands_folder_deleted"));
    }

    // The same rules across the cable: the commands are given in the window, while the files that
    // go are the server's. File questions come first, then a folder, each checked on the server's
    // disk and in the remote pane.
    void deletingOnThePeerAsksFirstAndShowsWhatIsLeft() {
        startConnected({}, QStringLiteral("C:\\Data"));
        QTRY_COMPARE(remoteList()->topLevelItemCount(), 2);
        MainWindow& main = m_instance->window();
        main.setConfirmDelete(true);
        AppState& state = m_instance->state();
        BoxAnswerer boxes;

        // No keeps the file; Yes sends it to the peer's trash.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            // Selected anew in each round; after No the row must still be there for this to
            // succeed.
            selectRow(remoteList(), QStringLiteral("report.txt"));
            boxes.seen.clear();
            boxes.buttons = {answer};
            // An empty title switches the picture off, so just the round answered with Yes is
            // saved.
            boxes.pictureTitle = answer == QMessageBox::Yes ? QStringLiteral("Tandrel") : QString();
            boxes.pictureName = QStringLiteral("file_commands_remote_delete_question");
            trigger("zRemoteFiles_Delete");
            QCOMPARE(boxes.seen.size(), size_t(1));
            QCOMPARE(boxes.seen[0].text, boxText(GetText(state, "Text", "Delete Files To Trash")));
            QCOMPARE(exists("server", "C/Data/report.txt"), answer == QMessageBox::No);
        }
        QVERIFY(QFileInfo::exists(trashed("report.txt")));
        QCOMPARE(names(remoteList()), QStringList{QStringLiteral("notes.txt")});

        // Shift with the setting off: asked about deleting outright.
        main.setConfirmDelete(false);
        selectRow(remoteList(), QStringLiteral("notes.txt"));
        boxes.seen.clear();
        boxes.buttons = {QMessageBox::Yes};
        // Pressed and released as separate events, with Shift let go last, as on a real keyboard.
        QTest::keyPress(remoteList(), Qt::Key_Delete, Qt::ShiftModifier);
        QTest::keyRelease(remoteList(), Qt::Key_Delete, Qt::ShiftModifier);
        QTest::keyRelease(remoteList(), Qt::Key_Shift);
        QTRY_VERIFY(!exists("server", "C/Data/notes.txt"));
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, boxText(GetText(state, "Text", "Delete Files Outright")));
        QVERIFY(!QFileInfo::exists(trashed("notes.txt")));
        QTRY_COMPARE(remoteList()->topLevelItemCount(), 0);

        // A folder: its own question, then the pane moves to its parent.
        main.setConfirmDelete(true);
        QCOMPARE(remotePane().tree->showFolder(QStringLiteral("C:\\Data\\Letters")), 0);
        boxes.seen.clear();
        boxes.buttons = {QMessageBox::Yes};
        trigger("zRemoteSubs_Delete");
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].title, GetText(state, "Text", "Confirm Folder Delete"));
        // The folder's plain name fills the placeholder, so the question must name Letters and not
        // the full path C:\Data\Letters.
        QCOMPARE(boxes.seen[0].text,
                 boxText(GetText(state, "Text", "Remove Folder To Trash Named")
                             .replace(QStringLiteral("%1"), QStringLiteral("Letters"))));
        QVERIFY(!exists("server", "C/Data/Letters"));
        QCOMPARE(state.views.pathLabel(Side::Remote), QStringLiteral("C:\\Data"));
        QVERIFY(!remotePane().tree->nodes().find(QStringLiteral("C:\\Data\\Letters")));
        test::saveScreen(&main, QStringLiteral("file_commands_remote_deleted"));
    }

    void newFoldersOnBothPCsTakeGoodNamesOnly() {
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        AppState& state = m_instance->state();
        const QString refused = boxText(GetText(state, "Text", "Folder name"));
        // A name already taken is reported differently on the two sides: the local pane shows the
        // general text about folder names, the remote pane the text for error 183.
        const QString exists183 = boxText(ErrorText(state, 183));
        BoxAnswerer boxes;
        struct Case {
            Side side;
            QString name;
            QString box;   // the box after the input, or none
            bool created;  // a node of that name under the folder shown
        };
        // The cases build on each other. "made here" comes after "Made Here" to show that names
        // differing just in case collide; `created` is still true there, because childNamed()
        // finds the earlier folder without regard to case.
        const Case cases[] = {
            {Side::Local, QStringLiteral("Fresh"), {}, true},
            {Side::Local, QStringLiteral("a?b"), refused, false},
            {Side::Local, QStringLiteral("Sub"), refused, true},  // there already
            {Side::Remote, QStringLiteral("Made Here"), {}, true},
            {Side::Remote, QStringLiteral("made here"), exists183, true},
            {Side::Remote, QStringLiteral("..."), refused, false},
        };
        for (const Case& c : cases) {
            const bool local = c.side == Side::Local;
            // Taken before the command, since creating a folder must leave the pane where it was;
            // the end of the loop compares against it.
            const QString label = state.views.pathLabel(c.side);
            boxes.seen.clear();
            boxes.names = {c.name};
            trigger(local ? "zLocalSubs_New" : "zRemoteSubs_New");
            // Stops the test before seen[0] is read from an empty vector.
            QVERIFY2(!boxes.seen.empty(), qPrintable(c.name));
            QCOMPARE(boxes.seen[0].text, GetText(state, "Text", "New folder"));
            // One box for the name alone, two when a message follows. `buttons` stays empty in
            // this test, so that message is rejected.
            QCOMPARE(boxes.seen.size(), size_t(c.box.isEmpty() ? 1 : 2));
            if (!c.box.isEmpty()) QCOMPARE(boxes.seen[1].text, c.box);
            // The two tree controllers have different types; the cast gives both branches of the
            // choice a common one.
            FolderTreeController* tree =
                local ? static_cast<FolderTreeController*>(localPane().tree) : remotePane().tree;
            QTreeWidgetItem* node = tree->nodes().find(label);
            QVERIFY(node);
            QVERIFY(node->isExpanded());
            QCOMPARE(FolderNodes::childNamed(node, c.name) != nullptr, c.created);
            QCOMPARE(state.views.pathLabel(c.side), label);
        }
        QVERIFY(QFileInfo(path("window") + QStringLiteral("/C/Out/Fresh")).isDir());
        QVERIFY(QFileInfo(path("server") + QStringLiteral("/C/Data/Made Here")).isDir());
        // The host's file system would accept a question mark in a name, so the missing folder
        // shows that the program itself refused it.
        QVERIFY(!exists("window", "C/Out/a?b"));
        // C:\\Data was not read before: the new folder came with its siblings.
        QTreeWidgetItem* data = remotePane().tree->nodes().find(QStringLiteral("C:\\Data"));
        QStringList shown;
        for (int i = 0; i < data->childCount(); ++i) shown << data->child(i)->text(0);
        QCOMPARE(shown, (QStringList{QStringLiteral("Letters"), QStringLiteral("Made Here")}));
        // Looks at the disk as well: exactly two folders prove that "made here" did not become a
        // second one beside "Made Here".
        QCOMPARE(QDir(path("server") + QStringLiteral("/C/Data"))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("Letters"), QStringLiteral("Made Here")}));
        test::saveScreen(&m_instance->window(), QStringLiteral("file_commands_new_folders"));
    }

    // The Rename items start the rename in place; a refused name changes
    // nothing and says why.
    void renamingInPlaceOnBothPCs() {
        startConnected(QStringLiteral("C:\\Out"), QStringLiteral("C:\\Data"));
        AppState& state = m_instance->state();
        BoxAnswerer boxes;
        struct Case {
            Side side;
            QString from, to;
            QString box;
            bool renamed;
        };
        const QString cannot = boxText(GetText(state, "Text", "Can't rename file."));
        // Each side gets one good and one refused name. The colon and the name made of blanks and
        // a dot are turned down with the same message on both PCs.
        const Case cases[] = {
            {Side::Local, QStringLiteral("a.txt"), QStringLiteral("first.txt"), {}, true},
            {Side::Local, QStringLiteral("b.txt"), QStringLiteral("x:y"), cannot, false},
            {Side::Remote, QStringLiteral("notes.txt"), QStringLiteral("Notes 2024.txt"), {}, true},
            {Side::Remote, QStringLiteral("report.txt"), QStringLiteral(" . "), cannot, false},
        };
        for (const Case& c : cases) {
            QTreeWidget* list = c.side == Side::Local ? localList() : remoteList();
            // Waits for the row, as a list may still be filling when its first case begins.
            QTRY_VERIFY(row(list, c.from));
            selectRow(list, c.from);
            boxes.seen.clear();
            trigger(c.side == Side::Local ? "zLocalFiles_Rename" : "zRemoteFiles_Rename");
            typeName(list, c.to);
            QTRY_VERIFY(!state.LinkBusy);
            QCOMPARE(boxes.seen.size(), size_t(c.box.isEmpty() ? 0 : 1));
            if (!c.box.isEmpty()) QCOMPARE(boxes.seen[0].text, c.box);
            // Exactly one of the two names may be in the list: the new one after a rename, the old
            // one after a refusal.
            QCOMPARE(row(list, c.to) != nullptr, c.renamed);
            QCOMPARE(row(list, c.from) != nullptr, !c.renamed);
        }
        QVERIFY(exists("window", "C/Out/first.txt"));
        QVERIFY(exists("window", "C/Out/b.txt"));
        QVERIFY(exists("server", "C/Data/Notes 2024.txt"));
        QVERIFY(exists("server", "C/Data/report.txt"));

        // A folder of the tree: a refused name keeps node and folder.
        QCOMPARE(remotePane().tree->showFolder(QStringLiteral("C:\\Data\\Letters")), 0);
        boxes.seen.clear();
        trigger("zRemoteSubs_Rename");
        typeName(remoteTree(), QStringLiteral("Old|New"));
        QTRY_COMPARE(boxes.seen.size(), size_t(1));
        // Folders have their own refusal text, unlike the files above.
        QCOMPARE(boxes.seen[0].text, boxText(GetText(state, "Text", "Folder name")));
        QVERIFY(remotePane().tree->nodes().find(QStringLiteral("C:\\Data\\Letters")));
        QVERIFY(exists("server", "C/Data/Letters/l.txt"));
    }

    // Uses one window throughout. The file list ends the refresh steps with a.txt and b.txt again,
    // which the counts after them rely on.
    void selectAllOpenAndProperties() {
        writeFile("window", "C/Out/Sub/Deeper/d.txt", std::string(1500, 'd'));
        // The link points from inside Sub back to the folder that holds Sub, so a count that
        // followed it would go round in circles.
        QVERIFY(QFile::link(path("window") + QStringLiteral("/C/Out"),
                            path("window") + QStringLiteral("/C/Out/Sub/loop")));
        profile("window", "LocalPath=C:\\Out\r\n");
        startWindow(WindowPort, true);
        AppState& state = m_instance->state();
        QTRY_COMPARE(localList()->topLevelItemCount(), 2);
        BoxAnswerer boxes;

        // The Refresh items read the folder and its subfolders again.
        writeFile("window", "C/Out/late.txt", "late");
        QDir().mkpath(path("window") + QStringLiteral("/C/Out/Later"));
        trigger("zLocalFiles_Refresh");
        // a.txt, b.txt and late.txt; the new folder Later must not appear as a row here.
        QCOMPARE(localList()->topLevelItemCount(), 3);
        trigger("zLocalSubs_Refresh");
        QVERIFY(localPane().tree->nodes().find(QStringLiteral("C:\\Out\\Later")));
        QFile::remove(path("window") + QStringLiteral("/C/Out/late.txt"));
        trigger("zLocalFiles_Refresh");
        QCOMPARE(localList()->topLevelItemCount(), 2);

        trigger("zLocalFiles_SelectAll");
        QCOMPARE(localList()->selectedItems().size(), 2);
        QCOMPARE(state.views.statusText(ViewState::MessagePanel),
                 QStringLiteral("Local: 2 Files selected:"));

        // Open (the Enter key; the menu offers it for one file only).
        localList()->clearSelection();
        // Clearing the selection leaves the current item in place, so that is taken away
        // separately to leave Open with nothing to act on.
        localList()->setCurrentItem(nullptr);
        QTest::keyClick(localList(), Qt::Key_Return);
        // The list of boxes was not cleared before, so a count of 1 also shows that refreshing and
        // selecting raised none.
        QCOMPARE(boxes.seen.size(), size_t(1));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("Select item to open!"));
        QCOMPARE(boxes.seen[0].title, QStringLiteral("Tandrel"));

        // The folder C:\Out\Sub: the files and folders below it, the link
        // counted as an entry and not followed.
        QCOMPARE(localPane().tree->showFolder(QStringLiteral("C:\\Out\\Sub")), 0);
        trigger("zLocalSubs_Properties");
        auto* window = qobject_cast<PropertiesWindow*>(topLevel(QStringLiteral("Properties")));
        QVERIFY(window);
        // The window opens before the subfolders have been counted, so the totals are read once it
        // reports that it has finished.
        QTRY_VERIFY(window->countDone());
        // Captures the pointer by reference, so the same lambda reads the later windows once
        // `window` is assigned again. A missing label yields a text that fails the comparison and
        // does not crash the test.
        const auto label = [&window](const char* name) {
            auto* l = window->findChild<QLabel*>(QLatin1String(name));
            return l ? l->text() : QStringLiteral("(none)");
        };
        QCOMPARE(label("lblName"), QStringLiteral("Sub"));
        QCOMPARE(label("lblLocation"), QStringLiteral("C:\\Out"));
        // The files are c.txt, Deeper\d.txt and the link; the folder is Deeper.
        QCOMPARE(label("lblContains"), QStringLiteral("3 files, 1 folder"));
        // 3 bytes of c.txt and 1500 of d.txt make 1503, and the link adds nothing. A KB counts as
        // 1000 bytes here, which gives 1.503.
        QCOMPARE(label("lblSize"), QStringLiteral("1.503 KB (1,503 bytes)"));
        test::saveScreen(window, QStringLiteral("file_commands_folder_properties"));
        window->close();
        // Waits until the window is really gone; otherwise the next lookup could find this one
        // again.
        QTRY_VERIFY(!topLevel(QStringLiteral("Properties")));

        // In German the same folder in German marks and words, the count of
        // bytes with its group mark and the singular of one folder.
        state.LanguageCode = "DEU";
        trigger("zLocalSubs_Properties");
        window = qobject_cast<PropertiesWindow*>(topLevel(QStringLiteral("Properties")));
        QVERIFY(window);
        QTRY_VERIFY(window->countDone());
        QCOMPARE(label("lblContains"), QStringLiteral("3 Dateien, 1 Ordner"));
        // The same 1503 bytes with the marks exchanged: the comma is now the decimal mark and the
        // point groups the thousands.
        QCOMPARE(label("lblSize"), QStringLiteral("1,503 KB (1.503 Bytes)"));
        test::saveScreen(window, QStringLiteral("file_commands_folder_properties_deu"));
        window->close();
        QTRY_VERIFY(!topLevel(QStringLiteral("Properties")));
        state.LanguageCode = "ENU";

        // A file: its own size at once.
        QCOMPARE(localPane().tree->showFolder(QStringLiteral("C:\\Out")), 0);
        selectRow(localList(), QStringLiteral("b.txt"));
        trigger("zLocalFiles_Properties");
        window = qobject_cast<PropertiesWindow*>(topLevel(QStringLiteral("Properties")));
        QVERIFY(window);
        // Read without waiting for countDone(), since a file's size needs no walk through folders.
        QCOMPARE(label("lblSize"), QStringLiteral("2 bytes"));
        QCOMPARE(label("lblType"), GetText(state, "Properties", "File"));
        test::saveScreen(window, QStringLiteral("file_commands_file_properties"));
        window->close();
    }

  private:
    // These accessors go through m_instance without a check, so a test must have started its
    // window first.
    QTreeWidget* localList() const { return m_instance->window().localList(); }
    QTreeWidget* remoteList() const { return m_instance->window().remoteList(); }
    QTreeWidget* localTree() const { return m_instance->window().localTree(); }
    QTreeWidget* remoteTree() const { return m_instance->window().remoteTree(); }
    LocalPane& localPane() const { return m_instance->localPane(); }
    RemotePane& remotePane() const { return m_instance->remotePane(); }

    // The trash keeps its files in Trash/files below XDG_DATA_HOME, which init() points at the
    // folder "data". This fixed path still names that folder after a test has changed the
    // variable.
    QString trashed(const char* name) const {
        return m_dir->filePath(QStringLiteral("data/Trash/files/")) + QLatin1String(name);
    }
    // A text as a message box shows it: its carriage returns as line breaks.
    static QString boxText(QString text) {
        // Pairs go first, so that "a\r\nb" becomes one line break; replacing single carriage
        // returns first would leave two.
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    // The person opens the item's menu and chooses it.
    void trigger(const char* item) {
        const QString name = QLatin1String(item);
        MainWindow& main = m_instance->window();
        // The prefix of the item's name picks the menu, so "zLocalFiles_Delete" leads to
        // LocalFiles. A name that matches none of the three prefixes is looked for in the remote
        // file menu.
        const ContextMenu menu =
            name.startsWith(QLatin1String("zLocalSubs"))    ? ContextMenu::LocalFolders
            : name.startsWith(QLatin1String("zLocalFiles")) ? ContextMenu::LocalFiles
            : name.startsWith(QLatin1String("zRemoteSubs")) ? ContextMenu::RemoteFolders
                                                            : ContextMenu::RemoteFiles;
        // Brings the menu up to date with the present selection before the item's enabled state is
        // read below.
        main.updateContextMenu(menu);
        QAction* action = main.menuItem(name);
        // A failure here leaves just this helper; the test is marked as failed, but the caller
        // carries on with its own checks.
        QVERIFY2(action && action->isEnabled(), item);
        // Runs the command directly and does not return while a modal box it opened is still
        // waiting for an answer.
        action->trigger();
    }

    // Returns the first row whose first column matches exactly, upper and lower case included, or
    // null, which callers use to test that a name is absent.
    static QTreeWidgetItem* row(QTreeWidget* list, const QString& name) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == name) return list->topLevelItem(i);
        return nullptr;
    }
    static QStringList names(QTreeWidget* list) {
        QStringList all;
        for (int i = 0; i < list->topLevelItemCount(); ++i) all << list->topLevelItem(i)->text(0);
        return all;
    }
    static void selectRow(QTreeWidget* list, const QString& name) {
        QTreeWidgetItem* item = row(list, name);
        QVERIFY2(item, qPrintable(name));
        list->clearSelection();
        // Makes the row both current and the single selected one, so commands that go by either of
        // the two act on the same file.
        list->setCurrentItem(item);
        item->setSelected(true);
    }
    // Types a name into the editor a rename opened and commits it.
    static void typeName(QTreeWidget* view, const QString& name) {
        QLineEdit* editor = nullptr;
        // The editor is a child of the view's viewport and may appear a moment after the command,
        // hence the wait.
        QTRY_VERIFY((editor = view->viewport()->findChild<QLineEdit*>()) != nullptr);
        // The old name is marked so that typing replaces it and does not add to it.
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->viewport()->findChild<QLineEdit*>());
        // Delivers what the closing editor left in the event queue, so the caller's checks do not
        // run ahead of it.
        QCoreApplication::sendPostedEvents();
    }

    // A window instance whose program folder is `folder`, without a search.
    void startWindowIn(const QString& folder) {
        CommandLine options;
        options.folder = folder.toStdString();
        // The window takes end B of the cable made in initTestCase().
        options.cable = (cable() + QStringLiteral("#B")).toStdString();
        options.port = WindowPort;
        options.noSearch = true;
        m_instance = std::make_unique<WindowInstance>();
        QString error;
        // On failure the reported error becomes the test's message and the window is not shown.
        QVERIFY2(m_instance->start(options, error), qPrintable(error));
        m_instance->show();
    }
};

}  // namespace
}  // namespace tandrel

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file and not in a header, so its generated code is included after it.
QTEST_MAIN(tandrel::FileCommandsTest)
#include "file_commands_test.moc"
