#pragma once
// Sentences and titles of the windows that hold a name, each built from a
// whole template of the language file where one is there, else from the
// pieces an older file holds.

#include <cstdint>

#include <QString>

namespace tandrel {

struct AppState;

// "The destination folder already contains a folder named 'x'." (the
// question about pasting into a folder of the same name on the peer).
QString folderExistsText(const AppState& state, const QString& name);

// The question before a folder is removed, outright or to the trash.
QString removeFolderText(const AppState& state, const QString& name, bool outright);

// The Properties window's title, "x Properties".
QString propertiesTitle(const AppState& state, const QString& name);

// The Busy window's title, "Tandrel - Busy".
QString busyTitle(const AppState& state);

// The connection search window's title once the peer answered on `port`
// (hexadecimal, "378"), "Connection Found On Port 378 - Please Wait".
QString portFoundTitle(const AppState& state, const QString& port);

// The main window's title, "Tandrel - pc1 (Connected)".
QString mainTitle(const AppState& state, const QString& pcName, bool linked);

}  // namespace tandrel
