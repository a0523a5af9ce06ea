#pragma once
// Whether the program's clipboard may be pasted into a pane's folder tree or
// file list, and how a paste into the items' own folder names its copies:
// plain functions of what the pane shows and what the clipboard holds, so
// that the context menus and the paste itself read the same rules.

#include <QString>

#include "app/core/program_clipboard.h"
#include "app/core/view_state.h"

namespace tandrel {

struct PasteTarget {
    Side side = Side::Local;
    bool folders = false;   // the folder tree's menu; else the file list's
    QString shownPath;      // the pane's path label
    int selectedFiles = 0;  // the list's selected items
    // The desktop's clipboard holds files another program put there: the
    // remote pane's Paste takes them while the program's own is empty.
    bool outsideFiles = false;
};

bool pasteAllowed(const PasteTarget& target, const ProgramClipboard& clip);

// The items are pasted into the folder they are in (the destination filled
// in): the copies take new names there (the shell's flag 8).
bool pastesIntoOwnFolder(const ProgramClipboard& clip);

}  // namespace tandrel
