#pragma once
// When the items of the four context menus may be chosen, and the captions
// that follow the selection: a pure function of what the panes show, the
// clipboard and the open windows, so that the rules read as one table.

#include <string>
#include <vector>

#include <QString>

#include "app/core/menu_command.h"
#include "app/core/program_clipboard.h"

namespace tandrel {

enum class ContextMenu { LocalFolders, LocalFiles, RemoteFolders, RemoteFiles };

// What the rules look at. The tree and list fields describe the pane of
// the menu asked about.
struct MenuContext {
    bool folderSelected = false;   // a selected node of the tree shows a folder (image 1 or 2)
    bool driveSelected = false;    // ... a removable, fixed or CD-ROM drive (image 4, 5 or 6)
    int selectedFiles = 0;         // n: the list's selected items
    int listedFiles = 0;           // the list's items
    QString localPath;             // lblLocalPath
    QString remotePath;            // lblRemotePath
    ProgramClipboard clipboard;    // lstClipBoard
    bool synchronizeOpen = false;  // the Synchronize window is loaded
    // The desktop's clipboard holds files another program put there: the
    // remote pane's Paste takes them while lstClipBoard is empty.
    bool outsideFiles = false;
};

struct MenuItemRule {
    MenuCommand command;
    bool enabled = true;
    // The key of section "Menus" whose text the item shows now; empty when
    // its caption stays as it is.
    QString captionKey;
};

// Every item of `menu`, in menu order.
std::vector<MenuItemRule> contextMenuRules(ContextMenu menu, const MenuContext& context);

}  // namespace tandrel
