// The main window driven through its real widgets: its controls and menus
// by name, the title, what it shows of the engine's view state, the menu
// commands it announces and those it carries out itself, the context menus
// as the selection sets them, and the guard that lets one command run at a
// time.

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSysInfo>
#include <QTimer>

#include "app/ui/kit/menu_command_table.h"
#include "app/ui/kit/slow_panel.h"
#include "app/ui/kit/window_prompts.h"
#include "app/ui/panes/tree_nodes.h"
#include "main_window_fixture.h"
#include "support/screens.h"

namespace tandrel {
namespace {

// The item name of the command a commandRequested() carried.
QString announcedName(const QList<QVariant>& arguments) {
    // Reads the first argument without a check, so a test confirms that the spy counted a signal
    // before it hands over announced.first().
    return menuItemName(arguments.first().value<MenuCommand>());
}

using test::chooseFromMenuBar;
using test::clickItem;
using test::requestContextMenu;
using test::shownMenu;

// Turns "zTools zLog" into the list zTools, zLog. The order is kept, so comparisons against it
// check order too, and a doubled space adds no empty name.
QStringList split(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Three files in a list, nothing selected, as a fill leaves it.
void listThreeFiles(QTreeWidget* list) {
    // Each string is one row: "a.txt|1.5 KB" becomes the columns "a.txt" and "1.5 KB". The date
    // column gets no text.
    for (const char* file : {"a.txt|1.5 KB", "b.doc|2.5 KB", "c.zip|123.4 KB"}) {
        const QStringList columns = QString::fromLatin1(file).split(QLatin1Char('|'));
        // The list takes ownership of the item, so nothing here deletes it.
        list->addTopLevelItem(new QTreeWidgetItem(columns));
    }
    list->clearSelection();
}

// The point is in the coordinates of the viewport, not of the view itself, which is why the tests
// send their mouse events to view->viewport(). The row has to exist.
QPoint rowCentre(QTreeWidget* view, int row) {
    return view->visualItemRect(view->topLevelItem(row)).center();
}

// Gives the items a person could choose, in menu order and without the menu's own prefix:
// "zLocalFiles_Send" becomes "Send". One short list can so describe a local and a remote menu
// alike.
QStringList enabledItems(QMenu* menu) {
    QStringList names;
    for (QAction* action : menu->actions()) {
        // Separators are actions too and are enabled by default, so they would otherwise add empty
        // names to the list.
        if (!action->isSeparator() && action->isEnabled())
            names << action->objectName().section(QLatin1Char('_'), 1);
    }
    return names;
}

}  // namespace

// Each test function, and each data row of one, works on a fresh window and state that init()
// builds and cleanup() takes down, so no test depends on what another left selected, checked or
// linked. The tests act through real mouse and key events where they can, and watch the result in
// the window's signals, its widgets and the flags of the shared state.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_fixture = std::make_unique<test::MainWindowFixture>();
        // The fixture's constructor only records whether the window came up. Checked here, a
        // window that never showed fails the test before its body sends clicks to it.
        QVERIFY(m_fixture->exposed);
    }
    void cleanup() {
        // A test that failed halfway may leave a menu open. The active popup belongs to the whole
        // application, so the next test's shownMenu() could find it, and it has to close before
        // its window goes.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        // The fixture destroys the window before the state, because the window was built on a
        // reference to that state.
        m_fixture.reset();
    }

