/*
 * Pins down the number texts of the settings: plainSingle writes a value, numericSingle reads the
 * number a text begins with, and numericWhole gives a rounded whole number within bounds.
 */
#include "app/frame/single_text.h"

#include <clocale>
#include <cmath>

#include <gtest/gtest.h>

namespace tandrel {
namespace {

// Values of eight digits or more switch to an exponent, so 1e7 becomes 1E+07, and so do values
// below 0.0001. A fraction has no zero before its point.
TEST(SingleTextTest, WritesThePlainSinglePrecisionForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0"},
        {1440, " 1440"},
        {-15, "-15"},
        {0.47, " .47"},
        {-0.5, "-.5"},
        {1.5, " 1.5"},
        {3921.0 / 9120.0, " .4299342"},  // seven significant digits
        {1234567, " 1234567"},
        {12345678, " 1.234568E+07"},
        {1e7, " 1E+07"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-0.00001, "-1E-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(plainSingle(c.value), c.text) << c.value;
}

// Reading stops at the first character that cannot continue the number: "1,5" gives 1 and "1e"
// gives 1. Without a digit the result is 0. D marks an exponent just as E does.
TEST(SingleTextTest, ReadsTheLeadingNumberOfAnyText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" 1440", 1440}, {"-1", -1},    {".47", 0.47},    {"0.43", 0.43},
        {"-.5", -0.5},   {"+3", 3},     {" 1E-05", 1e-5}, {"1.234568E+07", 12345680},
        {"1D2", 100},    {"12abc", 12}, {"1,5", 1},       {"1e", 1},
        {"abc", 0},      {"", 0},       {"-", 0},         {".", 0},
        {"1e-999", 0},   {"\t7", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericSingle(c.text), c.value) << c.text;
}

TEST(SingleTextTest, WholeNumbersAreRoundedAndKeptWithinBounds) {
    EXPECT_EQ(numericWhole(" 1440.6"), 1441);
    EXPECT_EQ(numericWhole("-7.5"), -8);
    // Too large even for a double, yet it ends at the upper bound.
    EXPECT_EQ(numericWhole("1e999"), 1000000000);
    EXPECT_EQ(numericWhole("-99999999999"), -1000000000);
    EXPECT_EQ(numericWhole("Error"), 0);
}

// The program runs in the user's locale; a decimal comma must not reach the file.
TEST(SingleTextTest, TheFormIsTheSameInEveryLocale) {
    // Copied into a string, because a later setlocale call may overwrite the text it returned.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const std::string written = plainSingle(0.47);
    const double read = numericSingle(" .47");
    // The locale belongs to the whole process, so it is put back before the checks.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(written, " .47");
    EXPECT_DOUBLE_EQ(read, 0.47);
}

}  // namespace
}  // namespace tandrel
