#pragma once
// The small text forms that payloads are made of: numbers, Booleans, status
// prefixes, attribute-and-time texts, positions and listing entries. Every
// payload built or read anywhere in the program goes through these.

#include <cstdint>
#include <string>
#include <string_view>

namespace tandrel {

// The plain number-to-text form: one leading blank for values of 0 or more
// (" 0", " 183"), a minus sign otherwise ("-1").
std::string plainNumber(int64_t value);
// The trimmed form: no leading blank ("0", "183", "-1").
std::string trimmedNumber(int64_t value);
// The numeric value of a field: the leading number of the text (leading
// blanks skipped, an optional sign, digits), 0 when there is none.
int64_t numericValue(std::string_view text);
// The numeric value saturated to the range of int, for fields that hold a
// code, a mode or an error number.
int numericInt(std::string_view text);
// Booleans travel as -1 (true) and 0 (false).
constexpr int64_t linkBool(bool value) {
    return value ? -1 : 0;
}

// A reply's status prefix: the drive letter and the error written plain
// ("C 0", "C 5").
std::string statusPrefix(char driveLetter, int error);

// The attributes and times of a file as the 32-mode attribute-and-time text
// carries them: file times in 100 ns units since 1601, universal time.
struct FileTimes {
    uint32_t attributes = 0;
    uint64_t creation = 0;
    uint64_t lastAccess = 0;
    uint64_t lastWrite = 0;
};
// The 16-mode form: attributes, and the DOS date and time of the last write
// in local time.
struct DosStamp {
    uint32_t attributes = 0;
    uint16_t date = 0;
    uint16_t time = 0;
};

// The halves of a 64-bit file time as the link writes them: each a signed
// 32-bit number. Reading takes the low 32 bits of each value, so a half
// written unsigned reads the same.
int32_t fileTimeHigh(uint64_t time);
int32_t fileTimeLow(uint64_t time);
uint64_t fileTimeFromHalves(int64_t high, int64_t low);

// attributes*creation high*creation low*access high*access low*write high*write low,
// each half a signed 32-bit number, all trimmed.
std::string attributeText32(const FileTimes& times);
bool readAttributeText32(std::string_view text, FileTimes& times);
// attributes*DOS date*DOS time, trimmed; the attributes masked with &H3F.
std::string dosAttributeText16(const DosStamp& stamp);
bool readAttributeText16(std::string_view text, DosStamp& stamp);

// Listing entries of replies 37 and 39, each ended by "|".
std::string folderEntry(std::string_view name, bool hasSubfolders);
std::string fileEntry(std::string_view name, uint64_t size, int64_t t1, int64_t t2);

}  // namespace tandrel