    void controlsAndItemsCarryTheirNames_data() {
        // The name doubles as the row's tag, so a failure says which control is missing. The kind
        // is a class name as Qt's meta-object system knows it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        for (const char* name : {"lblLocal", "lblLocalPath", "lblRemote", "lblRemotePath"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QLabel");
        for (const char* name : {"tvLocal", "lvLocal", "tvRemote", "lvRemote"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QTreeWidget");
        // QWidget is enough for these two, since the check accepts subclasses and the tests need
        // no more exact type.
        for (const char* name : {"picHorizontal", "picVertical"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QWidget");
        QTest::newRow("StatusBar") << QStringLiteral("StatusBar") << QStringLiteral("QStatusBar");
        for (const char* name : {"tmrLocalSubsPopup", "tmrRemoteSubsPopup"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QTimer");
        for (const char* name :
             {"zFile", "zLang", "zTools", "zSettings", "zHelp", "zCable", "zEditLocal",
              "zEditRemote", "zLocalSubs", "zLocalFiles", "zRemoteSubs", "zRemoteFiles"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QMenu");
        for (const char* name :
             {"zAboutLang",     "zClose",         "zDriveSpace",      "zLog",
              "zConfirmDelete", "zConfirmOW",     "zDisableToolTips", "zMethod",
              "zTransferSpeed", "zTransSysFiles", "zTransApps",       "zLFNs",
              "zAboutCable",    "zGetCable",      "zOrderCable",      "zAsk",
              "zUpdate",        "zAbout",         "zCroatian",        "zDanish",
              "zDutch",         "zEnglish",       "zFinnish",         "zFrench",
              "zGerman",        "zIndonesian",    "zItalian",         "zNorwegian",
              "zPortuguese",    "zSlovenian",     "zSpanish",         "zSwedish"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QAction");
    }
    void controlsAndItemsCarryTheirNames() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        // Searches all descendants of the window, not only its direct children. Exactly one match
        // is required: a missing name and a name given twice both fail, as a lookup by name would
        // otherwise depend on the search order.
        const QList<QObject*> found = window().findChildren<QObject*>(name);
        QCOMPARE(found.size(), 1);
        // inherits() also accepts a class derived from the kind. On failure the message gives the
        // class actually found.
        QVERIFY2(found.first()->inherits(qPrintable(kind)),
                 found.first()->metaObject()->className());
    }

    // The menu bar shows four menus; the edit menus only hold the context
    // menus. The context menus hold the items their rules speak of.
    void theMenusAreWhereTheyBelong() {
        QStringList bar;
        // The names are gathered from left to right, so a menu in the wrong place on the bar fails
        // just as a missing one does.
        for (QAction* action : window().menuBar()->actions()) bar << action->menu()->objectName();
        QCOMPARE(bar, split("zFile zTools zSettings zHelp"));
        for (const char* edit : {"zEditLocal", "zEditRemote"}) {
            QStringList held;
            for (QAction* action : window().menu(QLatin1String(edit))->actions())
                held << action->menu()->objectName();
            // The QByteArray makes this a comparison of the text. Two plain char pointers would be
            // compared by address.
            QCOMPARE(held, edit == QByteArray("zEditLocal") ? split("zLocalSubs zLocalFiles")
                                                            : split("zRemoteSubs zRemoteFiles"));
        }
        for (const ContextMenu which : {ContextMenu::LocalFolders, ContextMenu::LocalFiles,
                                        ContextMenu::RemoteFolders, ContextMenu::RemoteFiles}) {
            QStringList items;
            // Separators are left out because the rules speak of commands only. What remains must
            // match the rules one for one and in the same order.
            for (QAction* action : window().menu(contextMenuName(which))->actions())
                if (!action->isSeparator()) items << action->objectName();
            QStringList ruled;
            // A default MenuContext will do, since only the commands are read from the rules here.
            // What a selection enables is checked by the tests that open the context menus.
            for (const MenuItemRule& rule : contextMenuRules(which, MenuContext{}))
                ruled << menuItemName(rule.command);
            QCOMPARE(items, ruled);
        }
        test::saveScreen(&window(), QStringLiteral("main_window"));
    }

    // Every command of the table but the form key has its one item in a
    // menu, found by its command and by its name alike.
    void everyCommandHasItsItem() {
        // Walks the enum by number, which relies on the commands running from 0 to
        // MenuCommandCount - 1 without gaps.
        for (size_t at = 0; at < MenuCommandCount; ++at) {
            const auto command = static_cast<MenuCommand>(at);
            QAction* item = window().menuItem(command);
            // This command is reached by F2 alone, as theFormsKeysGoFirst() shows, so the lookup
            // must give null for it.
            if (command == MenuCommand::NewUsers) {
                QVERIFY(!item);
                continue;
            }
            QVERIFY2(item, qPrintable(menuItemName(command)));
            QCOMPARE(item->objectName(), menuItemName(command));
            // The lookup by name and the lookup by command have to lead to the same object, not
            // just to two items with equal names.
            QCOMPARE(window().menuItem(menuItemName(command)), item);
            // A second action of the same name anywhere in the window would make the name
            // ambiguous, even if both lookups above agreed.
            QCOMPARE(window().findChildren<QAction*>(menuItemName(command)).size(), 1);
        }
    }

    // With the English file every caption is a real text.
    void everyCaptionComesFromTheLanguageFile() {
        for (QAction* action : window().findChildren<QAction*>()) {
            // Actions without an object name are passed over: they are not among the items that
            // tests and commands look up by name.
            if (action->isSeparator() || action->objectName().isEmpty()) continue;
            QVERIFY2(!action->text().isEmpty(), qPrintable(action->objectName()));
            // A caption that was not found can still be a non-empty text, so this placeholder is
            // ruled out separately from the empty caption.
            QVERIFY2(action->text() != QStringLiteral("translation missing"),
                     qPrintable(action->objectName()));
        }
        // From here on a few captions are compared word for word, which catches texts that are
        // present but attached to the wrong control. The & marks the access key and is part of the
        // caption.
        QCOMPARE(window().menu(QStringLiteral("zFile"))->title(), QStringLiteral("&File"));
        QCOMPARE(window().menuItem(QStringLiteral("zClose"))->text(), QStringLiteral("&Close"));
        QCOMPARE(window().menuItem(QStringLiteral("zLocalSubs_Refresh"))->text(),
                 QStringLiteral("Re&fresh All Drives"));
        QCOMPARE(label("lblLocal")->text(), QStringLiteral("Local:"));
        QCOMPARE(label("lblRemote")->text(), QStringLiteral("Remote:"));
        QTreeWidgetItem* header = window().localList()->headerItem();
        QCOMPARE(header->text(0), QStringLiteral("File Name"));
        QCOMPARE(header->text(1), QStringLiteral("Size"));
        QCOMPARE(header->text(2), QStringLiteral("Date"));
        // The list has a fourth column that stays out of sight, so a person sees only the three
        // headed above.
        QVERIFY(window().localList()->isColumnHidden(3));
    }

    void theTitleSaysWhichPcAndWhetherThePeerIsThere() {
        QCOMPARE(window().windowTitle(), QStringLiteral("Tandrel - pc1 (Not Connected)"));
        // The title is compared right after the call, with no event loop in between, so the change
        // has to reach the window synchronously.
        state().views.setPeerLinked(true);
        QCOMPARE(window().windowTitle(), QStringLiteral("Tandrel - pc1 (Connected)"));
        test::saveScreen(&window(), QStringLiteral("main_window_connected"));
        state().views.setPeerLinked(false);
        QCOMPARE(window().windowTitle(), QStringLiteral("Tandrel - pc1 (Not Connected)"));
    }

    void aCopyWithoutAProgramFolderGoesByTheHostName() {
        // This state is given no program folder, so there is no folder name such as pc1 to put in
        // the title. It is declared before its window and therefore outlives it.
        AppState bare;
        MainWindow other(bare);
        // Stops at the opening bracket: the link state that follows is the business of the title
        // test above.
        QVERIFY(other.windowTitle().startsWith(QStringLiteral("Tandrel - ") +
                                               QSysInfo::machineHostName() + QStringLiteral(" (")));
    }

    // The prompts of the copy are the window's while it lives.
    void theWindowIsTheCopysPrompts() {
        // The cast brings the window's object to the base type, so that both sides are the same
        // kind of pointer and the comparison is one of identity.
        QCOMPARE(&state().prompts(), static_cast<UserPrompts*>(&window().prompts()));
        // Only the window goes, while the state lives on. From here on window() must not be called
        // in this test. cleanup() copes, since resetting an empty pointer does nothing.
        m_fixture->window.reset();
        // prompts() still has to return a living object once the window is gone, and one of
        // another type than the window's.
        QVERIFY(dynamic_cast<WindowPrompts*>(&state().prompts()) == nullptr);
    }

    void pathLabelsAndStatusFollowTheEngine() {
        state().views.setPathLabel(Side::Local, QStringLiteral("C:\\Data\\Letters"));
        state().views.setPathLabel(Side::Remote, QStringLiteral("D:\\"));
        // The message panel of the view state is the label named StatusPanel2, as the comparison
        // below shows.
        state().views.setStatusText(ViewState::MessagePanel,
                                    QStringLiteral("Corrupt packet - Resending"));
        QCOMPARE(label("lblLocalPath")->text(), QStringLiteral("C:\\Data\\Letters"));
        QCOMPARE(label("lblRemotePath")->text(), QStringLiteral("D:\\"));
        QCOMPARE(label("StatusPanel2")->text(), QStringLiteral("Corrupt packet - Resending"));
        // Each path label stands beside its pane label, whole.
        for (const char* pane : {"lblLocal", "lblRemote"}) {
            QLabel* name = label(pane);
            // The path label's name is the pane label's name plus "Path": lblLocal gives
            // lblLocalPath.
            QLabel* path = label((QByteArray(pane) + "Path").constData());
            // The gap is 4 pixels. A pane label at x = 6 that is 30 wide puts its path at 6 + 30 +
            // 4 = 40, so the path has to move when the caption's width changes with the language.
            QCOMPARE(path->x(), name->x() + name->width() + 4);
            // At least as wide as its text asks for, so that a long path is not cut off.
            QVERIFY(path->width() >= path->sizeHint().width());
        }
        test::saveScreen(&window(), QStringLiteral("main_window_paths"));
        // An empty path must clear the label rather than leave the last folder standing.
        state().views.setPathLabel(Side::Local, QString());
        QCOMPARE(label("lblLocalPath")->text(), QString());
    }

    void menuCommandsAreAnnouncedByName_data() {
        // Each path starts with a menu of the bar and ends with the item, with any submenus in
        // between: "zHelp zCable zOrderCable" is two menus and one item.
        QTest::addColumn<QStringList>("path");
        QTest::newRow("drive space") << split("zTools zDriveSpace");
        QTest::newRow("log") << split("zTools zLog");
        QTest::newRow("transfer method") << split("zHelp zMethod");
        QTest::newRow("long file names") << split("zHelp zLFNs");
        QTest::newRow("order form") << split("zHelp zCable zOrderCable");
        QTest::newRow("about language support") << split("zFile zLang zAboutLang");
        QTest::newRow("about") << split("zHelp zAbout");
    }
    void menuCommandsAreAnnouncedByName() {
        QFETCH(QStringList, path);
        QSignalSpy announced(&window(), &MainWindow::commandRequested);
        bool openWhileChosen = false;
        bool busyWhileRunning = false;
        // The flags are sampled inside the signal, because by the time chooseFromMenuBar() returns
        // they have been set back and would say nothing about the command's own time.
        connect(&window(), &MainWindow::commandRequested, this, [&] {
            openWhileChosen = state().MenuOpen;
            busyWhileRunning = state().LinkBusy;
        });
        QVERIFY(chooseFromMenuBar(window(), path));
        QCOMPARE(announced.count(), 1);
        // The last name of the path is the item that was clicked, so it must also be the command
        // announced.
        QCOMPARE(announcedName(announced.first()), path.last());
        // The menu was closed, and the command held the link while it ran.
        QVERIFY(!openWhileChosen);
        // The window takes the link before it emits the signal and gives it back after the
        // handlers return. The two checks below see the flags cleared again.
        QVERIFY(busyWhileRunning);
        QVERIFY(!state().LinkBusy);
        QVERIFY(!state().MenuOpen);
    }

    void anOpenMenuKeepsTheListenerAway() {
        QMenu* tools = test::openBarMenu(window(), QStringLiteral("zTools"));
        QVERIFY(tools);
        // The flag is set for as long as the menu is up, and is read straight from the shared
        // state.
        QVERIFY(state().MenuOpen);
        test::saveScreen(tools, QStringLiteral("main_window_tools_menu"));
        QTest::keyClick(tools, Qt::Key_Escape);
        // Waits for the menu to go before the flag is read, as the flag may only fall once the
        // menu has closed.
        QTRY_VERIFY(!tools->isVisible());
        QVERIFY(!state().MenuOpen);
    }

    void theSettingsSwitchesAreTheirCheckMarks() {
        QSignalSpy announced(&window(), &MainWindow::commandRequested);
        // The starting position of the switches: both confirmations on, tool tips not disabled.
        // Each choice below flips one of them, and the third must stay as it was.
        QVERIFY(window().confirmDelete());
        QVERIFY(window().confirmOverwrite());
        QVERIFY(!window().toolTipsDisabled());
        QVERIFY(chooseFromMenuBar(window(), split("zSettings zConfirmDelete")));
        QVERIFY(chooseFromMenuBar(window(), split("zSettings zDisableToolTips")));
        QVERIFY(!window().confirmDelete());
        QVERIFY(window().confirmOverwrite());
        QVERIFY(window().toolTipsDisabled());
        // The window carries these switches out itself, so nothing may be announced as a command.
        QCOMPARE(announced.count(), 0);
        // The other direction: set from code, the value must show in the item's check mark.
        window().setConfirmOverwrite(false);
        QVERIFY(!window().menuItem(QStringLiteral("zConfirmOW"))->isChecked());
    }

    void closeEndsTheWindow() {
        QSignalSpy closing(&window(), &MainWindow::closing);
        QVERIFY(chooseFromMenuBar(window(), split("zFile zClose")));
        QCOMPARE(closing.count(), 1);
        // The window is hidden, not deleted. The fixture still owns it, so it can be asked here.
        QVERIFY(!window().isVisible());
    }

    void theFormsKeysGoFirst() {
        QSignalSpy announced(&window(), &MainWindow::commandRequested);
        QSignalSpy help(&window(), &MainWindow::helpKeyPressed);
        window().localTree()->setFocus();
        // F2 is also the key with which Qt's item views start an edit. The window has to take it
        // before the tree does, and announce the command instead.
        QTest::keyClick(window().localTree(), Qt::Key_F2);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().value<MenuCommand>(), MenuCommand::NewUsers);
        // The key event goes straight to the list, whether or not it has the focus. F1 has a
        // signal of its own and is not a menu command.
        QTest::keyClick(window().localList(), Qt::Key_F1);
        QCOMPARE(help.count(), 1);
    }

    // A right click on a list shows its menu at once, set for the selection.
    void aListsMenuFollowsItsSelection() {
        state().views.setPathLabel(Side::Local, QStringLiteral("C:\\Data"));
        QTreeWidget* list = window().localList();
        listThreeFiles(list);
        // A plain click selects the first row and the click with Ctrl adds the third, which leaves
        // a.txt and c.zip selected and b.doc out.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          rowCentre(list, 2));
        requestContextMenu(list, rowCentre(list, 2));
        // Fetched without waiting, so the menu has to be up when the request returns. A tree's
        // menu, in contrast, comes with a delay.
        QMenu* menu = shownMenu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("zLocalFiles"));
        QVERIFY(state().MenuOpen);
        // The list is exact: these six in this order, and whatever else the menu holds must be
        // disabled for two files.
        QCOMPARE(enabledItems(menu), split("Send Refresh Cut Copy Delete SelectAll"));
        // The caption is in the plural for two files. With one file selected it reads "Copy of
        // File", as the next test checks on the remote side.
        QCOMPARE(window().menuItem(QStringLiteral("zLocalFiles_Send"))->text(),
                 QStringLiteral("&Send Copies of Files to Remote PC"));
        test::saveScreen(&window(), QStringLiteral("main_window_files_selected"));
        test::saveScreen(menu, QStringLiteral("main_window_local_files_menu"));

        // Select All belongs to the list's controller: the window announces it.
        QSignalSpy announced(&window(), &MainWindow::commandRequested);
        QVERIFY(clickItem(menu, window().menuItem(QStringLiteral("zLocalFiles_SelectAll"))));
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announcedName(announced.first()), QStringLiteral("zLocalFiles_SelectAll"));
        QVERIFY(!state().MenuOpen);
    }

    void aListMenusItemIsAnnounced() {
        QTreeWidget* list = window().remoteList();
        listThreeFiles(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        requestContextMenu(list, rowCentre(list, 1));
        QMenu* menu = shownMenu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("zRemoteFiles"));
        // One selected file gives the singular, and from the remote list the copy goes to the
        // local PC.
        QCOMPARE(window().menuItem(QStringLiteral("zRemoteFiles_Send"))->text(),
                 QStringLiteral("&Send Copy of File to Local PC"));
        QSignalSpy announced(&window(), &MainWindow::commandRequested);
        QVERIFY(clickItem(menu, window().menuItem(QStringLiteral("zRemoteFiles_Send"))));
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announcedName(announced.first()), QStringLiteral("zRemoteFiles_Send"));
    }

    // A tree's menu comes up a moment after the click, with the refresh
    // caption of what is selected.
    void aTreesMenuFollowsTheSelectedNode_data() {
        // The path of the node to select, where an empty string means that nothing is selected.
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("folder") << QStringLiteral("C:\\Data")
                                << QStringLiteral("Re&fresh This Folder")
                                << split("Send Refresh Cut Copy Delete Rename New Properties");
        QTest::newRow("fixed drive")
            << QStringLiteral("C:\\") << QStringLiteral("Re&fresh This Drive")
            << split("Send Refresh New Properties");
        // A network drive offers no more than an empty selection does: same caption, same two
        // items. Only a folder or the fixed drive narrows the refresh and adds items.
        QTest::newRow("network drive")
            << QStringLiteral("N:\\") << QStringLiteral("Re&fresh All Drives")
            << split("Send Refresh");
        QTest::newRow("nothing") << QString() << QStringLiteral("Re&fresh All Drives")
                                 << split("Send Refresh");
    }
    void aTreesMenuFollowsTheSelectedNode() {
        QFETCH(QString, select);
        QFETCH(QString, refresh);
        QFETCH(QStringList, enabled);
        QTreeWidget* tree = window().localTree();
        FolderNodes nodes(tree);
        // Builds a small tree: the root, drive C with the folder Data in it, and drive N beside
        // it.
        QTreeWidgetItem* root = nodes.reset();
        QTreeWidgetItem* c = nodes.addDrive('C', 5, QStringLiteral("(C)"));
        nodes.addFolder(c, QStringLiteral("Data"));
        nodes.addDrive('N', 7, QStringLiteral("(N)"));
        root->setExpanded(true);
        c->setExpanded(true);
        // find() takes the full path, so "C:\Data" leads through the drive to its folder. Every
        // path in the table has to be in the tree built above, as the result is used at once.
        if (!select.isEmpty()) nodes.find(select)->setSelected(true);
        // The point is the same for every row while the expected menu differs, so the menu follows
        // the selected node and not the place of the click.
        requestContextMenu(tree, QPoint(5, 5));
        // Nothing may show yet when the request returns. The line after it then waits for the
        // delayed menu.
        QVERIFY(!shownMenu());
        QTRY_VERIFY(shownMenu());
        QMenu* menu = shownMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("zLocalSubs"));
        QCOMPARE(window().menuItem(QStringLiteral("zLocalSubs_Refresh"))->text(), refresh);
        QCOMPARE(enabledItems(menu), enabled);
        // The row's tag goes into the picture's name, so that the four rows do not overwrite each
        // other's pictures.
        test::saveScreen(&window(), QStringLiteral("main_window_tree_") + QTest::currentDataTag());
        test::saveScreen(
            menu, QStringLiteral("main_window_local_folders_menu_") + QTest::currentDataTag());
    }

    // While a command runs nothing else starts: no menu item, no context
    // menu, no click or key in a view, no form key. The window's own state
    // says the command holds the link.
    void aSecondCommandIsRefusedWhileOneRuns() {
        QTreeWidget* list = window().localList();
        listThreeFiles(list);
        QStringList announced;
        bool tried = false;
        // Plays the part of a long command. The window treats the command as running until this
        // handler returns, so holding it here keeps the guard closed. For any other command it
        // only notes the name.
        connect(&window(), &MainWindow::commandRequested, this, [&](MenuCommand command) {
            const QString name = menuItemName(command);
            announced << name;
            if (name != QStringLiteral("zDriveSpace")) return;
            // Queued for the event loop below, so the attempts are made while the handler is still
            // on the stack, as a person's clicks would come during a slow command.
            QTimer::singleShot(0, this, [&] {
                tryEveryWayToStartAnother();
                // Set even when a check inside the attempts fails, since a failed QVERIFY returns
                // only from that function. Otherwise the loop below would never end.
                tried = true;
            });
            while (!tried) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
        QVERIFY(chooseFromMenuBar(window(), split("zTools zDriveSpace")));
        QVERIFY(tried);
        // Covers all the attempts at once: anything that slipped past the guard would have added
        // its name to the list.
        QCOMPARE(announced, QStringList{QStringLiteral("zDriveSpace")});
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!state().LinkBusy);

        // Once it has unwound, the same ways work again.
        QVERIFY(chooseFromMenuBar(window(), split("zTools zLog")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
        QCOMPARE(list->selectedItems().size(), 1);
        // zLog is now announced, where the same item was refused during the first command.
        QCOMPARE(announced, split("zDriveSpace zLog"));
    }

    // A request that holds the link (an order being served, a fill) refuses
    // the person's commands the same way.
    void aRequestHoldingTheLinkRefusesCommands() {
        QSignalSpy announced(&window(), &MainWindow::commandRequested);
        // Set by hand, with no command running, so that the refusals below come from the flag and
        // not from the guard of a running command.
        state().LinkBusy = true;
        QTest::keyClick(window().localTree(), Qt::Key_F2);
        QMenu* tools = test::openBarMenu(window(), QStringLiteral("zTools"));
        QVERIFY(tools);
        // The menu itself may still open. It is the item that is disabled.
        QVERIFY(!window().menuItem(QStringLiteral("zDriveSpace"))->isEnabled());
        test::saveScreen(tools, QStringLiteral("main_window_tools_menu_busy"));
        QTest::keyClick(tools, Qt::Key_Escape);
        // Also answers for the F2 sent above, before the menu was opened.
        QCOMPARE(announced.count(), 0);
        state().LinkBusy = false;
        // The same item works once the flag is cleared, which shows that the flag alone had held
        // it back.
        QVERIFY(chooseFromMenuBar(window(), split("zTools zDriveSpace")));
        QCOMPARE(announced.count(), 1);
    }

    // Closing the window in the middle of a command asks the command to
    // stop; the window closes once the command has unwound.
    void closingDuringACommandStopsItAndClosesAfter() {
        QStringList events;
        QSignalSpy closing(&window(), &MainWindow::closing);
        connect(&window(), &MainWindow::closing, this,
                [&] { events << QStringLiteral("closing"); });
        connect(&window(), &MainWindow::commandRequested, this, [&] {
            // The close has to arrive while the command runs, so it is queued here and delivered
            // by the loop below.
            QTimer::singleShot(0, this, [&] {
                window().close();
                events << (window().isVisible() ? QStringLiteral("still open")
                                                : QStringLiteral("closed"));
            });
            // Ends only because close() asked for the stop. A window that ignored the request
            // would leave the test waiting here.
            while (!state().work.StopRequested())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            events << QStringLiteral("stopped");
        });
        QVERIFY(chooseFromMenuBar(window(), split("zTools zLog")));
        // Waits, because the window may close only after the command's call stack has unwound, by
        // way of the event loop.
        QTRY_VERIFY(!window().isVisible());
        // The order traced: close() asks for the stop but leaves the window visible, the loop sees
        // the request and the command ends, and only then does the window announce its closing.
        QCOMPARE(events, (QStringList{QStringLiteral("still open"), QStringLiteral("stopped"),
                                      QStringLiteral("closing")}));
        // The close that was held off must not announce itself, so the signal comes once and not
        // twice.
        QCOMPARE(closing.count(), 1);
    }

  private:
    // Valid from init() to cleanup(), except in the test that destroys the window itself.
    MainWindow& window() { return *m_fixture->window; }
    AppState& state() { return *m_fixture->state; }
    // Gives null when no label has the name, and the callers use the result unchecked, so the name
    // has to be one from the table of controls.
    QLabel* label(const char* name) {
        return window().findChild<QLabel*>(QString::fromLatin1(name));
    }

    // Runs from the timer inside a running zDriveSpace. It checks what can be seen at once.
    // Whether a command was announced after all is checked by the caller, from its list of names.
    void tryEveryWayToStartAnother() {
        QTreeWidget* list = window().localList();
        QVERIFY(state().LinkBusy);
        QVERIFY(window().commandGuard().running());
        // A menu of the bar offers nothing but Close.
        QMenu* tools = test::openBarMenu(window(), QStringLiteral("zTools"));
        QVERIFY(tools);
        QVERIFY(!window().menuItem(QStringLiteral("zLog"))->isEnabled());
        // clickItem() returns true once the click is sent, whether or not the item takes it. That
        // zLog did not run shows in the caller's list.
        QVERIFY(clickItem(tools, window().menuItem(QStringLiteral("zLog"))));
        // A click on a disabled item may leave the menu open, so Escape is sent only when there is
        // still a menu to close.
        if (tools->isVisible()) QTest::keyClick(tools, Qt::Key_Escape);
        QMenu* file = test::openBarMenu(window(), QStringLiteral("zFile"));
        QVERIFY(file);
        QVERIFY(window().menuItem(QStringLiteral("zClose"))->isEnabled());
        // The language items sit in a submenu of zFile, so the lock has to reach below the top
        // level of a menu.
        QVERIFY(!window().menuItem(QStringLiteral("zEnglish"))->isEnabled());
        QTest::keyClick(file, Qt::Key_Escape);
        // An item reached another way is refused by the guard itself.
        window().menuItem(QStringLiteral("zRemoteFiles_Refresh"))->trigger();
        QAction* confirm = window().menuItem(QStringLiteral("zConfirmOW"));
        // Enabled by hand, since a disabled action ignores trigger() and the guard behind it would
        // not be put to the test.
        confirm->setEnabled(true);
        confirm->trigger();
        // The item carries a check mark that a trigger flips, so refusing it also means that the
        // mark ends up where it was: still on.
        QVERIFY(window().confirmOverwrite());
        // Views take no click, no key and no context menu.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        QVERIFY(list->selectedItems().isEmpty());
        list->setFocus();
        // Down would normally move to a row and select it, and Ctrl+A would select all three. An
        // empty selection afterwards shows that neither key got through.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(list->selectedItems().isEmpty());
        requestContextMenu(list, rowCentre(list, 0));
        QVERIFY(!shownMenu());
        // The form key is tried as well. If it were accepted, its command would turn up in the
        // caller's list.
        QTest::keyClick(list, Qt::Key_F2);
        test::saveScreen(&window(), QStringLiteral("main_window_during_command"));
    }

    // Built anew by init() for each test. window() and state() reach through it and need it to be
    // set.
    std::unique_ptr<test::MainWindowFixture> m_fixture;
};

}  // namespace tandrel

// Supplies main() with the application object the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(tandrel::MainWindowTest)
#include "main_window_test.moc"
