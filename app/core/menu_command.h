#pragma once
// Every command a menu item or a form key of the main window gives. The
// rules of the menus speak of them; the windows' table of the commands
// (app/ui/kit/menu_command_table.h) says how each is shown and chosen.

#include <cstddef>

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

}  // namespace tandrel
