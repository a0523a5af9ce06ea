// When the items of the four context menus may be chosen, as one table: the
// menu, what the panes and the clipboard hold, the items that come out
// enabled and the captions that follow the selection.

#include <QTest>

#include "app/files/context_menu_rules.h"
#include "app/ui/kit/menu_command_table.h"

// Checks which items contextMenuRules() enables, and which captions it changes, for a given menu
// and state of the panes. Each table row builds its MenuContext by nesting small helpers, and the
// test function, run once per row, turns the returned rules into two lists of short item names to
// compare. A second table pins down the full item list of each menu, whether enabled or not. No
// window is needed, as the rules work on plain values. The two metatype declarations let those
// values travel through the test table's columns, and they have to stand outside the namespace.
Q_DECLARE_METATYPE(tandrel::ContextMenu)
Q_DECLARE_METATYPE(tandrel::MenuContext)

namespace tandrel {
namespace {

// The full name with the menu's prefix; both tests cut the prefix off before they compare.
QString itemName(const MenuItemRule& rule) {
    return menuItemName(rule.command);
}

// The clipboard after Cut or Copy: operation, source view, no destination
// yet, the items.
ProgramClipboard clipboard(const char* source, std::vector<std::string> items) {
    // The rows all use Copy. What varies is the source view, a list ("lv...") for files or a tree
    // ("tv...") for a folder, and the paths.
    return ProgramClipboard{ClipAction::Copy, clipViewNamed(source), "", std::move(items)};
}

// An empty path stands for a pane that shows no folder. The other fields keep their defaults until
// one of the helpers below sets them.
MenuContext panes(const char* local, const char* remote) {
    MenuContext context;
    context.localPath = QString::fromUtf8(local);
    context.remotePath = QString::fromUtf8(remote);
    return context;
}

// Like the helpers after it, takes the context by value and returns the changed copy, so contexts
// shared by many rows stay as they were. The listed count includes the selected files.
MenuContext withFiles(MenuContext context, int selected, int listed) {
    context.selectedFiles = selected;
    context.listedFiles = listed;
    return context;
}

MenuContext withClipboard(MenuContext context, ProgramClipboard clip) {
    context.clipboard = std::move(clip);
    return context;
}

// Both flags may be false: that is a network drive, or a tree with no folder shown.
MenuContext withNode(MenuContext context, bool folder, bool drive) {
    context.folderSelected = folder;
    context.driveSelected = drive;
    return context;
}

// Files of another program on the desktop's clipboard.
MenuContext withOutsideFiles(MenuContext context) {
    // Kept apart from the program's own clipboard, so a row can set both and test which one
    // counts.
    context.outsideFiles = true;
    return context;
}

MenuContext withSynchronizeOpen(MenuContext context) {
    context.synchronizeOpen = true;
    return context;
}

// Skipping empty parts makes doubled spaces harmless. A list broken over two literals still needs
// a space at the break, or two names would run together.
QStringList split(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

class ContextMenuRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void theRulesEnableWhatTheSelectionAllows_data() {
        // QFETCH looks a column up by name and type at run time, so both must match the test
        // function's fetches.
        QTest::addColumn<ContextMenu>("menu");
        QTest::addColumn<MenuContext>("context");
        QTest::addColumn<QStringList>("enabled");   // item names without the menu's prefix
        QTest::addColumn<QStringList>("captions");  // item=key for the captions that change

        const MenuContext both = panes("C:\\Data", "D:\\Backup");
        const MenuContext localOnly = panes("C:\\Data", "");

        // Files menus.
        QTest::newRow("local files: one selected")
            << ContextMenu::LocalFiles << withFiles(both, 1, 3)
            << split("Open Send Synchronize Refresh Cut Copy Delete Rename SelectAll Properties")
            << split("Send=zLocalFiles_Send1");
        // Compared with one selected file, Open, Rename and Properties drop out, and the caption
        // key changes from Send1 to Send2.
        QTest::newRow("local files: two selected, only cut, copy and delete act on them")
            << ContextMenu::LocalFiles << withFiles(both, 2, 3)
            << split("Send Synchronize Refresh Cut Copy Delete SelectAll")
            << split("Send=zLocalFiles_Send2");
        // An empty caption list means that no rule carries a caption key. Send stays enabled even
        // with nothing selected.
        QTest::newRow("local files: nothing selected keeps the send caption")
            << ContextMenu::LocalFiles << withFiles(both, 0, 3)
            << split("Send Synchronize Refresh SelectAll") << QStringList();
        // The copied file lies in C:\Data, the very folder shown, and Paste is still offered; the
        // folders menus below are stricter about this.
        QTest::newRow("local files: copied files paste where nothing is selected")
            << ContextMenu::LocalFiles
            << withClipboard(withFiles(both, 0, 3), clipboard("lvLocal", {"C:\\Data\\a.txt"}))
            << split("Send Synchronize Refresh Paste SelectAll") << QStringList();
        // Same clipboard as in the row before; the one selected file is what takes Paste away.
        QTest::newRow("local files: no paste over a selection")
            << ContextMenu::LocalFiles
            << withClipboard(withFiles(both, 1, 3), clipboard("lvLocal", {"C:\\Data\\a.txt"}))
            << split("Open Send Synchronize Refresh Cut Copy Delete Rename SelectAll Properties")
            << split("Send=zLocalFiles_Send1");
        // The source is a tree, so the clipboard holds a folder, and the files menu offers no
        // Paste for it.
        QTest::newRow("local files: a copied folder does not paste into a list")
            << ContextMenu::LocalFiles
            << withClipboard(withFiles(both, 0, 3), clipboard("tvRemote", {"D:\\Backup"}))
            << split("Send Synchronize Refresh SelectAll") << QStringList();
        // Without a local folder even Refresh is off, and a file copied on the other PC brings no
        // Paste.
        QTest::newRow("local files: no folder shown")
            << ContextMenu::LocalFiles
            << withClipboard(withFiles(panes("", "D:\\Backup"), 0, 0),
                             clipboard("lvRemote", {"D:\\Backup\\b.txt"}))
            << split("Send") << QStringList();
        QTest::newRow("local files: synchronize needs both folders")
            << ContextMenu::LocalFiles << withFiles(localOnly, 0, 3)
            << split("Send Refresh SelectAll") << QStringList();
        QTest::newRow("local files: synchronize not while its window is open")
            << ContextMenu::LocalFiles << withSynchronizeOpen(withFiles(both, 0, 3))
            << split("Send Refresh SelectAll") << QStringList();
        // Unlike the local menu, Refresh stays on with no folder shown. SelectAll follows the
        // count of listed files, here 2, and not the path.
        QTest::newRow("remote files: refresh always, select all with items")
            << ContextMenu::RemoteFiles << withFiles(panes("", ""), 0, 2)
            << split("Send Refresh SelectAll") << QStringList();
        QTest::newRow("remote files: empty list")
            << ContextMenu::RemoteFiles << withFiles(both, 0, 0)
            << split("Send Synchronize Refresh") << QStringList();
        QTest::newRow("remote files: one selected")
            << ContextMenu::RemoteFiles << withFiles(both, 1, 2)
            << split("Send Synchronize Refresh Cut Copy Delete Rename SelectAll")
            << split("Send=zRemoteFiles_Send1");
        // Three files give the same key as two: Send2 serves for any number above one.
        QTest::newRow("remote files: three selected")
            << ContextMenu::RemoteFiles << withFiles(both, 3, 3)
            << split("Send Synchronize Refresh Cut Copy Delete SelectAll")
            << split("Send=zRemoteFiles_Send2");
        QTest::newRow("remote files: local files paste")
            << ContextMenu::RemoteFiles
            << withClipboard(withFiles(both, 0, 2), clipboard("lvLocal", {"C:\\Data\\a.txt"}))
            << split("Send Synchronize Refresh Paste SelectAll") << QStringList();
        // The clipboard alone would allow Paste, as the row before shows; the empty remote path
        // rules it out.
        QTest::newRow("remote files: no paste without a remote folder")
            << ContextMenu::RemoteFiles
            << withClipboard(withFiles(localOnly, 0, 0), clipboard("lvLocal", {"C:\\Data\\a.txt"}))
            << split("Send Refresh") << QStringList();
        QTest::newRow("remote files: another program's files paste when ours is empty")
            << ContextMenu::RemoteFiles << withOutsideFiles(withFiles(both, 0, 2))
            << split("Send Synchronize Refresh Paste SelectAll") << QStringList();
        // Our clipboard holds a folder, which a list does not take. The outside files are not used
        // in its place, so there is no Paste at all.
        QTest::newRow("remote files: our own clipboard comes before another program's")
            << ContextMenu::RemoteFiles
            << withOutsideFiles(
                   withClipboard(withFiles(both, 0, 2), clipboard("tvRemote", {"D:\\Backup"})))
            << split("Send Synchronize Refresh SelectAll") << QStringList();
        QTest::newRow("remote files: another program's files not over a selection")
            << ContextMenu::RemoteFiles << withOutsideFiles(withFiles(both, 1, 2))
            << split("Send Synchronize Refresh Cut Copy Delete Rename SelectAll")
            << split("Send=zRemoteFiles_Send1");
        QTest::newRow("remote files: another program's files need a remote folder")
            << ContextMenu::RemoteFiles << withOutsideFiles(withFiles(localOnly, 0, 0))
            << split("Send Refresh") << QStringList();
        // The result is the same as with nothing selected and no outside files: the flag has no
        // effect on this menu.
        QTest::newRow("local files: another program's files are not pasted here")
            << ContextMenu::LocalFiles << withOutsideFiles(withFiles(both, 0, 3))
            << split("Send Synchronize Refresh SelectAll") << QStringList();

        // Folders menus.
        QTest::newRow("local folders: a folder selected")
            << ContextMenu::LocalFolders << withNode(both, true, false)
            << split("Send Refresh Cut Copy Delete Rename New Properties")
            << split("Refresh=Subs_Refresh2");
        // Cut, Copy, Delete and Rename need a folder, while New and Properties work on a drive
        // too. The Refresh caption tells the cases apart: Refresh2 for a folder, Refresh3 for a
        // drive, Refresh1 for neither.
        QTest::newRow("local folders: a drive selected")
            << ContextMenu::LocalFolders << withNode(both, false, true)
            << split("Send Refresh New Properties") << split("Refresh=Subs_Refresh3");
        QTest::newRow("local folders: a network drive is neither folder nor drive")
            << ContextMenu::LocalFolders << withNode(both, false, false) << split("Send Refresh")
            << split("Refresh=Subs_Refresh1");
        // The copied folder's parent is C:\Data and the folder shown is C:\Other. They differ, so
        // Paste is on; in the next row they are equal and it is off.
        QTest::newRow("local folders: a folder copied here pastes in another folder")
            << ContextMenu::LocalFolders
            << withClipboard(withNode(panes("C:\\Other", ""), true, false),
                             clipboard("tvLocal", {"C:\\Data\\Sub"}))
            << split("Send Refresh Cut Copy Paste Delete Rename New Properties")
            << split("Refresh=Subs_Refresh2");
        QTest::newRow("local folders: not into the copied folder's own parent")
            << ContextMenu::LocalFolders
            << withClipboard(withNode(panes("C:\\Data", ""), true, false),
                             clipboard("tvLocal", {"C:\\Data\\Sub"}))
            << split("Send Refresh Cut Copy Delete Rename New Properties")
            << split("Refresh=Subs_Refresh2");
        // The files' folder, C:\Data, is compared with C:\, which is shown. They differ, so Paste
        // is on, here with a drive selected.
        QTest::newRow("local folders: files of this PC's list, from another folder")
            << ContextMenu::LocalFolders
            << withClipboard(withNode(panes("C:\\", ""), false, true),
                             clipboard("lvLocal", {"C:\\Data\\a.txt", "C:\\Data\\b.txt"}))
            << split("Send Refresh Paste New Properties") << split("Refresh=Subs_Refresh3");
        // The shown path equals the copied folder's parent as text, D:\Backup, but the source is
        // the remote tree, so the two lie on different PCs and Paste stays on.
        QTest::newRow("local folders: whatever comes from the other PC pastes")
            << ContextMenu::LocalFolders
            << withClipboard(withNode(panes("D:\\Backup", ""), true, false),
                             clipboard("tvRemote", {"D:\\Backup\\Sub"}))
            << split("Send Refresh Cut Copy Paste Delete Rename New Properties")
            << split("Refresh=Subs_Refresh2");
        QTest::newRow("local folders: no paste without a folder shown")
            << ContextMenu::LocalFolders
            << withClipboard(withNode(panes("", "D:\\Backup"), false, false),
                             clipboard("tvRemote", {"D:\\Backup\\Sub"}))
            << split("Send Refresh") << split("Refresh=Subs_Refresh1");
        // The mirror case: both panes show C:\Data, yet the parent check does not apply, since the
        // folder comes from the local tree.
        QTest::newRow("remote folders: a local folder pastes wherever a remote folder shows")
            << ContextMenu::RemoteFolders
            << withClipboard(withNode(panes("C:\\Data", "C:\\Data"), true, false),
                             clipboard("tvLocal", {"C:\\Data\\Sub"}))
            << split("Send Refresh Cut Copy Paste Delete Rename New")
            << split("Refresh=Subs_Refresh2");
        // Source and target are both the remote tree here, so the parent check applies again:
        // D:\Backup is where the copied folder already lies.
        QTest::newRow("remote folders: not into the copied folder's own parent")
            << ContextMenu::RemoteFolders
            << withClipboard(withNode(panes("", "D:\\Backup"), true, false),
                             clipboard("tvRemote", {"D:\\Backup\\Sub"}))
            << split("Send Refresh Cut Copy Delete Rename New") << split("Refresh=Subs_Refresh2");
        QTest::newRow("remote folders: another program's files paste into the folder")
            << ContextMenu::RemoteFolders << withOutsideFiles(withNode(both, true, false))
            << split("Send Refresh Cut Copy Paste Delete Rename New")
            << split("Refresh=Subs_Refresh2");
        QTest::newRow("remote folders: another program's files need a remote folder")
            << ContextMenu::RemoteFolders
            << withOutsideFiles(withNode(panes("C:\\Data", ""), false, false))
            << split("Send Refresh") << split("Refresh=Subs_Refresh1");
        QTest::newRow("local folders: another program's files are not pasted here")
            << ContextMenu::LocalFolders << withOutsideFiles(withNode(both, true, false))
            << split("Send Refresh Cut Copy Delete Rename New Properties")
            << split("Refresh=Subs_Refresh2");
        // Properties is not just disabled: the remote menus have no such item. New stays on for a
        // drive, as in the local menu.
        QTest::newRow("remote folders: a drive has no properties here")
            << ContextMenu::RemoteFolders << withNode(both, false, true)
            << split("Send Refresh New") << split("Refresh=Subs_Refresh3");
    }

    void theRulesEnableWhatTheSelectionAllows() {
        QFETCH(ContextMenu, menu);
        QFETCH(MenuContext, context);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, captions);
        const QString prefix = contextMenuName(menu) + QLatin1Char('_');
        QStringList gotEnabled;
        QStringList gotCaptions;
        // The rules come in menu order and the lists are compared in order, so a row must name its
        // items in that order too.
        for (const MenuItemRule& rule : contextMenuRules(menu, context)) {
            const QString name = itemName(rule);
            // Checked before the cut below, which drops as many characters as the prefix has
            // without looking at them. The name is printed on failure.
            QVERIFY2(name.startsWith(prefix), qPrintable(name));
            const QString item = name.mid(prefix.size());
            if (rule.enabled) gotEnabled << item;
            // Collected whether or not the item is enabled. A Send rule with the key
            // zLocalFiles_Send1 becomes "Send=zLocalFiles_Send1", the form used in the table.
            if (!rule.captionKey.isEmpty())
                gotCaptions << item + QLatin1Char('=') + rule.captionKey;
        }
        QCOMPARE(gotEnabled, enabled);
        QCOMPARE(gotCaptions, captions);
    }

