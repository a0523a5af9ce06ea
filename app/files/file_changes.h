#pragma once
// Changes to this PC's files on the peer's orders (74, 82, 84, 50) and the
// user's own commands: folder creation and the shell's delete, rename, copy
// and move. A drive's root itself can be neither deleted, renamed nor moved.

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "app/catalogue/command_payloads.h"
#include "platform/shell_operation.h"

namespace tandrel {

struct AppState;

// Paths shorter than 4 characters are not created (0). When the folder
// exists already (183) and `flag` is not 0, it is renamed to the letter case
// of `path`; the result is still 183.
int MakeFolder(const AppState& state, std::string_view path, int flag);

// Deletes `items` (full Windows paths) as one
// operation: to the trash unless `outrightFlag` is -32767, with the shell's
// flags 260 plus `extraFlags` (16 = no confirmation; otherwise the user is
// asked through state.prompts()). Returns the shell's result, 0 on success.
int ShellDelete(AppState& state, const std::vector<std::string>& items, int outrightFlag,
                int extraFlags);

// Renames `oldPath` to `newPath` (which is spelled as given); `flags` as the
// shell takes them (the dispatcher passes 20). Returns the shell's result.
int ShellRename(AppState& state, std::string_view oldPath, std::string_view newPath, int flags);

// Copies or moves `items` into `destination` (PasteByShell's operation);
// `flags` 8 renames on collision, 16 asks nothing.
ShellResult shellCopyMove(AppState& state, const std::vector<std::string>& items,
                          std::string_view destination, bool move, int flags);

// The confirmations of the shell's operations, asked through state.prompts().
ShellConfirm shellConfirmation(AppState& state);

// The text and title of the shell's question about `paths` (not empty), in
// the language of `state`: one item by its name, several by their count.
struct ShellQuestionText {
    QString text;
    QString title;
};
ShellQuestionText shellQuestionText(const AppState& state, ShellQuestion question,
                                    const std::vector<std::string>& paths);

}  // namespace tandrel
