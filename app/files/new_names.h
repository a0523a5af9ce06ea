#pragma once
// The names a user may give a file or folder: a rename in place in a tree
// or a list, or a new folder, on either PC.

#include <string_view>

namespace tandrel {

struct AppState;

// One name that Windows allows: not empty, not only blanks and dots (Windows
// drops trailing blanks and dots, which leaves nothing), and none of
// \ / : * ? " < > | or a control character. A backslash would make the
// rename a move into another folder.
bool isValidNewName(std::string_view name);

// What is wrong with a new name; a 16-mode peer takes 8.3 names only.
enum class NameFault {
    None,
    NotAName,   // refused by isValidNewName
    DosBlank,   // 16 mode: a blank, which the 8.3 rule refuses without a word
    DosLength,  // 16 mode: more than 8 characters before the dot or 3 after it
};
NameFault newNameFault(std::string_view name, int linkMode);

// The name a rename within one folder gives: what `newPath` holds after the
// folder of `oldPath` and its backslash (a backslash typed into the name
// stays in it, and the name is refused).
std::string_view renamedName(std::string_view oldPath, std::string_view newPath);

// What the name is for: its refusal shows the text of that command.
enum class NameUse { Folder, File };
// Whether `name` may be given on the side whose link mode is `linkMode`
// (this PC: 32). A refused name is said so through state.prompts(): the
// "Folder name" text for a folder, "Can't rename file." for a file, and the
// 8.3 rule's own box for a name too long for a 16-mode peer.
bool acceptNewName(AppState& state, std::string_view name, int linkMode, NameUse use);

}  // namespace tandrel
