/*
 * Accepts a path only if it starts with a drive letter, colon and backslash and holds no forbidden
 * character after that.
 */
#include "app/catalogue/link_path.h"

namespace tandrel {
namespace {

// The parameter is unsigned so that bytes from 128 up do not turn negative and count as control
// characters.
bool forbiddenInName(unsigned char c) {
    if (c < 32) return true;
    switch (c) {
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

}  // namespace

bool isLinkPath(std::string_view path) {
    if (path.size() < 3) return false;
    const unsigned char letter = static_cast<unsigned char>(path[0]);
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter || path[1] != ':' || path[2] != '\\') return false;
    for (const char c : path.substr(3))
        if (forbiddenInName(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace tandrel
