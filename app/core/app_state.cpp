/*
 * Cuts and fills the fixed-size block buffer so that no length or position reaches past its end.
 */
#include "app/core/app_state.h"

#include <algorithm>
#include <cstring>

namespace tandrel {

void BlockBuffer::assign(const char* data, int length) {
    const int n = std::clamp(length, 0, Capacity);
    std::memcpy(bytes.data(), data, static_cast<size_t>(n));
    std::fill(bytes.begin() + n, bytes.end(), ' ');
}

std::string BlockBuffer::mid(int first, int count) const {
    if (first < 1 || first > Capacity || count <= 0) return {};
    // Stops at the buffer's end: mid(52020, 10) gives the 2 characters that remain.
    const int n = std::min(count, Capacity - first + 1);
    return std::string(bytes.data() + first - 1, static_cast<size_t>(n));
}

AppState::AppState() {
    blockBuffer.blank();
}

AppState::~AppState() = default;

}  // namespace tandrel
