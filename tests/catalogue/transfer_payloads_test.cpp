#include <gtest/gtest.h>

#include "app/catalogue/message_catalogue.h"

namespace tandrel {
namespace {

struct PositionCase {
    int linkMode;
    int64_t position;
    const char* text;
};

TEST(TransferPayloads, PositionsCountFromOneForA16ModePeer) {
    const PositionCase cases[] = {
        {32, 0, "0"}, {32, 52000, "52000"}, {16, 0, "1"}, {16, 31999, "32000"}};
    for (const PositionCase& c : cases) {
        EXPECT_EQ(readBlockPayload(c.position, c.linkMode), c.text);
        // Starts at -1, which no case expects, so a reader that leaves it unset is noticed.
        int64_t back = -1;
        ASSERT_TRUE(readReadBlock(c.text, c.linkMode, back)) << c.text;
        EXPECT_EQ(back, c.position);
    }
}

TEST(TransferPayloads, PositionsBeforeTheFileAreRefused) {
    int64_t position = 0;
    // In 16 mode the text is one higher than the position, so "0" would mean -1. The smallest
    // 64-bit number must be refused too, although subtracting 1 from it would overflow.
    EXPECT_FALSE(readReadBlock("0", 16, position));
    EXPECT_FALSE(readReadBlock("-1", 32, position));
    EXPECT_FALSE(readReadBlock("-9223372036854775808", 16, position));
    // Empty text counts as 0, which is a valid position in 32 mode.
    EXPECT_TRUE(readReadBlock("", 32, position));
    EXPECT_EQ(position, 0);
}

TEST(TransferPayloads, WriteBlockOfAFullBlockPassesAndReadsBack) {
    const std::string data(dataBlockSize(32), '\xE9');
    const std::string payload = writeBlockPayload(123456788, data, 16);
    EXPECT_EQ(payload.substr(0, 10), "123456789*");
    // The prefix "123456789*" takes 10 bytes and the block 52000.
    EXPECT_EQ(payload.size(), 52010u);
    EXPECT_TRUE(IsValidOrder(codeOf(MessageCode::WriteBlock), payload).valid);
    WriteBlockOrder order;
    ASSERT_TRUE(readWriteBlock(payload, 16, order));
    EXPECT_EQ(order.position, 123456788);
    EXPECT_EQ(order.data, data);
    EXPECT_FALSE(readWriteBlock("0", 32, order));
    EXPECT_FALSE(readWriteBlock("0*x", 16, order));
    // Only the first star separates; later stars and bars belong to the data.
    ASSERT_TRUE(readWriteBlock("5*a*b|", 32, order));
    EXPECT_EQ(order.data, "a*b|");
}

TEST(TransferPayloads, OpenForWriteCarriesSizeAndAttributeText) {
    const std::string times = attributeText32({0x20, 1, 2, 3});
    const std::string payload = openForWritePayload("C:\\a.txt", 1200, times);
    // The size carries the blank of a plain number, while the 64-bit times appear as high and low
    // halves.
    EXPECT_EQ(payload, "C:\\a.txt* 1200*32*0*1*0*2*0*3");
    EXPECT_TRUE(IsValidOrder(codeOf(MessageCode::OpenForWrite), payload).valid);
    OpenForWriteOrder order;
    ASSERT_TRUE(readOpenForWrite(payload, order));
    EXPECT_EQ(order.path, "C:\\a.txt");
    EXPECT_EQ(order.size, 1200);
    EXPECT_EQ(order.attributeText, times);
    EXPECT_FALSE(readOpenForWrite("C:\\a.txt* 1200", order));
    EXPECT_FALSE(readOpenForWrite("C:\\a.txt", order));
}

TEST(TransferPayloads, OpenForReadReplyThroughTheSplit) {
    const std::string times = dosAttributeText16({0x21, 22785, 35776});
    const std::string reply = openForReadReply(statusPrefix('C', 0), 512, times);
    EXPECT_EQ(reply, "C 0* 512*33*22785*-29760");
    const OrderCheck check = IsValidOrder(codeOf(MessageCode::OpenForReadReply), reply);
    ASSERT_TRUE(check.valid);
    OpenForReadReply read;
    ASSERT_TRUE(readOpenForReadReply(check.payload, read));
    EXPECT_EQ(read.size, 512);
    EXPECT_EQ(read.attributeText, times);
    EXPECT_FALSE(readOpenForReadReply("512", read));
}

TEST(TransferPayloads, DataBlockSizeByMode) {
    EXPECT_EQ(dataBlockSize(32), 52000);
    EXPECT_EQ(dataBlockSize(16), 32000);
    // A mode of 0 gets the smaller block.
    EXPECT_EQ(dataBlockSize(0), 32000);
}

}  // namespace
}  // namespace tandrel
