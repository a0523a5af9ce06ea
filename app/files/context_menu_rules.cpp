/*
 * Works out, for the four context menus of the two panes, which commands appear, in what order,
 * whether each is enabled, and which text key it uses if it has a special one. It is computed
 * purely from the menu context handed in. The local and remote menus share one rule list per kind,
 * with a small helper choosing the command of the right side; paste is decided by the common paste
 * rules.
 */
#include "app/files/context_menu_rules.h"

#include "app/files/paste_rules.h"

namespace tandrel {
namespace {

bool isLocal(ContextMenu menu) {
    return menu == ContextMenu::LocalFolders || menu == ContextMenu::LocalFiles;
}

// Gathers what the paste rules need to know about the place clicked: the side, whether it is the
// folder or the file pane, and that side's own path.
PasteTarget pasteTarget(const MenuContext& context, bool local, bool folders) {
    PasteTarget target;
    target.side = local ? Side::Local : Side::Remote;
    target.folders = folders;
    target.shownPath = local ? context.localPath : context.remotePath;
    target.selectedFiles = context.selectedFiles;
    target.outsideFiles = context.outsideFiles;
    return target;
}

// The drive is tested first, so it wins if both flags are set; with neither set the general key is
// used.
QString refreshKey(const MenuContext& context) {
    if (context.driveSelected) return QStringLiteral("Subs_Refresh3");
    if (context.folderSelected) return QStringLiteral("Subs_Refresh2");
    return QStringLiteral("Subs_Refresh1");
}

std::vector<MenuItemRule> foldersRules(const MenuContext& context, bool local) {
    using C = MenuCommand;
    // Picks the local or the remote command, so that each row states its condition once for both
    // sides.
    const auto here = [local](C localItem, C remoteItem) { return local ? localItem : remoteItem; };
    const bool folder = context.folderSelected;
    // A new folder can be made in a drive root too, while cut, copy, delete and rename need a real
    // folder.
    const bool folderOrDrive = folder || context.driveSelected;
    std::vector<MenuItemRule> rules{
        {here(C::LocalFoldersSend, C::RemoteFoldersSend), true, {}},
        {here(C::LocalFoldersRefresh, C::RemoteFoldersRefresh), true, refreshKey(context)},
        {here(C::LocalFoldersCut, C::RemoteFoldersCut), folder, {}},
        {here(C::LocalFoldersCopy, C::RemoteFoldersCopy), folder, {}},
        {here(C::LocalFoldersPaste, C::RemoteFoldersPaste),
         pasteAllowed(pasteTarget(context, local, true), context.clipboard),
         {}},
        {here(C::LocalFoldersDelete, C::RemoteFoldersDelete), folder, {}},
        {here(C::LocalFoldersRename, C::RemoteFoldersRename), folder, {}},
        {here(C::LocalFoldersNew, C::RemoteFoldersNew), folderOrDrive, {}},
    };
    // Properties exists only in the local menu, so the remote menu is one row shorter.
    if (local) rules.push_back({C::LocalFoldersProperties, folderOrDrive, {}});
    return rules;
}

std::vector<MenuItemRule> filesRules(const MenuContext& context, bool local) {
    using C = MenuCommand;
    const auto here = [local](C localItem, C remoteItem) { return local ? localItem : remoteItem; };
    const int n = context.selectedFiles;
    const QString& path = local ? context.localPath : context.remotePath;
    const QString menu = local ? QStringLiteral("zLocalFiles_") : QStringLiteral("zRemoteFiles_");
    // The key follows the number of selected files: in the local menu 1 gives "zLocalFiles_Send1"
    // and 3 gives "zLocalFiles_Send2". With none selected no key is set, though Send itself stays
    // enabled.
    QString sendKey;
    if (n == 1) sendKey = menu + QStringLiteral("Send1");
    if (n > 1) sendKey = menu + QStringLiteral("Send2");
    // Synchronizing needs a folder open on both sides and is off while synchronizeOpen is set.
    const bool synchronize =
        !context.localPath.isEmpty() && !context.remotePath.isEmpty() && !context.synchronizeOpen;
    // On the local side refresh and select all need a path; the remote side passes this test even
    // without one.
    const bool listed = !local || !path.isEmpty();
    std::vector<MenuItemRule> rules;
    if (local) rules.push_back({C::LocalFilesOpen, n == 1, {}});
    rules.push_back({here(C::LocalFilesSend, C::RemoteFilesSend), true, sendKey});
    rules.push_back({here(C::LocalFilesSynchronize, C::RemoteFilesSynchronize), synchronize, {}});
    rules.push_back({here(C::LocalFilesRefresh, C::RemoteFilesRefresh), listed, {}});
    rules.push_back({here(C::LocalFilesCut, C::RemoteFilesCut), n > 0, {}});
    rules.push_back({here(C::LocalFilesCopy, C::RemoteFilesCopy), n > 0, {}});
    rules.push_back({here(C::LocalFilesPaste, C::RemoteFilesPaste),
                     pasteAllowed(pasteTarget(context, local, false), context.clipboard),
                     {}});
    rules.push_back({here(C::LocalFilesDelete, C::RemoteFilesDelete), n > 0, {}});
    // A rename takes exactly one file, as do Open and Properties, while cut, copy and delete
    // accept one or more.
    rules.push_back({here(C::LocalFilesRename, C::RemoteFilesRename), n == 1, {}});
    rules.push_back({here(C::LocalFilesSelectAll, C::RemoteFilesSelectAll),
                     context.listedFiles > 0 && listed,
                     {}});
    if (local) rules.push_back({C::LocalFilesProperties, n == 1, {}});
    return rules;
}

}  // namespace

// A menu that is not one of the two folder menus gets the file rules. The rows come back in the
// order in which they were added.
std::vector<MenuItemRule> contextMenuRules(ContextMenu menu, const MenuContext& context) {
    const bool local = isLocal(menu);
    if (menu == ContextMenu::LocalFolders || menu == ContextMenu::RemoteFolders)
        return foldersRules(context, local);
    return filesRules(context, local);
}

}  // namespace tandrel
