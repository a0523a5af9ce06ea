#pragma once
// The Help menu's items and "About Language Support" of the File menu: each
// shows its text in the help window; the Order Form item starts `Order`.

#include <QString>

class QWidget;

namespace tandrel {

struct AppState;

bool isHelpCommand(const QString& name);

// Runs the item `name` (one isHelpCommand accepts) over the main window.
void runHelpCommand(AppState& state, const QString& name, QWidget* main);

}  // namespace tandrel
