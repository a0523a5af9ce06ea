/*
 * Checks how the blob in which Samba keeps DOS attributes and the creation time is decoded and
 * encoded. Both values are optional, and a flag word in the blob tells which of them count.
 */
#include <gtest/gtest.h>

#include "platform/dos_attrib.h"

namespace tandrel {
namespace {

// Builds the string byte by byte, so that zero bytes become part of it and do not end it.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(DosAttribTest, ReadsTheBlobsSambaWrites) {
    // Version 4: empty hex text, versions, flags 0x11, attributes 0x20, itime, creation.
    const std::string v4 =
        bytes({0,    0,    4,    0,    4,    0,    0,    0,   0x11, 0, 0, 0, 0x20, 0, 0, 0,  //
               9,    9,    9,    9,    9,    9,    9,    9,                                  //
               0x00, 0x80, 0x3E, 0xD5, 0xDE, 0xB1, 0x9D, 0x01});
    const DosAttrib a = decodeDosAttrib(v4);
    ASSERT_TRUE(a.attributes && a.creation);
    EXPECT_EQ(*a.attributes, 0x20u);
    // The last eight bytes of the blob, lowest first: 00 80 3E D5 DE B1 9D 01.
    EXPECT_EQ(*a.creation, 0x019DB1DED53E8000ULL);

    // Version 3 carries the attributes in its hex text as well; flags 0x01 only.
    std::string v3 =
        std::string("0x22", 4) + bytes({0, 0, 3, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0x22, 0, 0, 0});
    v3 += std::string(4 + 8 + 8 + 8 + 8, '\0');
    const DosAttrib b = decodeDosAttrib(v3);
    ASSERT_TRUE(b.attributes);
    EXPECT_EQ(*b.attributes, 0x22u);
    // The flags lack 0x10, so the zeros in the time fields are not taken for a time.
    EXPECT_FALSE(b.creation);
}

TEST(DosAttribTest, WritesVersion4WithWhatItHolds) {
    DosAttrib value;
    value.creation = 123456789;
    const DosAttrib back = decodeDosAttrib(encodeDosAttrib(value));
    EXPECT_FALSE(back.attributes);
    ASSERT_TRUE(back.creation);
    EXPECT_EQ(*back.creation, 123456789u);
    // As long as the version 4 blob above (16 + 8 + 8 bytes), although only one value is set.
    EXPECT_EQ(encodeDosAttrib(value).size(), 32u);
}

TEST(DosAttribTest, TruncatedOrForeignBlobsGiveNothing) {
    EXPECT_FALSE(decodeDosAttrib("").attributes);
    EXPECT_FALSE(decodeDosAttrib(bytes({0, 0, 4, 0})).attributes);
    EXPECT_FALSE(
        decodeDosAttrib(bytes({0, 0, 9, 0, 9, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})).attributes);
}

}  // namespace
}  // namespace tandrel
