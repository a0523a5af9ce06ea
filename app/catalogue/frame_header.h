#pragma once
// The frame header that opens the first block of every message on the link:
//
//   n "*" code "*" payload start        (1*36*C:\Data)
//
// n is the number of blocks of the message and code its MessageCode, both
// written trimmed. Later blocks carry payload text only.

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel {

struct FrameHeader {
    // False when the block holds no header (fewer than two "*"); the other
    // members are then empty.
    bool valid = false;
    int64_t blocks = 0;        // n, the numeric value before the first "*"
    int code = 0;              // the numeric value between the first and second "*"
    std::string_view payload;  // the rest of the block, a view into it
};

// Reads the header of a message's first block. Pure: it looks at nothing
// but `block`, and the payload view points into it.
FrameHeader readFrameHeader(std::string_view block);

// "n*code*", both trimmed.
std::string frameHeader(int64_t blocks, int code);

}  // namespace tandrel
