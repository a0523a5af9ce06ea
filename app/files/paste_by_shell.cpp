#include "app/files/paste_by_shell.h"

#include <string>
#include <vector>

#include "app/core/app_state.h"
#include "app/files/file_changes.h"

namespace tandrel {

PasteResult PasteByShell(AppState& state, std::string_view destination, int flags) {
    const std::vector<std::string>& clip = state.lstClipBoard;
    PasteResult result;
    if (clip.size() < 4) return result;
    const std::vector<std::string> items(clip.begin() + 3, clip.end());
    const ShellResult shell = ShellCopyMove(state, items, destination, clip[0] == "Cut", flags);
    result.aborted = shell.aborted;
    result.error = shell.result;
    return result;
}

}  // namespace tandrel
