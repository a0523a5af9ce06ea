#pragma once
// The shell's file operation (copy, move, delete, rename of a set of items
// as one operation) on native paths, with the Windows flags the program
// uses, an aborted flag and a result code (0, or a Windows error number).
// Confirmations, where the flags ask for them, are put to a callback that the
// caller provides (the program's own dialogs).
//
// Symbolic links below the items are copied and moved as links, never
// followed, so no data behind a link is carried along; a link in the way at
// the target is replaced, never written through; deleting a link removes the
// link, never what it leads to. An item that is itself a link is copied as
// what it leads to (the caller has resolved it, see resolveWindowsPath) and
// moved, renamed or deleted as the link.

#include <functional>
#include <string>
#include <vector>

namespace tandrel {

namespace ShellFlag {
constexpr int Silent = 4;
constexpr int RenameOnCollision = 8;
constexpr int NoConfirmation = 16;
constexpr int AllowUndo = 64;
constexpr int SimpleProgress = 256;
}  // namespace ShellFlag

// The shell's result when source and target are the same file.
constexpr int ShellSameFile = 0x71;

enum class ShellQuestion {
    ReplaceFile,  // paths: the existing target
    TrashItems,   // paths: every item
    DeleteItems,  // paths: every item, deleted outright
};
enum class ShellAnswer { Yes, YesToAll, No, Cancel };
using ShellConfirm =
    std::function<ShellAnswer(ShellQuestion question, const std::vector<std::string>& paths)>;

struct ShellResult {
    int result = 0;        // 0 or a Windows error number
    bool aborted = false;  // the user cancelled some part of it
};

// Copies or moves each source into `targetFolder` under its own name. An
// existing file is replaced after confirmation (unless NoConfirmation), an
// existing folder is merged into; with RenameOnCollision the item gets a new
// name instead ("a - Copy.txt", "a - Copy (2).txt"). Without a confirm
// callback every question is answered Yes.
ShellResult nativeCopyMove(bool move, const std::vector<std::string>& sources,
                           const std::string& targetFolder, int flags,
                           const ShellConfirm& confirm = {});

// Deletes the items: to the trash with AllowUndo, else outright.
ShellResult nativeDelete(const std::vector<std::string>& items, int flags,
                         const ShellConfirm& confirm = {});

// Renames `from` to `to`; an existing `to` (other than `from` itself in
// another letter case) gives 183.
ShellResult nativeRename(const std::string& from, const std::string& to);

// The name Windows gives a copy when `name` is taken in `folder`.
std::string collisionName(const std::string& folder, const std::string& name);

}  // namespace tandrel
