#pragma once
// The Help menu's items and "About Language Support" of the File menu: each
// shows its text in the help window; the Order Form item starts `Order`.

#include "app/core/menu_command.h"
#include "app/ui/kit/menu_command_table.h"

class QWidget;

namespace tandrel {

struct AppState;

// Binds these items' commands, to run over the main window `main`.
void bindHelpCommands(MenuDispatch& dispatch, AppState& state, QWidget* main);

}  // namespace tandrel
