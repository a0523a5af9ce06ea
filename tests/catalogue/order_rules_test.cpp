// Every rule of the check that received messages pass, as one table: the
// whole-payload rules of orders, notices and replies without a prefix, the
// status prefix split, and the body rules of the prefix replies.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/catalogue/message_catalogue.h"

namespace tandrel {
namespace {

struct RuleCase {
    int code;
    std::string payload;
    bool valid;
    std::string status = {};
    // The payload the check hands on; the received one when null.
    const char* after = nullptr;
};

std::string chars(size_t n, char c = 'x') {
    return std::string(n, c);
}
// A path of exactly n characters on drive C.
std::string pathOf(size_t n) {
    return "C:\\" + chars(n - 3);
}

// A SHA-256 as the digest orders carry it: 64 lower-case hex digits.
const std::string& digest() {
    static const std::string text =
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    return text;
}
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "code " << c.code << " payload \""
        << (c.payload.size() > 40 ? c.payload.substr(0, 40) + "..." : c.payload) << "\" ("
        << c.payload.size() << " chars)";
}

const RuleCase ruleCases[] = {
    // Notices and fixed texts.
    {6, "Close File", true},
    {6, "close file", false},
    {6, "Close File ", false},
    {10, "Test", true},
    {10, "Test2", false},
    {21, "Corrupt", true},
    {21, "", false},
    {72, "SystemTimeInfo", true},
    {72, "SystemTime", false},
    // Hello: the mode's numeric value.
    {32, " 32", true},
    {32, " 16", true},
    {32, "16", true},
    {32, " 8", false},
    {32, "", false},
    // Connection info and the code nobody sends.
    {33, "5.04*32*C5*C5*-1*", true},
    {33, "", false},
    {34, "x", true},
    {34, "", false},
    {35, "x", true},
    {35, "", false},
    // Listings: length, no "*", drive path.
    {36, "C:\\", true},
    {36, "C:\\Data\\Mail", true},
    {36, pathOf(255), true},
    {36, pathOf(256), false},
    {36, "C:\\A*", false},
    {36, "C:", false},
    {36, "CC:\\Data", false},
    {38, pathOf(275), true},
    {38, pathOf(276), false},
    {38, "C:\\*.*", false},
    {40, pathOf(270), true},
    {40, pathOf(271), false},
    {40, "C:\\A*B", false},
    // One upper-case drive letter.
    {44, "C", true},
    {44, "c", false},
    {44, "CD", false},
    {44, "", false},
    // Bare paths; "*" is not ruled out here.
    {46, "C:\\", true},
    {46, pathOf(255), true},
    {46, pathOf(256), false},
    {48, "D:\\Long Name.txt", true},
    {48, "D:", false},
    {56, "C:\\a*b", true},
    {56, "Data", false},
    {54, "C:\\a", true},
    {54, "C:\\", false},
    {54, pathOf(256), false},
    {64, "C:\\a.txt", true},
    {64, pathOf(256), false},
    {64, "", false},
    {76, pathOf(256), true},
    {76, pathOf(257), false},
    // Paste: destination with a drive path, then two more "*".
    {50, "C:\\Dest* 0*Copy*lvRemote**C:\\A.txt", true},
    {50, "C:\\Dest* 0", false},
    {50, "Dest* 0*Copy", false},
    {51, "C 0", true},
    {51, "c 0", false},
    {51, "", false},
    {57, "-1", true},
    {57, "0", true},
    {57, " 0", false},
    {57, "-1 ", false},
    // OpenForWrite: path of at most 255, size not negative, a further "*".
    {58, "C:\\a.txt* 10*32*0*0*0*0*0*0", true},
    {58, pathOf(255) + "* 10*32", true},
    {58, pathOf(256) + "* 10*32", false},
    {58, "C:\\a.txt*-10*32", false},
    {58, "C:\\a.txt* 10", false},
    {58, "a.txt* 10*32", false},
    // WriteBlock: 52000 data bytes at a nine-digit position are 52010
    // characters; the "*" must come within the first 11.
    {60, "123456789*" + chars(52000), true},
    {60, "1234567890*" + chars(52021 - 11), true},
    {60, "1234567890*" + chars(52021 - 10), false},
    {60, "12345678901*data", false},
    {60, "*data", true},
    {60, "0", false},
    {66, "0", true},
    {66, "", true},
    {66, "1234567890", true},
    {66, "12345678901", false},
    {67, "", true},
    {67, "any*data|at all", true},
    {73, "01.02.2024 10:00:00*W. Europe Standard Time", true},
    {73, "01.02.2024 10:00:00", false},
    {73, chars(30) + "*" + chars(30), false},
    // MakeFolder: the flag is exactly " 0" or "-1".
    {74, "C:\\New* 0", true},
    {74, "C:\\New*-1", true},
    {74, "C:\\*-1", true},
    {74, "C:\\New*0", false},
    {74, "C:\\New*-1*", false},
    {74, "New* 0", false},
    {74, pathOf(255) + "*-1", true},
    {74, pathOf(256) + "*-1", false},
    // Delete: flag, then a drive path after the first "*".
    {82, std::string("-1*C:\\a.txt\0", 12), true},
    {82, "-32767*C:\\a.txt", true},
    {82, "-1*a.txt", false},
    {82, "-1", false},
    {82, "0*C:\\" + chars(52021 - 5), true},
    {82, "0*C:\\" + chars(52022 - 5), false},
    {84, "C:\\a.txt*C:\\b.txt", true},
    {84, "C:\\a.txt*b.txt", false},
    {84, "a.txt*C:\\b.txt", false},
    {84, pathOf(256) + "*" + pathOf(256), true},
    {84, pathOf(257) + "*" + pathOf(256), false},
    // ExpectDigest: a destination path of at most 255, "*", 64 lower-case
    // hex digits; SourceDigest: the source path alone.
    {90, "C:\\a.txt*" + digest(), true},
    {90, pathOf(255) + "*" + digest(), true},
    {90, pathOf(256) + "*" + digest(), false},
    {90, "C:\\a.txt*" + digest().substr(1), false},
    {90, "C:\\a.txt*" + digest() + "0", false},
    {90, "C:\\a.txt*" + digest() + "*", false},
    {90, "C:\\a.txt*" + upper(digest()), false},
    {90, "C:\\a.txt*" + chars(64, 'g'), false},
    {90, "C:\\a.txt* " + digest().substr(1), false},
    {90, "C:\\a.txt" + digest(), false},
    {90, "a.txt*" + digest(), false},
    {90, "*" + digest(), false},
    {90, "", false},
    {92, "C:\\a.txt", true},
    {92, pathOf(255), true},
    {92, pathOf(256), false},
    {92, "a.txt", false},
    {92, "C:", false},
    {92, "", false},
    {94, "C:\\a.txt*3000000*31300725*-1294739017", true},
    {94, pathOf(255) + "*1*2*3", true},
    {94, pathOf(256) + "*1*2*3", false},
    {94, "C:\\a.txt*3000000", false},
    {94, "a.txt*1*2*3", false},
    {94, "C:\\a.txt*1*" + chars(300), false},
    // Codes that no row names.
    {0, "Test", false},
    {7, "x", false},
    {255, "x", false},
    {-1, "x", false},

    // The status prefix split.
    {45, "C 0* 512", true, "", "512"},
    {39, "C 5*0|", true, "C 5", "0|"},
    {59, "C 0", true, "", "C 0"},
    {37, "C 21", true, "C 21", "C 21"},
    {45, "C 0*   512", true, "", "512"},
    {37, "*0|", false},
    {37, "c 0*0|", false, "c 0", "0|"},
    {59, "1 0", false, "1 0", "1 0"},
    {59, "C -5", false, "C -5", "C -5"},
    {59, "", false},
    {75, "D 183", true, "D 183", "D 183"},
    // Beyond 16 bits the number keeps its sign: never a wrap to success.
    {83, "C 65536", true, "C 65536", "C 65536"},
    {83, "C 99999999999999999999999", true, "C 99999999999999999999999",
     "C 99999999999999999999999"},
    {59, "C -99999", false, "C -99999", "C -99999"},
    // An error travels with its body; the body rule is not applied.
    {41, "C 3*1*0*0*C:\\A|", true, "C 3", "1*0*0*C:\\A|"},
    {59, "C 0*x", false, "", "x"},
    {61, "C 0*", false, "", ""},
    {61, "C 0", true, "", "C 0"},
    {75, "C 0* 0", false, "", "0"},

    // Bodies of the prefix replies after a success.
    {37, "C 0*2|Data*-1|", true, "", "2|Data*-1|"},
    {37, "C 0*a*", true, "", "a*"},
    {37, "C 0*0", true, "", "0"},
    {37, "C 0*", true, "", ""},
    {37, "C 0*   ", true, "", ""},
    {37, "C 0*0|", false, "", "0|"},
    {37, "C 0**", false, "", "*"},
    {37, "C 0*10|Data*-1|", false, "", "10|Data*-1|"},
    {39, "C 0*", true, "", ""},
    {39, "C 0*1|a*5*0*0|", true, "", "1|a*5*0*0|"},
    {39, "C 0*1|a.txt*5*0*0|", false, "", "1|a.txt*5*0*0|"},
    {41, "C 0*1*0*0*C:\\A|", true, "", "1*0*0*C:\\A|"},
    {41, "C 0*1*0*0*", true, "", "1*0*0*"},
    {41, "C 0*1*0*0", false, "", "1*0*0"},
    {41, "C 0*0*0*0*C:\\A|", false, "", "0*0*0*C:\\A|"},
    {41, "C 0*100000", false, "", "100000"},
    {45, "C 0*1234567890123", true, "", "1234567890123"},
    {45, "C 0*12345678901234", false, "", "12345678901234"},
    {45, "C 0*1*2", false, "", "1*2"},
    {45, "C 0*", false, "", ""},
    {47, "C 0*C:\\Long Name", true, "", "C:\\Long Name"},
    {49, "C 0*LONGNA~1", false, "", "LONGNA~1"},
    {49, "C 0*" + pathOf(256), false, "", nullptr},
    {55, "C 0*Yes*1 KB*01.02.2024 10:00*-1* 5", true, "", "Yes*1 KB*01.02.2024 10:00*-1* 5"},
    {55, "C 0*No** * 0* 0", true, "", "No** * 0* 0"},
    {55, "C 0*Maybe*a*b", false, "", "Maybe*a*b"},
    {55, "C 0*Yes*1 KB", false, "", "Yes*1 KB"},
    {55, "C 0*Yes*" + chars(66) + "*", false, "", nullptr},
    {55, "C 0*Yes*" + chars(65) + "*", true, "", nullptr},
    {65, "C 0* 512*32*0*0*0*0*0*0", true, "", "512*32*0*0*0*0*0*0"},
    {65, "C 0*-1*32*0", false, "", "-1*32*0"},
    {65, "C 0*512*32", false, "", "512*32"},
    {65, "C 0*1*" + chars(78) + "*", false, "", nullptr},
    {65, "C 0*1*" + chars(77) + "*", true, "", nullptr},
    {77, "C 0*-1", true, "", "-1"},
    {83, "C 0*x", true, "", "x"},
    {85, "C 0", true, "", "C 0"},
    // 91 carries no body; 93 carries the digest after a success.
    {91, "C 0", true, "", "C 0"},
    {91, "C 23", true, "C 23", "C 23"},
    {91, "C 6", true, "C 6", "C 6"},
    {91, "C 0*x", false, "", "x"},
    {91, "c 0", false, "c 0", "c 0"},
    {93, "C 0*" + digest(), true, "", digest().c_str()},
    {93, "C 0*   " + digest(), true, "", digest().c_str()},
    {93, "C 30", true, "C 30", "C 30"},
    {93, "C 0*", false, "", ""},
    {93, "C 0*" + digest().substr(1), false, "", nullptr},
    {93, "C 0*" + upper(digest()), false, "", nullptr},
    {93, "C 0*" + digest() + "*", false, "", nullptr},
    {93, "*" + digest(), false},
    {95, "C 0*1040000", true, "", "1040000"},
    {95, "C 0*0", true, "", "0"},
    {95, "C 0*-52000", false, "", nullptr},
    {95, "C 0*1*2", false, "", nullptr},
    {95, "C 0*", false, "", ""},
    {85, "C 1026", true, "C 1026", "C 1026"},
};

class OrderRules : public testing::TestWithParam<RuleCase> {};

TEST_P(OrderRules, AcceptsExactlyWhatTheRuleSays) {
    const RuleCase& c = GetParam();
    const OrderCheck check = IsValidOrder(c.code, c.payload);
    EXPECT_EQ(check.valid, c.valid);
    EXPECT_EQ(check.status, c.status);
    if (c.after) {
        EXPECT_EQ(check.payload, c.after);
    } else if (!isPrefixReply(c.code)) {
        EXPECT_EQ(check.payload, c.payload);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OrderRules, testing::ValuesIn(ruleCases));

}  // namespace
}  // namespace tandrel
