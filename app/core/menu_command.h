#pragma once
// Every command a menu item or a form key of the main window gives, and the
// one table that says for each its item's objectName, where its caption is
// in the language files and the key that chooses it. The menus are built
// from the table and a click reaches its handler through MenuDispatch, so
// no command is told apart by the text of its name.

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include <QKeyCombination>
#include <QString>

namespace tandrel {

enum class MenuCommand {
    // File, with the Language Support submenu
    AboutLanguage,
    Close,
    // Tools
    DriveSpace,
    Log,
    // Settings: switches whose check mark is all they do
    ConfirmDelete,
    ConfirmOverwrite,
    DisableToolTips,
    // Help, with the Cable submenu
    Method,
    TransferSpeed,
    TransferSystemFiles,
    TransferApplications,
    LongFileNames,
    AboutCable,
    GetCable,
    OrderCable,
    Ask,
    Update,
    About,
    // The local folder tree's menu
    LocalFoldersSend,
    LocalFoldersRefresh,
    LocalFoldersCut,
    LocalFoldersCopy,
    LocalFoldersPaste,
    LocalFoldersDelete,
    LocalFoldersRename,
    LocalFoldersNew,
    LocalFoldersProperties,
    // The remote folder tree's menu
    RemoteFoldersSend,
    RemoteFoldersRefresh,
    RemoteFoldersCut,
    RemoteFoldersCopy,
    RemoteFoldersPaste,
    RemoteFoldersDelete,
    RemoteFoldersRename,
    RemoteFoldersNew,
    // The local file list's menu
    LocalFilesOpen,
    LocalFilesSend,
    LocalFilesSynchronize,
    LocalFilesRefresh,
    LocalFilesCut,
    LocalFilesCopy,
    LocalFilesPaste,
    LocalFilesDelete,
    LocalFilesRename,
    LocalFilesSelectAll,
    LocalFilesProperties,
    // The remote file list's menu
    RemoteFilesSend,
    RemoteFilesSynchronize,
    RemoteFilesRefresh,
    RemoteFilesCut,
    RemoteFilesCopy,
    RemoteFilesPaste,
    RemoteFilesDelete,
    RemoteFilesRename,
    RemoteFilesSelectAll,
    // A form key with no menu item: the New Users window
    NewUsers,
};

inline constexpr std::size_t MenuCommandCount = static_cast<std::size_t>(MenuCommand::NewUsers) + 1;

struct MenuCommandRow {
    MenuCommand command;
    std::string_view name;     // the item's objectName; empty for a key alone
    std::string_view section;  // where its caption is in the language files
    std::string_view key;
    // The key that chooses it, 0 for none. A view's key (Ctrl+X, ...) is
    // the view's own shortcut and not shown in the menu.
    QKeyCombination shortcut = QKeyCombination::fromCombined(0);
    bool checkable = false;
};

// The row of `command`.
const MenuCommandRow& menuCommandRow(MenuCommand command);
// The objectName of the command's item.
QString menuItemName(MenuCommand command);

// Who runs each command: the parts that own the work bind their handlers,
// and a chosen command runs the one bound to it.
class MenuDispatch {
  public:
    using Handler = std::function<void()>;

    void bind(MenuCommand command, Handler handler);
    bool bound(MenuCommand command) const;
    // False when nothing is bound to `command`.
    bool run(MenuCommand command) const;

  private:
    std::array<Handler, MenuCommandCount> m_handlers;
};

}  // namespace tandrel
