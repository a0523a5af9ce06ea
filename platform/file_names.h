#pragma once
// Which names a Windows peer can be shown and address, and which are 8.3
// names (their own short name; no other name has a short alias).

#include <string>
#include <string_view>

namespace tandrel {

// A character Windows forbids in a name: \ / : * ? " < > | and control
// characters.
bool isForbiddenNameCharacter(unsigned char c);

// Whether a Windows path of the peer's can travel on the link and name
// something there: a drive letter, ":\", then names (empty ones allowed, as
// in "C:\Data\") without a character Windows forbids. A path with "*" or
// "|" would break the payload it travels in; the acting side refuses such
// paths before sending.
bool isLinkPath(std::string_view path);

// Whether `name` (bytes in the link's code page) is a valid 8.3 name: one to
// eight characters, optionally a dot and one to three more, none of them a
// blank, a dot or a character that 8.3 names exclude.
bool isShortName(std::string_view name);

// The prefix of the temporary files a transfer writes before it puts a file
// in place. Listings leave such names out, so a peer never sees them.
inline constexpr std::string_view TransferTempPrefix = ".tandrel-part-";
bool isTransferTempName(std::string_view nativeName);

}  // namespace tandrel
