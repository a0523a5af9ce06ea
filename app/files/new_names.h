#pragma once
// The names a user may give a file or folder in place (a rename in a tree
// or a list), on either PC.

#include <string_view>

namespace tandrel {

// One name that Windows allows: not empty, not "." or "..", and none of
// \ / : * ? " < > | or a control character. A backslash would make the
// rename a move into another folder.
bool IsValidNewName(std::string_view name);

}  // namespace tandrel
