#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/catalogue/payload_cursor.h"
#include "app/catalogue/payload_text.h"

namespace tandrel {
namespace {

TEST(PayloadText, NumbersArePlainWithOneBlankOrTrimmed) {
    // plainNumber puts a blank where a minus sign would stand, so 183 becomes " 183" but -1 stays
    // "-1".
    EXPECT_EQ(plainNumber(0), " 0");
    EXPECT_EQ(plainNumber(183), " 183");
    EXPECT_EQ(plainNumber(-1), "-1");
    EXPECT_EQ(trimmedNumber(0), "0");
    EXPECT_EQ(trimmedNumber(-32767), "-32767");
    EXPECT_EQ(statusPrefix('C', 0), "C 0");
    EXPECT_EQ(statusPrefix('C', 5), "C 5");
}

struct NumericCase {
    const char* text;
    int64_t value;
};

TEST(PayloadText, NumericValueIsTheLeadingNumber) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    // Leading blanks and a sign are accepted and reading stops at the first character that cannot
    // continue the number. No digits gives 0, and a value beyond 64 bits clamps to the nearer
    // limit instead of wrapping.
    const NumericCase cases[] = {
        {" 183", 183},
        {"183*5", 183},
        {"   -1|", -1},
        {"+7", 7},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"- 5", 0},
        {"-", 0},
        {"5.04", 5},
        {"9223372036854775807", max},
        {"9223372036854775808", max},
        {"123456789012345678901234567890", max},
        {"-9223372036854775808", min},
        {"-99999999999999999999", min},
    };
    for (const NumericCase& c : cases) EXPECT_EQ(numericValue(c.text), c.value) << c.text;
    EXPECT_EQ(numericInt("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(numericInt("-99999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(numericInt(" 32"), 32);
}

TEST(PayloadText, AttributeText32SplitsTimesIntoSignedHalves) {
    // Each 64-bit time is written high half first, both halves as signed 32-bit numbers:
    // 0xFFFFFFFF80000000 becomes -1*-2147483648 and 0x0000000100000000 becomes 1*0.
    const FileTimes times{0x21, 0x01D9A5B3C4D5E6F7ull, 0xFFFFFFFF80000000ull,
                          0x0000000100000000ull};
    const std::string text = attributeText32(times);
    EXPECT_EQ(text, "33*31040947*-992614665*-1*-2147483648*1*0");
    FileTimes back;
    ASSERT_TRUE(readAttributeText32(text, back));
    EXPECT_EQ(back.attributes, times.attributes);
    EXPECT_EQ(back.creation, times.creation);
    EXPECT_EQ(back.lastAccess, times.lastAccess);
    EXPECT_EQ(back.lastWrite, times.lastWrite);
}

TEST(PayloadText, AttributeText32ReadsUnsignedHalvesAlike) {
    FileTimes times;
    // 4294967295 has the same 32 bits as -1, so both spellings must give the same half.
    ASSERT_TRUE(readAttributeText32("32*4294967295*4294967295*0*0*0*1", times));
    EXPECT_EQ(times.creation, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(times.lastWrite, 1u);
}

TEST(PayloadText, AttributeText16WritesDosValuesAsSigned16BitNumbers) {
    // 2024-08-01 17:30:00: the time's top bit is set.
    const DosStamp stamp{0xA1, 0x5901, 0x8BC0};
    const std::string text = dosAttributeText16(stamp);
    EXPECT_EQ(text, "33*22785*-29760");
    DosStamp back;
    ASSERT_TRUE(readAttributeText16(text, back));
    EXPECT_EQ(back.attributes, 0x21u);
    EXPECT_EQ(back.date, stamp.date);
    EXPECT_EQ(back.time, stamp.time);
    ASSERT_TRUE(readAttributeText16("33*22785*35776", back));
    EXPECT_EQ(back.time, stamp.time);
}

TEST(PayloadText, AttributeTextsWithMissingFieldsAreRefused) {
    FileTimes times;
    DosStamp stamp;
    EXPECT_FALSE(readAttributeText32("32*1*2*3*4*5", times));
    EXPECT_FALSE(readAttributeText32("", times));
    EXPECT_FALSE(readAttributeText16("32*1", stamp));
    // The star after the 1 does not make a third field: nothing follows it.
    EXPECT_FALSE(readAttributeText16("32*1*", stamp));
}

TEST(PayloadText, ListingEntriesEndWithTheEndMark) {
    EXPECT_EQ(folderEntry("Data", true), "Data*-1|");
    EXPECT_EQ(folderEntry("Mail", false), "Mail*0|");
    EXPECT_EQ(fileEntry("a.txt", 5000000000ull, -5, 30975411), "a.txt*5000000000*-5*30975411|");
}

TEST(PayloadCursor, NeverReadsPastTheEnd) {
    PayloadCursor cursor("a*bc|d*");
    std::string_view out;
    ASSERT_TRUE(cursor.field(out));
    EXPECT_EQ(out, "a");
    ASSERT_TRUE(cursor.entry(out));
    EXPECT_EQ(out, "bc");
    // The failed search for a bar must leave the cursor where it was, since the next call still
    // reads "d".
    EXPECT_FALSE(cursor.terminated('|', out));
    ASSERT_TRUE(cursor.field(out));
    EXPECT_EQ(out, "d");
    EXPECT_TRUE(cursor.atEnd());
    EXPECT_FALSE(cursor.field(out));
    EXPECT_TRUE(out.empty());
    // Starting from 7 shows that a failed read sets the number to 0.
    int64_t number = 7;
    EXPECT_FALSE(cursor.number(number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(cursor.rest().empty());
}

TEST(PayloadCursor, EmptyFieldsAreFieldsUntilTheEnd) {
    PayloadCursor cursor("**x");
    std::string_view out;
    // An empty field leaves the same empty view as a failed read, so only the return value tells
    // them apart.
    EXPECT_TRUE(cursor.field(out) && out.empty());
    EXPECT_TRUE(cursor.field(out) && out.empty());
    EXPECT_EQ(cursor.rest(), "x");
    EXPECT_FALSE(cursor.field(out));
}

}  // namespace
}  // namespace tandrel
