/*
 * Tests names and paths byte by byte, without touching the disk. The set of forbidden characters
 * is the common base: link paths allow the backslash on top of it as a separator, and 8.3 names
 * exclude further characters.
 */
#include "platform/file_names.h"

namespace tandrel {

bool isForbiddenNameCharacter(unsigned char c) {
    // Bytes from 0x80 up pass, as they belong to non-ASCII characters.
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            return false;
    }
}

bool isLinkPath(std::string_view path) {
    if (path.size() < 3) return false;
    const unsigned char letter = static_cast<unsigned char>(path[0]);
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter || path[1] != ':' || path[2] != '\\') return false;
    // The drive's colon lies before this part, so a second one, as in "C:\a:b", is refused. "C:\"
    // alone leaves nothing to check and passes.
    for (const char c : path.substr(3))
        if (c != '\\' && isForbiddenNameCharacter(static_cast<unsigned char>(c))) return false;
    return true;
}

namespace {

bool isShortNameCharacter(unsigned char c) {
    if (isForbiddenNameCharacter(c)) return false;
    switch (c) {
        case ' ':
        // The name is split at its first dot, so "a.b.c" has the extension "b.c" and fails on this
        // case.
        case '.':
        case '+':
        case ',':
        case ';':
        case '=':
        case '[':
        case ']':
            return false;
        default:
            return true;
    }
}

bool allShortNameCharacters(std::string_view part) {
    for (char c : part)
        if (!isShortNameCharacter(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

bool isShortName(std::string_view name) {
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    // Refuses a trailing dot, as in "README."; ".txt" has already failed for its empty base.
    if (dot != std::string_view::npos && extension.empty()) return false;
    return allShortNameCharacters(base) && allShortNameCharacters(extension);
}

bool isTransferTempName(std::string_view nativeName) {
    return nativeName.substr(0, TransferTempPrefix.size()) == TransferTempPrefix;
}

}  // namespace tandrel