    // Each menu lists its items in menu order, with no item missing: the
    // local menus have Open and Properties, the remote ones have not.
    void eachMenuHasItsItems_data() {
        QTest::addColumn<ContextMenu>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("local folders")
            << ContextMenu::LocalFolders
            << split("Send Refresh Cut Copy Paste Delete Rename New Properties");
        QTest::newRow("remote folders")
            << ContextMenu::RemoteFolders << split("Send Refresh Cut Copy Paste Delete Rename New");
        QTest::newRow("local files")
            << ContextMenu::LocalFiles
            << split(
                   "Open Send Synchronize Refresh Cut Copy Paste Delete Rename SelectAll "
                   "Properties");
        QTest::newRow("remote files")
            << ContextMenu::RemoteFiles
            << split("Send Synchronize Refresh Cut Copy Paste Delete Rename SelectAll");
    }
    void eachMenuHasItsItems() {
        QFETCH(ContextMenu, menu);
        QFETCH(QStringList, items);
        QStringList got;
        // A default context is enough, because disabled items are returned as well and the enabled
        // flag is not looked at here.
        for (const MenuItemRule& rule : contextMenuRules(menu, MenuContext{}))
            got << itemName(rule).section(QLatin1Char('_'), 1);
        QCOMPARE(got, items);
    }
};

}  // namespace tandrel

// Starts the tests with a QCoreApplication, so they need no display; a test that creates widgets
// could not run under it.
QTEST_GUILESS_MAIN(tandrel::ContextMenuRulesTest)
#include "context_menu_rules_test.moc"
