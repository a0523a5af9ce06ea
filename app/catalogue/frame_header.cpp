#include "app/catalogue/frame_header.h"

#include "app/catalogue/payload_text.h"

namespace tandrel {

FrameHeader readFrameHeader(std::string_view block) {
    // Both delimiters must be there: a block cut short after n has no code.
    const size_t first = block.find('*');
    if (first == std::string_view::npos) return {};
    const size_t second = block.find('*', first + 1);
    if (second == std::string_view::npos) return {};
    FrameHeader header;
    header.valid = true;
    header.blocks = numericValue(block.substr(0, first));
    header.code = numericInt(block.substr(first + 1, second - first - 1));
    header.payload = block.substr(second + 1);
    return header;
}

std::string frameHeader(int64_t blocks, int code) {
    return trimmedNumber(blocks) + "*" + trimmedNumber(code) + "*";
}

}  // namespace tandrel
