/*
 * Holds the constant rows behind the menus and runs the handlers bound to them, both indexed by
 * the number of the MenuCommand. A lookup is therefore a plain array access, which is right only
 * while the rows stand in the order of the enum; that order is checked when the code is compiled.
 * What an item is called, where its caption stands and which key chooses it come from its row,
 * while the work comes from the bound handler, so bind has to precede run for a command to do
 * anything.
 */
#include "app/ui/kit/menu_command_table.h"

#include <utility>

namespace tandrel {
namespace {

using C = MenuCommand;

// Is constexpr because the table that uses it is; a plain function could not fill a constant row.
constexpr QKeyCombination ctrl(Qt::Key key) {
    return QKeyCombination(Qt::ControlModifier, key);
}

// In the order of the enum: menuCommandRow indexes it.
constexpr std::array<MenuCommandRow, MenuCommandCount> Rows{{
    {C::AboutLanguage, "zAboutLang", "Menus", "zAboutLang"},
    {C::Close, "zClose", "Buttons", "Close"},
    {C::DriveSpace, "zDriveSpace", "Menus", "zDriveSpace"},
    {C::Log, "zLog", "Menus", "zLog"},
    {C::ConfirmDelete, "zConfirmDelete", "Menus", "zConfirmDelete", {}, true},
    {C::ConfirmOverwrite, "zConfirmOW", "Menus", "zConfirmOW", {}, true},
    {C::DisableToolTips, "zDisableToolTips", "Menus", "zDisableToolTips", {}, true},
    {C::Method, "zMethod", "Menus", "zMethod"},
    {C::TransferSpeed, "zTransferSpeed", "Menus", "zTransferSpeed"},
    {C::TransferSystemFiles, "zTransSysFiles", "Menus", "zTransSysFiles"},
    {C::TransferApplications, "zTransApps", "Menus", "zTransApps"},
    {C::LongFileNames, "zLFNs", "Menus", "zLFNs"},
    {C::AboutCable, "zAboutCable", "Menus", "zAboutCable"},
    {C::GetCable, "zGetCable", "Menus", "zGetCable"},
    {C::OrderCable, "zOrderCable", "Menus", "zOrderCable"},
    {C::Ask, "zAsk", "Menus", "zAsk"},
    {C::Update, "zUpdate", "Menus", "zUpdate"},
    {C::About, "zAbout", "Menus", "zAbout"},

    {C::LocalFoldersSend, "zLocalSubs_Send", "Menus", "zLocalSubs_Send"},
    {C::LocalFoldersRefresh, "zLocalSubs_Refresh", "Menus", "Subs_Refresh1"},
    {C::LocalFoldersCut, "zLocalSubs_Cut", "Menus", "Cut", ctrl(Qt::Key_X)},
    {C::LocalFoldersCopy, "zLocalSubs_Copy", "Menus", "Copy", ctrl(Qt::Key_C)},
    {C::LocalFoldersPaste, "zLocalSubs_Paste", "Menus", "Paste", ctrl(Qt::Key_V)},
    {C::LocalFoldersDelete, "zLocalSubs_Delete", "Menus", "Subs_Delete"},
    {C::LocalFoldersRename, "zLocalSubs_Rename", "Menus", "Subs_Rename"},
    {C::LocalFoldersNew, "zLocalSubs_New", "Menus", "Subs_New"},
    {C::LocalFoldersProperties, "zLocalSubs_Properties", "Menus", "zLocalSubs_Properties"},

    {C::RemoteFoldersSend, "zRemoteSubs_Send", "Menus", "zRemoteSubs_Send"},
    {C::RemoteFoldersRefresh, "zRemoteSubs_Refresh", "Menus", "Subs_Refresh1"},
    {C::RemoteFoldersCut, "zRemoteSubs_Cut", "Menus", "Cut", ctrl(Qt::Key_X)},
    {C::RemoteFoldersCopy, "zRemoteSubs_Copy", "Menus", "Copy", ctrl(Qt::Key_C)},
    {C::RemoteFoldersPaste, "zRemoteSubs_Paste", "Menus", "Paste", ctrl(Qt::Key_V)},
    {C::RemoteFoldersDelete, "zRemoteSubs_Delete", "Menus", "Subs_Delete"},
    {C::RemoteFoldersRename, "zRemoteSubs_Rename", "Menus", "Subs_Rename"},
    {C::RemoteFoldersNew, "zRemoteSubs_New", "Menus", "Subs_New"},

    {C::LocalFilesOpen, "zLocalFiles_Open", "Menus", "zLocalFiles_Open"},
    {C::LocalFilesSend, "zLocalFiles_Send", "Menus", "zLocalFiles_Send1"},
    {C::LocalFilesSynchronize, "zLocalFiles_Synchronize", "Menus", "Files_Synchronize"},
    {C::LocalFilesRefresh, "zLocalFiles_Refresh", "Menus", "Files_Refresh"},
    {C::LocalFilesCut, "zLocalFiles_Cut", "Menus", "Cut", ctrl(Qt::Key_X)},
    {C::LocalFilesCopy, "zLocalFiles_Copy", "Menus", "Copy", ctrl(Qt::Key_C)},
    {C::LocalFilesPaste, "zLocalFiles_Paste", "Menus", "Paste", ctrl(Qt::Key_V)},
    {C::LocalFilesDelete, "zLocalFiles_Delete", "Menus", "Files_Delete"},
    {C::LocalFilesRename, "zLocalFiles_Rename", "Menus", "Files_Rename"},
    {C::LocalFilesSelectAll, "zLocalFiles_SelectAll", "Menus", "Files_SelectAll"},
    {C::LocalFilesProperties, "zLocalFiles_Properties", "Menus", "zLocalFiles_Properties"},

    {C::RemoteFilesSend, "zRemoteFiles_Send", "Menus", "zRemoteFiles_Send1"},
    {C::RemoteFilesSynchronize, "zRemoteFiles_Synchronize", "Menus", "Files_Synchronize"},
    {C::RemoteFilesRefresh, "zRemoteFiles_Refresh", "Menus", "Files_Refresh"},
    {C::RemoteFilesCut, "zRemoteFiles_Cut", "Menus", "Cut", ctrl(Qt::Key_X)},
    {C::RemoteFilesCopy, "zRemoteFiles_Copy", "Menus", "Copy", ctrl(Qt::Key_C)},
    {C::RemoteFilesPaste, "zRemoteFiles_Paste", "Menus", "Paste", ctrl(Qt::Key_V)},
    {C::RemoteFilesDelete, "zRemoteFiles_Delete", "Menus", "Files_Delete"},
    {C::RemoteFilesRename, "zRemoteFiles_Rename", "Menus", "Files_Rename"},
    {C::RemoteFilesSelectAll, "zRemoteFiles_SelectAll", "Menus", "Files_SelectAll"},

    {C::NewUsers, {}, {}, {}, QKeyCombination(Qt::Key_F2)},
}};

// Compares the command of each row with its position. If Close stood before AboutLanguage,
// position 0 would hold Close, whose number is 1, and the result would be false. A row left out at
// the end is noticed too: the array fills the gap with a row whose command is 0, which does not
// match the last position.
constexpr bool rowsInEnumOrder() {
    for (std::size_t at = 0; at < Rows.size(); ++at)
        if (static_cast<std::size_t>(Rows[at].command) != at) return false;
    return true;
}
// A command added to the enum needs its row at the same position. A misplaced row stops the build
// here instead of giving an item another command's caption or shortcut at run time.
static_assert(rowsInEnumOrder(), "every command has its row, in the order of the enum");

// Gives the index shared by the rows and the handlers. The range is not checked, so the argument
// has to be a real command, not a number cast to one.
constexpr std::size_t indexOf(MenuCommand command) {
    return static_cast<std::size_t>(command);
}

}  // namespace

// The reference points into the constant table, so it may be kept for as long as the program runs.
const MenuCommandRow& menuCommandRow(MenuCommand command) {
    return Rows[indexOf(command)];
}

// Passes the length along because a string_view need not end in a null character. NewUsers, a key
// without a menu item, gives an empty string.
QString menuItemName(MenuCommand command) {
    const std::string_view name = menuCommandRow(command).name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Binding a command again replaces its earlier handler, and an empty handler unbinds it: bound and
// run then return false for it.
void MenuDispatch::bind(MenuCommand command, Handler handler) {
    m_handlers[indexOf(command)] = std::move(handler);
}

bool MenuDispatch::bound(MenuCommand command) const {
    return static_cast<bool>(m_handlers[indexOf(command)]);
}

// Calls the handler directly and returns when it is done. True means that a handler was there, not
// that its work succeeded, since a Handler returns nothing.
bool MenuDispatch::run(MenuCommand command) const {
    const Handler& handler = m_handlers[indexOf(command)];
    if (!handler) return false;
    handler();
    return true;
}

// The items of a menu carry its name as their prefix, as zLocalSubs_Send does under zLocalSubs. A
// value that matches no case gives a null string.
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
