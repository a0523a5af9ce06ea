#include "app/files/context_menu_rules.h"

#include "app/files/paste_rules.h"

namespace tandrel {
namespace {

bool isLocal(ContextMenu menu) {
    return menu == ContextMenu::LocalFolders || menu == ContextMenu::LocalFiles;
}

PasteTarget pasteTarget(const MenuContext& context, bool local, bool folders) {
    PasteTarget target;
    target.side = local ? Side::Local : Side::Remote;
    target.folders = folders;
    target.shownPath = local ? context.localPath : context.remotePath;
    target.selectedFiles = context.selectedFiles;
    target.outsideFiles = context.outsideFiles;
    return target;
}

QString refreshKey(const MenuContext& context) {
    if (context.driveSelected) return QStringLiteral("Subs_Refresh3");
    if (context.folderSelected) return QStringLiteral("Subs_Refresh2");
    return QStringLiteral("Subs_Refresh1");
}

std::vector<MenuItemRule> foldersRules(const MenuContext& context, bool local) {
    const QString menu = local ? QStringLiteral("zLocalSubs_") : QStringLiteral("zRemoteSubs_");
    const bool folder = context.folderSelected;
    const bool folderOrDrive = folder || context.driveSelected;
    std::vector<MenuItemRule> rules{
        {menu + QStringLiteral("Send"), true, {}},
        {menu + QStringLiteral("Refresh"), true, refreshKey(context)},
        {menu + QStringLiteral("Cut"), folder, {}},
        {menu + QStringLiteral("Copy"), folder, {}},
        {menu + QStringLiteral("Paste"),
         pasteAllowed(pasteTarget(context, local, true), context.clipboard),
         {}},
        {menu + QStringLiteral("Delete"), folder, {}},
        {menu + QStringLiteral("Rename"), folder, {}},
        {menu + QStringLiteral("New"), folderOrDrive, {}},
    };
    if (local) rules.push_back({menu + QStringLiteral("Properties"), folderOrDrive, {}});
    return rules;
}

std::vector<MenuItemRule> filesRules(const MenuContext& context, bool local) {
    const QString menu = local ? QStringLiteral("zLocalFiles_") : QStringLiteral("zRemoteFiles_");
    const int n = context.selectedFiles;
    const QString& path = local ? context.localPath : context.remotePath;
    QString sendKey;
    if (n == 1) sendKey = menu + QStringLiteral("Send1");
    if (n > 1) sendKey = menu + QStringLiteral("Send2");
    const bool synchronize =
        !context.localPath.isEmpty() && !context.remotePath.isEmpty() && !context.synchronizeOpen;
    std::vector<MenuItemRule> rules;
    if (local) rules.push_back({menu + QStringLiteral("Open"), n == 1, {}});
    rules.push_back({menu + QStringLiteral("Send"), true, sendKey});
    rules.push_back({menu + QStringLiteral("Synchronize"), synchronize, {}});
    rules.push_back({menu + QStringLiteral("Refresh"), !local || !path.isEmpty(), {}});
    rules.push_back({menu + QStringLiteral("Cut"), n > 0, {}});
    rules.push_back({menu + QStringLiteral("Copy"), n > 0, {}});
    rules.push_back({menu + QStringLiteral("Paste"),
                     pasteAllowed(pasteTarget(context, local, false), context.clipboard),
                     {}});
    rules.push_back({menu + QStringLiteral("Delete"), n > 0, {}});
    rules.push_back({menu + QStringLiteral("Rename"), n == 1, {}});
    rules.push_back({menu + QStringLiteral("SelectAll"),
                     context.listedFiles > 0 && (!local || !path.isEmpty()),
                     {}});
    if (local) rules.push_back({menu + QStringLiteral("Properties"), n == 1, {}});
    return rules;
}

}  // namespace

std::vector<MenuItemRule> contextMenuRules(ContextMenu menu, const MenuContext& context) {
    const bool local = isLocal(menu);
    if (menu == ContextMenu::LocalFolders || menu == ContextMenu::RemoteFolders)
        return foldersRules(context, local);
    return filesRules(context, local);
}

QString contextMenuName(ContextMenu menu) {
    switch (menu) {
        case ContextMenu::LocalFolders:
            return QStringLiteral("zLocalSubs");
        case ContextMenu::LocalFiles:
            return QStringLiteral("zLocalFiles");
        case ContextMenu::RemoteFolders:
            return QStringLiteral("zRemoteSubs");
        case ContextMenu::RemoteFiles:
            return QStringLiteral("zRemoteFiles");
    }
    return {};
}

}  // namespace tandrel
