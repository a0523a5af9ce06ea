#pragma once
// The bytes of a test block: a pattern of its code and position, so that a
// receiver can check any block it gets.

#include <cstdint>
#include <string>

namespace tandrel::tdcable {

inline char patternByte(int32_t code, size_t index) {
    return static_cast<char>(static_cast<size_t>(code) * 31 + index * 7 + (index >> 8));
}

inline std::string patternText(int32_t code, size_t length) {
    std::string text(length, '\0');
    for (size_t i = 0; i < length; ++i) text[i] = patternByte(code, i);
    return text;
}

inline bool matchesPattern(int32_t code, const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != patternByte(code, i)) return false;
    }
    return true;
}

}  // namespace tandrel::tdcable
