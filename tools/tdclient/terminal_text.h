#pragma once
// Text that came from the other PC, made safe for a terminal: names,
// paths and texts of a peer may hold control characters and escape
// sequences, which a terminal would obey (clear the screen, retitle the
// window, move the cursor) instead of showing.

#include <QString>

namespace tandrel {

// Control and format characters (C0, DEL, C1, the direction marks and
// overrides) are written as \xHH, or \uHHHH above U+00FF.
QString terminalText(const QString& text);

}  // namespace tandrel
