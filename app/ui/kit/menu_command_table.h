#pragma once
// The one table that says for each menu command its item's objectName,
// where its caption is in the language files and the key that chooses it.
// The menus are built from the table and a click reaches its handler
// through MenuDispatch, so no command is told apart by the text of its name.

#include <array>
#include <functional>
#include <string_view>

#include <QKeyCombination>
#include <QString>

#include "app/core/menu_command.h"
#include "app/files/context_menu_rules.h"
#include "app/ui/kit/menu_command_table.h"

namespace tandrel {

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

// The menu's objectName: zLocalSubs, zLocalFiles, zRemoteSubs, zRemoteFiles.
QString contextMenuName(ContextMenu menu);

}  // namespace tandrel
