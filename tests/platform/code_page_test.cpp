/*
 * Checks the conversion between code page bytes and UTF-8 in two styles: the exact one, which
 * fails on a character it cannot map, and the one for display, which puts a substitute in its
 * place. A CodePage starts at 1252 until select() changes it.
 */
#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace tandrel {
namespace {

TEST(CodePageTest, Windows1252ConvertsBothWaysExactly) {
    CodePage cp;
    EXPECT_EQ(cp.number(), 1252);
    std::string utf8, bytes;
    ASSERT_TRUE(cp.toUtf8("Caf\xE9 \x80 \x9F", utf8));
    EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8");
    ASSERT_TRUE(cp.fromUtf8(utf8, bytes));
    EXPECT_EQ(bytes, "Caf\xE9 \x80 \x9F");
    // 0x81 has no character in Windows-1252, and a CJK character no byte.
    EXPECT_FALSE(cp.toUtf8("a\x81", utf8));
    EXPECT_FALSE(cp.fromUtf8("\xE6\x97\xA5", bytes));
}

TEST(CodePageTest, DisplayTextsReplaceWhatCannotBeConverted) {
    CodePage cp;
    EXPECT_EQ(cp.fromUnicode(QString::fromUtf8("12.\xE6\x97\xA5 \xC3\xA9")), "12.? \xE9");
    // The undefined byte becomes U+FFFD, the Unicode replacement character, and the rest of the
    // text survives.
    EXPECT_EQ(cp.toUnicode("a\x81\xE9"), QString::fromUtf8("a\xEF\xBF\xBD\xC3\xA9"));
}

TEST(CodePageTest, AnotherCodePageCanBeChosenAndAnUnknownOneIsRefused) {
    CodePage cp;
    ASSERT_TRUE(cp.select(1250));
    std::string utf8;
    ASSERT_TRUE(cp.toUtf8("\x8A", utf8));
    EXPECT_EQ(utf8, "\xC5\xA0");  // S with caron
    // A refused number leaves the earlier choice in force.
    EXPECT_FALSE(cp.select(99999));
    EXPECT_EQ(cp.number(), 1250);
    ASSERT_TRUE(cp.toUtf8("\x8A", utf8));
    EXPECT_EQ(utf8, "\xC5\xA0");
}

}  // namespace
}  // namespace tandrel
