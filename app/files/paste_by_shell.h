#pragma once
// Pasting within one PC: the shell copies or moves the clipboard's items.

#include <string_view>

namespace tandrel {

struct AppState;

struct PasteResult {
    // Some item was not copied or moved: the user cancelled or skipped part
    // of the operation, or it failed (then `error` says why).
    bool aborted = false;
    int error = 0;
};

// Copies (Copy) or moves (Cut) the items of state.lstClipBoard into
// `destination`; flags 8 give copies new names on collision,
// 16 asks no confirmation.
PasteResult PasteByShell(AppState& state, std::string_view destination, int flags);

}  // namespace tandrel
