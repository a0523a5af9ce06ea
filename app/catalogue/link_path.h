#pragma once
// Which Windows paths the link can carry to the peer. A path that holds "*"
// or "|" would break the payload it travels in, and the peer drops such an
// order without an answer; a name with any character Windows forbids can
// name nothing on the peer. The acting side refuses them before sending.

#include <string_view>

namespace tandrel {

// A drive letter, ":\", then names without \ / : * ? " < > | or control
// characters (empty names, as in "C:\Data\", are allowed).
bool isLinkPath(std::string_view path);

}  // namespace tandrel
