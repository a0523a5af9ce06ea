#include "app/files/paste_by_shell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/app_state.h"
#include "app/files/clipboard_rules.h"
#include "app/files/file_changes.h"
#include "app/files/path_names.h"

namespace tandrel {

PasteResult PasteByShell(AppState& state, std::string_view destination, int flags) {
    const ProgramClipboard& clip = state.lstClipBoard;
    PasteResult result;
    const bool move = clip.cut();
    std::vector<std::string> items = clip.items;
    // Moving an item into the folder it is in changes nothing; with flag 8
    // it would come out renamed as a copy.
    if (move)
        std::erase_if(items, [destination](const std::string& item) {
            return samePath(SplitPath(item).folder, destination);
        });
    if (items.empty()) return result;
    const ShellResult shell = shellCopyMove(state, items, destination, move, flags);
    // A failure is an aborted operation too, so that no caller takes a
    // paste that stopped half-way for a finished one.
    result.aborted = shell.aborted || shell.result != 0;
    result.error = shell.result;
    return result;
}

}  // namespace tandrel
