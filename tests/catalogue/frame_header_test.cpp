/*
 * Splits a received block into block count, message code and payload, and writes the same header
 * for sending. The two numbers each end in "*", and whatever follows the second one is payload,
 * further "*" included.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/catalogue/frame_header.h"

namespace tandrel {
namespace {

struct HeaderCase {
    const char* block;
    bool valid;
    int64_t blocks;
    int code;
    const char* payload;
};

TEST(FrameHeader, ReadsBlocksCodeAndPayloadStart) {
    const HeaderCase cases[] = {
        {"1*36*C:\\Data", true, 1, 36, "C:\\Data"},
        {"1*36*", true, 1, 36, ""},
        {"12*39*C 0*3|a*0|", true, 12, 39, "C 0*3|a*0|"},
        {" 2* 38*x", true, 2, 38, "x"},
        {"**x", true, 0, 0, "x"},
        {"99999999999999999999*99999999999*", true, INT64_MAX, INT_MAX, ""},
        {"1*-5*x", true, 1, -5, "x"},
        {"C:\\Data", false, 0, 0, ""},
        {"1*36", false, 0, 0, ""},
        {"", false, 0, 0, ""},
    };
    // Two "*" are enough for a valid header: missing numbers read as 0, and numbers too large stop
    // at the type's maximum instead of wrapping.
    for (const HeaderCase& c : cases) {
        const FrameHeader header = readFrameHeader(c.block);
        EXPECT_EQ(header.valid, c.valid) << c.block;
        EXPECT_EQ(header.blocks, c.blocks) << c.block;
        EXPECT_EQ(header.code, c.code) << c.block;
        EXPECT_EQ(header.payload, c.payload) << c.block;
    }
}

TEST(FrameHeader, WrittenTrimmedAndReadBack) {
    EXPECT_EQ(frameHeader(1, 36), "1*36*");
    EXPECT_EQ(frameHeader(2, 39) + "C 0*", "2*39*C 0*");
    const std::string block = frameHeader(3, 41) + "C 0*1*0*0*C:\\A|";
    const FrameHeader header = readFrameHeader(block);
    ASSERT_TRUE(header.valid);
    EXPECT_EQ(header.blocks, 3);
    EXPECT_EQ(header.code, 41);
    EXPECT_EQ(header.payload, "C 0*1*0*0*C:\\A|");
    // The payload points into the block, just behind the five characters "3*41*", so the block
    // must outlive the header.
    EXPECT_EQ(header.payload.data(), block.data() + 5);
}

}  // namespace
}  // namespace tandrel
