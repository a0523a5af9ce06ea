#pragma once
// The order form: the outside program `Order`, which tells how to get and
// check a cable, started in the language in use.

#include <QStringList>

class QWidget;

namespace tandrel {

struct AppState;

// Where `Order` is looked for: the program folder, then the folder of the
// running executable (an installed copy keeps its programs there).
QStringList orderFormFolders(const AppState& state);

// Starts `Order` from the first of `folders` that holds it as an executable
// file, on its own with `--language CODE`; when none does or it does not
// start, the help window says so. True when it started.
bool openOrderForm(AppState& state, const QStringList& folders, QWidget* over);

}  // namespace tandrel
