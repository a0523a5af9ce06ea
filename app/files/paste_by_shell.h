#pragma once
// Pasting within one PC: the shell copies or moves the clipboard's items.

#include <string_view>

namespace tandrel {

struct AppState;

struct PasteResult {
    bool aborted = false;  // the user cancelled part of the operation
    int error = 0;
};

// Copies ("Copy") or moves ("Cut") the items of state.lstClipBoard (entries
// 3 and on) into `destination`; flags 8 give copies new names on collision,
// 16 asks no confirmation.
PasteResult PasteByShell(AppState& state, std::string_view destination, int flags);

}  // namespace tandrel
